#pragma once
#include <memory>
#include <unordered_map>

namespace kt {

class GameObject;
class Scene;

// Maps objects of a copied subtree to their copies, so that references that stay inside the
// subtree can be re-pointed.
using CopyMap = std::unordered_map<const GameObject*, GameObject*>;

// Behaviour attached to an object. Hook order (each hook is skipped while the component is
// disabled or its object is inactive in the tree, except OnCreated and OnDestroyed):
//   OnCreated     once, when the object joins a started scene or the scene starts; top-down;
//                 on scene start every OnCreated runs before any OnFirstFrame
//   OnShown       after OnCreated if active, and whenever it becomes active and enabled; top-down
//   OnFirstFrame  once, at the start of the first frame in which it is active and enabled,
//                 before its first OnFixedUpdate / OnUpdate
//   OnFixedUpdate every fixed step (1/60 s), before OnUpdate
//   OnUpdate      every frame
//   OnHidden      whenever it stops being active and enabled; children before parents
//   OnDestroyed   once, at the end of the frame in which its object was destroyed; children first
// A hook that throws is logged as an error; the frame goes on.
class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& Owner() const { return *owner_; }
  Scene* GetScene() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Copying: a component that can be copied returns a fresh one holding its current values;
  // RemapReferences then re-points references into the copied subtree (see CopyMap).
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  virtual void RemapReferences(const CopyMap& /*copies*/) {}

 protected:
  virtual void OnCreated() {}
  virtual void OnShown() {}
  virtual void OnHidden() {}
  virtual void OnFirstFrame() {}
  virtual void OnUpdate(float /*dt*/) {}
  virtual void OnFixedUpdate(float /*dt*/) {}
  virtual void OnDestroyed() {}

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool shown_ = false;  // OnShown ran without a matching OnHidden
  bool destroyed_ = false;
};

}  // namespace kt
