#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"

namespace kt {

class Scene;

// A weak reference to an object: Get() answers null once the object is destroyed.
class ObjectHandle {
 public:
  ObjectHandle() = default;
  ObjectHandle(GameObject* object, std::weak_ptr<void> life) : object_(object), life_(std::move(life)) {}
  GameObject* Get() const { return life_.expired() ? nullptr : object_; }
  explicit operator bool() const { return Get() != nullptr; }
  // Made for an object at all (a default handle names none).
  bool Bound() const { return object_ != nullptr; }
  // Made for an object that is destroyed, or will be at the end of this frame.
  bool Gone() const;

 private:
  GameObject* object_ = nullptr;
  std::weak_ptr<void> life_;
};

// A named node of the scene tree with a rect transform and components. Objects are owned by their
// parent; the scene root is owned by the scene.
class GameObject {
 public:
  explicit GameObject(std::string name = "Object");
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  std::string Path() const;

  GameObject* Parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  GameObject* Child(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
  }
  size_t SiblingIndex() const;
  // Moves this object among its siblings (an index past the end means last). While a walk of the
  // frame loop goes through the siblings, the move waits for the end of the frame.
  void SetSiblingIndex(size_t index);

  // Creates a child. In a started scene its components' hooks run as components are added.
  GameObject& AddChild(std::string name);
  // Adopts a tree built elsewhere (a template, a copy); in a started scene its hooks run now.
  GameObject& AddChild(std::unique_ptr<GameObject> child);
  // Moves this object under another parent as its last child, keeping its local values. While a
  // walk of the frame loop goes through the current parent's children, the move waits for the end
  // of the frame (moves of one object keep their order). Refuses to move an object under itself
  // or the scene root anywhere.
  void SetParent(GameObject& parent);

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
    return nullptr;
  }
  // This object first, then its ancestors.
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
      if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  // This object and its descendants, in tree order.
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
    }
    for (const auto& child : children_) child->GetComponentsInChildren(out);
  }
  template <typename T>
  T* GetComponentInChildren() const {
    if (T* found = GetComponent<T>()) return found;
    for (const auto& child : children_) {
      if (T* found = child->GetComponentInChildren<T>()) return found;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  // "A/B/C" below this object; null when a name along the way matches nothing.
  GameObject* Find(std::string_view path) const;

  RectTransform& Transform() { return transform_; }
  const RectTransform& Transform() const { return transform_; }

  Scene* GetScene() const { return scene_; }
  // Destroyed at the end of the current frame, with its children.
  void Destroy();
  bool IsDestroyed() const { return destroyPending_; }
  ObjectHandle Handle() { return ObjectHandle(this, life_); }

 private:
  friend class Scene;
  Component& Attach(std::unique_ptr<Component> component);
  void JoinScene(Scene* scene);
  // True when moving this object now could disturb a walk (or overtake a move already waiting).
  bool MustDeferMove() const;
  void DeferMove(std::function<void(GameObject& self)> move);
  void MoveUnder(GameObject& parent);
  void MoveToIndex(size_t index);
  std::unique_ptr<GameObject> Detach();

  std::string name_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  RectTransform transform_;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  int walkers_ = 0;       // walks of the scene going through children_ right now
  int pendingMoves_ = 0;  // deferred SetParent / SetSiblingIndex calls not yet run
  std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

inline bool ObjectHandle::Gone() const {
  return object_ && (life_.expired() || object_->IsDestroyed());
}

}  // namespace kt
