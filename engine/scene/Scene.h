#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneSystem.h"

namespace kt {

// One scene: the tree of objects under a root canvas, its frame loop and its systems.
//
// A frame (Step) runs, in order:
//   1. OnFirstFrame of every component that is due (see Component.h), in creation order;
//   2. OnFixedUpdate for every whole fixed step of accumulated time (at most
//      kMaxFixedStepsPerFrame; a longer stall is dropped rather than caught up);
//   3. OnUpdate, in tree order (an object's components, then its children);
//   4. the systems' Update, in the order the systems were first asked for;
//   5. the changes deferred during the frame, then the destruction of the objects destroyed
//      during it, repeated until neither is left.
// A change to the tree made while it is being walked is deferred to the end of the walk, so any
// hook may create, destroy or move objects: objects and components appended during a walk start
// no earlier than their first-frame hook; an object deactivated or destroyed during it gets no
// further hooks of that walk; a move that would disturb the walk waits for step 5. Proved by
// tests/engine/scene/LifecycleTest.cpp:
//   Lifecycle.ObjectDestroyedDuringUpdateGetsNoMoreHooksThatFrame
//   Lifecycle.ObjectCreatedDuringAFrameStartsInTheNext
//   Lifecycle.MoveDuringTheWalkWaitsAndCorruptsNothing
// and FrameLoop.DeferRunsAtTheEndOfTheFrameOrAtOnceOutsideOne (FrameLoopTest.cpp).
// Steps 2 and 3 go through flat lists of the components that have the hook, kept in tree order
// and rebuilt only after the tree changed, so a frame costs what its hooks do, not the tree's size.
class Scene {
 public:
  static constexpr float kFixedStep = 1.0f / 60.0f;
  static constexpr int kMaxFixedStepsPerFrame = 8;

  explicit Scene(Vec2 canvasSize = {1920, 1080});
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  GameObject& Root() { return *root_; }
  const GameObject& Root() const { return *root_; }

  // Starts a built scene: every OnCreated (top-down), then OnShown for what is active. The
  // first-frame hooks run at the start of the first Step.
  void Start();
  bool Started() const { return started_; }

  // One frame of dt seconds (a negative or non-finite dt counts as 0 and is logged).
  void Step(float dt);
  float DeltaTime() const { return deltaTime_; }
  // Seconds of frame time since the scene began: the sum of every Step's dt.
  double Time() const { return time_; }
  long FrameCount() const { return frameCount_; }

  GameObject* Find(std::string_view path) const { return root_->Find(path); }
  template <typename T>
  T* FindComponent() const {
    return root_->GetComponentInChildren<T>();
  }
  template <typename T>
  std::vector<T*> FindComponents() const {
    std::vector<T*> found;
    root_->GetComponentsInChildren(found);
    return found;
  }

  // The scene's system of type T, created (with this scene) on first use.
  template <typename T>
  T& System() {
    if (T* existing = FindSystem<T>()) return *existing;
    auto created = std::make_unique<T>(*this);
    T& ref = *created;
    const size_t slot = SystemSlot<T>();
    if (slot >= bySlot_.size()) bySlot_.resize(slot + 1, nullptr);
    bySlot_[slot] = &ref;
    systems_.push_back(std::move(created));
    return ref;
  }
  // The system of type T if something already asked for it, else null.
  template <typename T>
  T* FindSystem() const {
    const size_t slot = SystemSlot<T>();
    return slot < bySlot_.size() ? static_cast<T*>(bySlot_[slot]) : nullptr;
  }

  // True while hooks or systems run inside a walk of the tree.
  bool IsWalking() const { return walking_ > 0; }
  // Runs the change at the end of the current frame, or when the walk running outside a frame
  // ends; at once when nothing is walking. A change that throws is logged.
  void Defer(std::function<void()> change);
  void Destroy(GameObject& object);

 private:
  friend class GameObject;
  friend class Component;
  class WalkScope;

  template <typename Hook>
  void WalkActive(GameObject& object, Hook& hook);
  template <typename Hook>
  void WalkAll(GameObject& object, Hook& hook);
  template <typename Hook>
  void WalkChildrenFirst(GameObject& object, Hook& hook);
  void ShowTree(GameObject& object);
  void HideTree(GameObject& object);
  void CreateTree(GameObject& object);
  void RunFirstFrames();
  void RunFixedUpdates(float dt);
  void CollectHooks(GameObject& object);
  template <typename Hook>
  void RunPass(std::vector<Component*>& list, bool Component::*has, const char* name, Hook&& hook);
  // True while a pass runs a hook of an object below parent: moving parent's children then
  // would disturb what the walk of the tree order would do next.
  bool PassGoesThrough(const GameObject& parent) const;
  void FinishFrame();
  void FlushDeferred();
  void FlushDestroyed();
  void DestroyNow(GameObject& object);

  // Lifecycle plumbing used by objects and components.
  void ObjectJoined(GameObject& object);
  void ComponentAdded(Component& component);
  void ComponentGone(Component& component);
  void ActivationChanged(GameObject& object, bool wasActive);
  void EnabledChanged(Component& component);
  void Create(Component& component);
  void Show(Component& component);
  void Hide(Component& component);
  void MarkDestroyed(Component& component);
  template <typename Hook>
  static void Call(Component& component, const char* name, Hook&& hook);
  static std::string Describe(const Component& component, const char* hook);
  // Each system type's number, the same in every scene: its place in bySlot_. Hooks ask for
  // systems every frame, so finding one must not walk the list.
  static size_t NextSystemSlot();
  template <typename T>
  static size_t SystemSlot() {
    static const size_t slot = NextSystemSlot();
    return slot;
  }

  std::unique_ptr<GameObject> root_;
  std::vector<std::unique_ptr<SceneSystem>> systems_;  // in the order first asked for
  std::vector<SceneSystem*> bySlot_;                   // by SystemSlot; null where none
  std::vector<std::function<void()>> deferred_;
  std::vector<ObjectHandle> destroyQueue_;
  std::vector<Component*> unstarted_;  // created, first-frame hook not yet run, in creation order
  bool firstFramesDue_ = false;        // something in unstarted_ was created or shown since the last run
  // Created components of the active tree that may have the hook, in tree order.
  std::vector<Component*> updaters_;
  std::vector<Component*> fixedUpdaters_;
  bool hooksStale_ = true;                    // the tree changed since the lists were made
  const Component* passComponent_ = nullptr;  // whose hook the running pass calls
  bool started_ = false;
  bool stepping_ = false;
  bool flushing_ = false;
  int walking_ = 0;
  float deltaTime_ = 0;
  float fixedAccumulator_ = 0;
  double time_ = 0;
  long frameCount_ = 0;
};

}  // namespace kt
