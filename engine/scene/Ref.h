#pragma once
#include <type_traits>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace kt {

namespace detail {
GameObject* RemapObject(GameObject* target, const CopyMap& copies);
Component* RemapComponent(Component* target, const CopyMap& copies);
}  // namespace detail

// What a component holds to point at an object or at a component (attached to its object): Get()
// answers null once the object is destroyed, and Remap re-points it into a copy. A copyable
// component copies its Ref fields in Clone and calls Remap on each in RemapReferences; a Ref into
// the copied subtree then names the copy's counterpart, one pointing outside stays as it was.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) { *this = target; }  // NOLINT: a Ref stands in for the pointer
  Ref(T& target) : Ref(&target) {}    // NOLINT

  Ref& operator=(T* target) {
    target_ = target;
    life_ = target ? ObjectOf(*target).Handle() : ObjectHandle();
    return *this;
  }

  T* Get() const { return life_ ? target_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  void Remap(const CopyMap& copies) {
    if (!Get()) return;
    if constexpr (std::is_same_v<T, GameObject>) {
      *this = detail::RemapObject(target_, copies);
    } else {
      *this = static_cast<T*>(detail::RemapComponent(target_, copies));
    }
  }

 private:
  // A component may hold a Ref to its own kind, so T is only complete here.
  static GameObject& ObjectOf(T& target) {
    static_assert(std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>);
    if constexpr (std::is_same_v<T, GameObject>) {
      return target;
    } else {
      return target.Owner();
    }
  }

  T* target_ = nullptr;
  ObjectHandle life_;
};

}  // namespace kt
