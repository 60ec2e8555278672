#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneSystem.h"

namespace kt {

// One scene: the tree of objects under a root canvas, its frame loop and its systems.
//
// A frame (Step) runs, in order: first-frame hooks of components that have not started; fixed
// updates for every whole fixed step of accumulated time; updates; systems in the order they were
// first used; deferred changes to the tree; destruction of the objects destroyed during the frame.
// Objects and components added during the walk are appended and start in the same or the next
// walk, never updated before their first-frame hook.
class Scene {
 public:
  static constexpr float kFixedStep = 1.0f / 60.0f;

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

  void Step(float dt);
  float DeltaTime() const { return deltaTime_; }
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

  template <typename T>
  T& System() {
    for (auto& [type, system] : systems_) {
      if (type == std::type_index(typeid(T))) return static_cast<T&>(*system);
    }
    auto created = std::make_unique<T>(*this);
    T& ref = *created;
    systems_.emplace_back(std::type_index(typeid(T)), std::move(created));
    return ref;
  }

  // True while the frame loop walks the tree; tree changes then wait for the end of the frame.
  bool IsWalking() const { return walking_ > 0; }
  // Runs at the end of the current frame (at once when no frame is running).
  void Defer(std::function<void()> change);
  void Destroy(GameObject& object);

 private:
  friend class GameObject;
  friend class Component;
  template <typename Hook>
  void Walk(GameObject& object, Hook&& hook);
  void RunFirstFrames();
  void FlushDeferred();
  void FlushDestroyed();
  void DestroyNow(GameObject& object);

  // Lifecycle plumbing used by objects and components.
  void ObjectJoined(GameObject& object);
  void ComponentAdded(Component& component);
  void ActivationChanged(GameObject& object, bool wasActive);
  void EnabledChanged(Component& component, bool wasActiveAndEnabled);
  static void Call(Component& component, void (Component::*hook)(), const char* name);
  static void Show(Component& component);
  static void Hide(Component& component);
  static void ShowTree(GameObject& object);
  static void HideTree(GameObject& object);

  std::unique_ptr<GameObject> root_;
  std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;
  std::vector<std::function<void()>> deferred_;
  std::vector<ObjectHandle> destroyQueue_;
  bool started_ = false;
  int walking_ = 0;
  float deltaTime_ = 0;
  float fixedAccumulator_ = 0;
  double time_ = 0;
  long frameCount_ = 0;
};

}  // namespace kt
