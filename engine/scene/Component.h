#pragma once
#include <cstddef>
#include <memory>
#include <unordered_map>

namespace kt {

class GameObject;
class Scene;

// Maps objects of a copied subtree to their copies, so that references that stay inside the
// subtree can be re-pointed.
using CopyMap = std::unordered_map<const GameObject*, GameObject*>;

// Behaviour attached to an object. The lifecycle, hook by hook:
//   OnCreated     once. Loading: Scene::Start runs it for every component of the tree, top-down
//                 (an object's components in order, then its children), active or not, before
//                 any OnShown and before any OnFirstFrame. During play: at once, when the object
//                 joins the started scene (AddChild) or the component is added to it.
//   OnShown       right after OnCreated when active and enabled, and whenever it becomes so
//                 again (SetActive on it or an ancestor, SetEnabled, a move under an active
//                 parent); top-down.
//   OnFirstFrame  once, at the start of the first frame that begins with it active and enabled,
//                 before its first OnFixedUpdate / OnUpdate; components due in the same frame
//                 go in creation order. Something created during a frame starts in the next.
//   OnFixedUpdate every fixed step (Scene::kFixedStep) while active and enabled, before OnUpdate.
//   OnUpdate      every frame while active and enabled, in tree order.
//   OnHidden      whenever it stops being active and enabled after OnShown (also just before
//                 OnDestroyed); the mirror of OnShown: children before parents, last first.
//   OnDestroyed   once, at the end of the frame in which its object (or an ancestor) was
//                 destroyed, or when the scene closes; children before parents, last first.
//                 Only for components whose OnCreated ran.
// An object destroyed during a frame gets no further hooks in that frame but OnHidden and
// OnDestroyed at its end. A hook that throws is logged as an error; the frame goes on.
// Overrides never call the base hooks: the base OnUpdate and OnFixedUpdate tell the scene that
// this component has none, and it stops calling them.
class Component {
 public:
  virtual ~Component();
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& Owner() const { return *owner_; }
  Scene* GetScene() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Copying: a component that can be copied returns a fresh one holding its current values (not
  // attached, no hooks run yet); RemapReferences then re-points references into the copied
  // subtree (see CopyMap; a Ref<T> field does it with one call). A component whose Clone
  // answers null is left out of copies.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  virtual void RemapReferences(const CopyMap& /*copies*/) {}

 protected:
  virtual void OnCreated() {}
  virtual void OnShown() {}
  virtual void OnHidden() {}
  virtual void OnFirstFrame() {}
  virtual void OnUpdate(float /*dt*/) { updates_ = false; }
  virtual void OnFixedUpdate(float /*dt*/) { fixedUpdates_ = false; }
  virtual void OnDestroyed() {}

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool shown_ = false;  // OnShown ran without a matching OnHidden
  bool runs_ = false;   // started and shown, its object not destroyed: the frame's updates reach it
  bool destroyed_ = false;
  bool updates_ = true;       // false once the base OnUpdate ran: nothing to call
  bool fixedUpdates_ = true;  // the same for OnFixedUpdate
  size_t unstartedSlot_ = 0;  // its place in the scene's list of the not yet started
};

}  // namespace kt
