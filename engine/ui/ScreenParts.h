#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace kt {

// Finds the authored parts of a screen by their paths below its object, each with the component
// it must carry, and wires its buttons. Each part that is missing or lacks its component is a
// warning naming the screen's component, its object and the path, so that a renamed object in a
// layout shows up in the log instead of as a silently dead display or button.
//   const ScreenParts parts(Owner(), "PauseMenu");
//   parts.Fill(title, "Panel/Title");                       a Ref<Label>
//   clicks_.push_back(parts.OnClick("Panel/Resume", [this] { Resume(); }));
class ScreenParts {
 public:
  ScreenParts(const GameObject& under, std::string who) : under_(under), who_(std::move(who)) {}

  // The part at path with its T (T may be GameObject itself); null, with a warning unless
  // optional, when there is none.
  template <typename T>
  T* Find(std::string_view path, bool optional = false) const {
    GameObject* object = under_.Find(path);
    T* part = object ? Typed<T>(*object) : nullptr;
    if (!part && !optional) Missing(std::string(path));
    return part;
  }

  // Points ref at the part unless it already points somewhere (set in code or by a copy).
  template <typename T>
  void Fill(Ref<T>& ref, std::string_view path, bool optional = false) const {
    if (!ref) ref = Find<T>(path, optional);
  }

  // Fills an empty list with the T of each child of the object at path, in child order; with a
  // childPath, the T of the object at that path below each child.
  template <typename T>
  void FillChildren(std::vector<Ref<T>>& list, std::string_view path, std::string_view childPath = {}) const {
    if (!list.empty()) return;
    const GameObject* parent = Find<GameObject>(path);
    if (!parent) return;
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
      const GameObject* found = parent->Child(i);
      if (!found) continue;
      const GameObject& child = *found;
      const GameObject* holder = childPath.empty() ? &child : child.Find(childPath);
      T* part = holder ? Typed<T>(*holder) : nullptr;
      if (part) {
        list.emplace_back(part);
      } else {
        Missing(std::string(path) + "/" + child.Name() +
                (childPath.empty() ? "" : "/" + std::string(childPath)));
      }
    }
    if (list.empty()) Missing(std::string(path) + "/*");
  }

  // The object at path below the nearest ancestor of from that has one, for parts that sit beside
  // a component wherever a screen nests them both; null when no ancestor has it.
  static GameObject* FindAbove(const GameObject& from, std::string_view path);

  // Runs action on every click of the Button at path while the subscription is kept; an empty
  // subscription, and a warning, when there is no button there.
  Subscription OnClick(std::string_view path, std::function<void()> action) const;
  // The same for an object found some other way (null when it was not found), named in the
  // warning as `name`.
  Subscription OnClick(GameObject* object, std::string_view name, std::function<void()> action) const;

 private:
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
