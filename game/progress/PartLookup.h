#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace kt {

// Finds the authored parts of a screen component by their paths below its object, and warns,
// naming the component and the path, about each one that is missing, so that a renamed object in
// a layout shows up in the log instead of as a silently dead display.
class PartLookup {
 public:
  PartLookup(const GameObject& under, std::string who) : under_(under), who_(std::move(who)) {}

  // Points ref at the part unless it already points somewhere (set in code or by a copy).
  template <typename T>
  void Fill(Ref<T>& ref, std::string_view path, bool optional = false) const {
    if (!ref) ref = Get<T>(path, optional);
  }

  // Fills an empty list with the T of each child of the object at path, in child order; with a
  // childPath, the T of the object at that path below each child.
  template <typename T>
  void FillChildren(std::vector<Ref<T>>& list, std::string_view path, std::string_view childPath = {}) const {
    if (!list.empty()) return;
    const GameObject* parent = Get<GameObject>(path, false);
    if (!parent) return;
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
      const GameObject* child = parent->Child(i);
      const GameObject* holder = childPath.empty() ? child : child->Find(childPath);
      T* part = holder ? Typed<T>(*holder) : nullptr;
      if (part) {
        list.emplace_back(part);
      } else {
        Missing(std::string(path) + "/" + child->Name() +
                (childPath.empty() ? "" : "/" + std::string(childPath)));
      }
    }
    if (list.empty()) Missing(std::string(path) + "/*");
  }

 private:
  template <typename T>
  T* Get(std::string_view path, bool optional) const {
    GameObject* object = under_.Find(path);
    T* part = object ? Typed<T>(*object) : nullptr;
    if (!part && !optional) Missing(std::string(path));
    return part;
  }
  template <typename T>
  static T* Typed(const GameObject& object) {
    if constexpr (std::is_same_v<T, GameObject>) {
      return const_cast<GameObject*>(&object);
    } else {
      return object.GetComponent<T>();
    }
  }
  void Missing(const std::string& path) const;

  const GameObject& under_;
  std::string who_;
};

}  // namespace kt
