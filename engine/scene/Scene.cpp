/*
 * Runs component hooks over the scene tree and holds back changes that would disturb a running
 * walk. Step is one frame: first frames, fixed updates, updates and systems, then deferred changes
 * and destructions until both queues are empty. Flags on each component record whether it has been
 * created, shown, started or destroyed, so overlapping walks don't repeat a hook. walking_,
 * stepping_ and flushing_ settle when waiting changes run, and hooksStale_ makes the next pass
 * rebuild its lists from the tree.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/Guarded.h"

namespace kt {

// Counts a walk; the outermost one ending outside a frame runs the changes it deferred.
class Scene::WalkScope {
 public:
  explicit WalkScope(Scene& scene) : scene_(scene) { ++scene_.walking_; }
  ~WalkScope() {
    if (--scene_.walking_ == 0 && !scene_.stepping_) scene_.FlushDeferred();
  }
  WalkScope(const WalkScope&) = delete;
  WalkScope& operator=(const WalkScope&) = delete;

 private:
  Scene& scene_;
};

namespace {

// Marks an object's children as being walked, so that moves out of them wait.
class ChildrenWalk {
 public:
  explicit ChildrenWalk(int& walkers) : walkers_(walkers) { ++walkers_; }
  ~ChildrenWalk() { --walkers_; }
  ChildrenWalk(const ChildrenWalk&) = delete;
  ChildrenWalk& operator=(const ChildrenWalk&) = delete;

 private:
  // A count and not a flag, since a hook may start a second walk through the same children.
  int& walkers_;
};

// Looks at the object's own flag alone; callers have already dealt with the ancestors.
bool Alive(const GameObject& object) {
  return object.ActiveSelf() && !object.IsDestroyed();
}

}  // namespace

Scene::Scene(Vec2 canvasSize) : root_(std::make_unique<GameObject>("Canvas")) {
  // Set by hand, as the root never goes through AddChild.
  root_->scene_ = this;
  root_->Transform().pivot = {0, 0};
  root_->Transform().sizeDelta = canvasSize;
}

Scene::~Scene() {
  if (started_) {
    stepping_ = true;  // nothing deferred from here on runs
    HideTree(*root_);
    auto destroy = [this](Component& c) { MarkDestroyed(c); };
    WalkChildrenFirst(*root_, destroy);
  }
  // Objects go before the systems, which their last hooks may still have used.
  root_.reset();
  systems_.clear();
  bySlot_.clear();
}

// Each call gives a new number from one sequence shared by all scenes; the atomic keeps two
// threads from getting the same one.
size_t Scene::NextSystemSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

template <typename Hook>
void Scene::Call(Component& component, const char* name, Hook&& hook) {
  // The description is built only on failure, so a normal call doesn't pay for the path string.
  RunGuarded(std::forward<Hook>(hook), [&] { return Describe(component, name); });
}

std::string Scene::Describe(const Component& component, const char* hook) {
  return std::string(hook) + " of a component on " + component.Owner().Path();
}

// Pre-order over the active part of a subtree. Stops at whatever a hook deactivates or destroys.
template <typename Hook>
void Scene::WalkActive(GameObject& object, Hook& hook) {
  if (!Alive(object)) return;
  // Indexed, with the size read again each turn, because a hook may add components and reallocate
  // the vector. A component added this way may be visited after its hooks have run; the flags in
  // Create and Show make that harmless.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    hook(*object.components_[i]);
    if (!Alive(object)) return;
  }
  ChildrenWalk walk(object.walkers_);
  for (size_t i = 0; i < object.children_.size(); ++i) {
    WalkActive(*object.children_[i], hook);
    if (!Alive(object)) return;
  }
}

// Pre-order over a whole subtree, active or not.
template <typename Hook>
void Scene::WalkAll(GameObject& object, Hook& hook) {
  for (size_t i = 0; i < object.components_.size(); ++i) hook(*object.components_[i]);
  ChildrenWalk walk(object.walkers_);
  for (size_t i = 0; i < object.children_.size(); ++i) WalkAll(*object.children_[i], hook);
}

// The mirror of WalkAll: children before parents, last before first.
template <typename Hook>
void Scene::WalkChildrenFirst(GameObject& object, Hook& hook) {
  {
    ChildrenWalk walk(object.walkers_);
    for (size_t i = object.children_.size(); i-- > 0;) {
      // Checked again in case a hook has shortened the list since i was taken.
      if (i < object.children_.size()) WalkChildrenFirst(*object.children_[i], hook);
    }
  }
  for (size_t i = object.components_.size(); i-- > 0;) {
    if (i < object.components_.size()) hook(*object.components_[i]);
  }
}

void Scene::Create(Component& component) {
  if (component.created_ || component.destroyed_) return;
  // Set before the hook runs, so a nested walk that meets this component doesn't create it twice.
  component.created_ = true;
  // Remembers its place so that ComponentGone can clear the entry without a search.
  component.unstartedSlot_ = unstarted_.size();
  unstarted_.push_back(&component);
  firstFramesDue_ = true;
  hooksStale_ = true;
  Call(component, "OnCreated", [&] { component.OnCreated(); });
}

void Scene::Show(Component& component) {
  if (!component.created_ || component.shown_ || component.destroyed_ || !component.IsActiveAndEnabled())
    return;
  component.shown_ = true;
  // runs_ is the one flag RunPass tests. A component shown again resumes at once, while a new one
  // waits for its first frame.
  component.runs_ = component.started_;
  if (!component.started_) firstFramesDue_ = true;
  Call(component, "OnShown", [&] { component.OnShown(); });
}

void Scene::Hide(Component& component) {
  // OnHidden thus runs only after a matching OnShown, and HideTree may visit components that were
  // never shown.
  if (!component.shown_) return;
  component.shown_ = false;
  component.runs_ = false;
  Call(component, "OnHidden", [&] { component.OnHidden(); });
}

void Scene::MarkDestroyed(Component& component) {
  if (component.destroyed_) return;
  component.destroyed_ = true;
  // A component that was never created gets no OnDestroyed and is in none of the scene's lists.
  if (component.created_) ComponentGone(component);
  if (component.created_) Call(component, "OnDestroyed", [&] { component.OnDestroyed(); });
}

void Scene::ComponentGone(Component& component) {
  // The pass lists hold raw pointers, so they must be rebuilt before another pass once this
  // component is freed.
  hooksStale_ = true;
  // Started components have already left the waiting list.
  if (component.started_) return;
  const size_t slot = component.unstartedSlot_;
  if (slot < unstarted_.size() && unstarted_[slot] == &component) {
    unstarted_[slot] = nullptr;  // RunFirstFrames may be walking the list
  }
}

void Scene::CreateTree(GameObject& object) {
  WalkScope scope(*this);
  auto create = [this](Component& c) { Create(c); };
  // Inactive objects are created too; only showing depends on being active.
  WalkAll(object, create);
}

void Scene::ShowTree(GameObject& object) {
  // WalkActive checks downwards from the object, so inactive ancestors have to be ruled out here.
  if (!object.ActiveInHierarchy()) return;
  WalkScope scope(*this);
  auto show = [this](Component& c) { Show(c); };
  WalkActive(object, show);
}

void Scene::HideTree(GameObject& object) {
  WalkScope scope(*this);
  auto hide = [this](Component& c) { Hide(c); };
  // Covers the whole subtree, because by now the object may already be inactive and WalkActive
  // would stop at it.
  WalkChildrenFirst(object, hide);
}

void Scene::Start() {
  if (started_) return;
  // Set before the walks, so a Start called from one of their hooks returns at once.
  started_ = true;
  // Joins both walks into one: changes deferred by OnCreated wait until the tree has been shown as
  // well.
  WalkScope scope(*this);
  CreateTree(*root_);
  ShowTree(*root_);
}

void Scene::ObjectJoined(GameObject& object) {
  WalkScope scope(*this);
  CreateTree(object);
  ShowTree(object);
}

void Scene::ComponentAdded(Component& component) {
  WalkScope scope(*this);
  Create(component);
  Show(component);
}

void Scene::ActivationChanged(GameObject& object, bool wasActive) {
  const bool active = object.ActiveInHierarchy();
  // Acts only when the effective state flips. Activating an object under an inactive parent leaves
  // it false before and after, so no hook runs.
  if (wasActive != active) hooksStale_ = true;
  if (wasActive && !active) HideTree(object);
  if (!wasActive && active) ShowTree(object);
}

void Scene::EnabledChanged(Component& component) {
  WalkScope scope(*this);
  if (component.IsActiveAndEnabled()) {
    Show(component);
  } else {
    Hide(component);
  }
}

void Scene::RunFirstFrames() {
  // Only a creation or a showing can make a waiting component due.
  if (!firstFramesDue_) return;
  firstFramesDue_ = false;
  // What the hooks create waits for the next frame; what they destroy is skipped.
  const size_t due = unstarted_.size();
  for (size_t i = 0; i < due; ++i) {
    Component* c = unstarted_[i];
    if (!c || c->started_ || c->destroyed_) {
      unstarted_[i] = nullptr;
      continue;
    }
    // Stays in the list; Show sets firstFramesDue_ again when it becomes visible.
    if (!c->IsActiveAndEnabled()) continue;
    c->started_ = true;
    // Set before the passes of this same frame, so the component gets its first OnUpdate right
    // after OnFirstFrame.
    c->runs_ = c->shown_;
    unstarted_[i] = nullptr;
    Call(*c, "OnFirstFrame", [c] { c->OnFirstFrame(); });
  }
  // Closes the gaps and renews the slots: [A, null, C] becomes [A, C], and C's slot goes from 2 to
  // 1.
  size_t kept = 0;
  for (Component* c : unstarted_) {
    if (!c) continue;
    c->unstartedSlot_ = kept;
    unstarted_[kept++] = c;
  }
  unstarted_.resize(kept);
}

void Scene::CollectHooks(GameObject& object) {
  if (!Alive(object)) return;
  for (const auto& component : object.components_) {
    Component& c = *component;
    // Disabled components are listed as well, since RunPass checks runs_ at each call; that is why
    // EnabledChanged needs no rebuild.
    if (!c.created_ || c.destroyed_) continue;
    if (c.updates_) updaters_.push_back(&c);
    if (c.fixedUpdates_) fixedUpdaters_.push_back(&c);
  }
  for (const auto& child : object.children_) CollectHooks(*child);
}

// Calls the hook of every listed component that is live now. Nothing is freed during a frame, and
// the list is only rebuilt between passes, so what the hooks change in the tree cannot disturb it.
template <typename Hook>
void Scene::RunPass(std::vector<Component*>& list, bool Component::*has, const char* name, Hook&& hook) {
  if (hooksStale_) {
    updaters_.clear();
    fixedUpdaters_.clear();
    CollectHooks(*root_);
    hooksStale_ = false;
  }
  bool dropped = false;
  for (Component* c : list) {
    if (!(c->*has)) {
      dropped = true;  // its base hook ran: it has none
      continue;
    }
    if (!c->runs_) continue;
    // Lets PassGoesThrough tell which children's lists a move would disturb.
    passComponent_ = c;
    // Guarded here rather than through Call: the loop then keeps what a failure needs in registers.
    try {
      hook(*c);
    } catch (...) {
      LogFailure(Describe(*c, name));
    }
  }
  passComponent_ = nullptr;
  // Removed after the loop, as erasing inside it would invalidate the iteration.
  if (dropped) std::erase_if(list, [has](const Component* c) { return !(c->*has); });
}

bool Scene::PassGoesThrough(const GameObject& parent) const {
  if (!passComponent_) return false;
  // A pass runs over a flat list and marks no walkers_, so the running component's ancestors stand
  // in for them. For a component on A/B/C, the answer is true for B, A and the root, but false for
  // C, whose children may move at once.
  for (const GameObject* o = passComponent_->owner_->parent_; o; o = o->parent_) {
    if (o == &parent) return true;
  }
  return false;
}

void Scene::RunFixedUpdates(float dt) {
  fixedAccumulator_ += dt;
  int steps = 0;
  // The tolerance lets a step run when rounding leaves the sum just short; the tiny negative rest
  // is made up by the next frame.
  while (fixedAccumulator_ >= kFixedStep - 1e-6f) {
    if (steps == kMaxFixedStepsPerFrame) {
      // Time beyond the step limit is dropped, so one long frame doesn't burden the following ones
      // with its backlog.
      fixedAccumulator_ = 0;
      break;
    }
    ++steps;
    fixedAccumulator_ -= kFixedStep;
    RunPass(fixedUpdaters_, &Component::fixedUpdates_, "OnFixedUpdate",
            [](Component& c) { c.OnFixedUpdate(kFixedStep); });
  }
}

void Scene::Step(float dt) {
  if (stepping_) {
    Log::Error("Scene::Step was called from inside a frame; ignored");
    return;
  }
  // A single NaN or infinite value would stay in time_ and the fixed accumulator for good.
  if (!std::isfinite(dt) || dt < 0) {
    Log::Warning("A frame of " + std::to_string(dt) + " s counts as 0 s");
    dt = 0;
  }
  // Runs before stepping_ is set, so changes deferred during the start are applied as soon as its
  // walk ends, ahead of the first frame.
  if (!started_) Start();
  stepping_ = true;
  deltaTime_ = dt;
  time_ += dt;
  ++frameCount_;
  {
    // stepping_ is still set when this scope closes, so it leaves the queue to FinishFrame.
    WalkScope scope(*this);
    RunFirstFrames();
    RunFixedUpdates(dt);
    RunPass(updaters_, &Component::updates_, "OnUpdate", [dt](Component& c) { c.OnUpdate(dt); });
    for (size_t i = 0; i < systems_.size(); ++i) {
      SceneSystem& system = *systems_[i];
      RunGuarded([&] { system.Update(dt); }, [] { return "A scene system"; });
    }
  }
  FinishFrame();
  stepping_ = false;
}

void Scene::FinishFrame() {
  // Repeats because a deferred change may destroy objects, and the hooks of a destruction may
  // defer more changes.
  while (!deferred_.empty() || !destroyQueue_.empty()) {
    FlushDeferred();
    FlushDestroyed();
  }
}

void Scene::Defer(std::function<void()> change) {
  if (IsWalking()) {
    deferred_.push_back(std::move(change));
    return;
  }
  RunGuarded(change, [] { return "A deferred change"; });
}

void Scene::FlushDeferred() {
  if (flushing_) return;  // the flush below picks up what this call would have run
  flushing_ = true;
  while (!deferred_.empty()) {
    // The batch is moved out first, so a change that defers another doesn't grow the vector being
    // iterated; the outer loop picks up the new one.
    auto pending = std::move(deferred_);
    deferred_.clear();
    for (auto& change : pending) {
      RunGuarded(change, [] { return "A deferred change"; });
    }
  }
  flushing_ = false;
}

void Scene::Destroy(GameObject& object) {
  if (object.destroyPending_ || &object == root_.get()) return;
  auto mark = [](GameObject& o, auto& self) -> void {
    o.destroyPending_ = true;
    // Stops updates for the rest of the frame, though the objects stay in memory until the queue
    // is flushed.
    for (auto& c : o.components_) c->runs_ = false;
    for (auto& child : o.children_) self(*child, self);
  };
  mark(object, mark);
  // Only the top object is queued; its subtree goes with it.
  destroyQueue_.push_back(object.Handle());
}

void Scene::FlushDestroyed() {
  while (!destroyQueue_.empty()) {
    auto pending = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (const ObjectHandle& handle : pending) {
      // The handle may have expired: a child added under an object already queued can be queued
      // itself, then freed with its parent.
      if (GameObject* object = handle.Get()) DestroyNow(*object);
    }
  }
}

void Scene::DestroyNow(GameObject& object) {
  if (started_) {
    // The whole subtree is hidden before the first OnDestroyed runs, and nothing is freed until
    // those hooks are done.
    HideTree(object);
    WalkScope scope(*this);
    auto destroy = [this](Component& c) { MarkDestroyed(c); };
    WalkChildrenFirst(object, destroy);
  }
  // Taken from its parent here and deleted with its subtree when the function returns.
  std::unique_ptr<GameObject> doomed = object.Detach();
}

}  // namespace kt
