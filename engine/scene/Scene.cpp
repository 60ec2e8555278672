#include "engine/scene/Scene.h"

#include <exception>
#include <string>

#include "engine/platform/Log.h"

namespace kt {

Scene::Scene(Vec2 canvasSize) : root_(std::make_unique<GameObject>("Canvas")) {
  root_->scene_ = this;
  root_->Transform().pivot = {0, 0};
  root_->Transform().sizeDelta = canvasSize;
}

Scene::~Scene() {
  if (started_) {
    HideTree(*root_);
    Walk(*root_, [](Component& c) {
      if (!c.destroyed_) {
        c.destroyed_ = true;
        Call(c, &Component::OnDestroyed, "OnDestroyed");
      }
    });
  }
  // Objects go before the systems, which their last hooks may still have used.
  root_.reset();
  systems_.clear();
}

void Scene::Call(Component& component, void (Component::*hook)(), const char* name) {
  try {
    (component.*hook)();
  } catch (const std::exception& error) {
    Log::Error(std::string(name) + " of a component on " + component.Owner().Path() + " failed: " + error.what());
  } catch (...) {
    Log::Error(std::string(name) + " of a component on " + component.Owner().Path() + " failed");
  }
}

// Post-order over the whole subtree (active or not): children before parents.
template <typename Hook>
void Scene::Walk(GameObject& object, Hook&& hook) {
  ++walking_;
  for (size_t i = 0; i < object.children_.size(); ++i) Walk(*object.children_[i], hook);
  for (size_t i = 0; i < object.components_.size(); ++i) hook(*object.components_[i]);
  --walking_;
}

namespace {

// Pre-order over the active part of a subtree, tolerant of appends during the walk.
template <typename Hook>
void WalkActive(GameObject& object, Hook& hook) {
  if (!object.ActiveSelf() || object.IsDestroyed()) return;
  for (size_t i = 0; i < object.Components().size(); ++i) hook(*object.Components()[i]);
  for (size_t i = 0; i < object.ChildCount(); ++i) WalkActive(*object.Child(i), hook);
}

template <typename Hook>
void WalkAll(GameObject& object, Hook& hook) {
  for (size_t i = 0; i < object.Components().size(); ++i) hook(*object.Components()[i]);
  for (size_t i = 0; i < object.ChildCount(); ++i) WalkAll(*object.Child(i), hook);
}

}  // namespace

void Scene::Show(Component& component) {
  if (!component.created_ || component.shown_ || component.destroyed_ || !component.IsActiveAndEnabled()) return;
  component.shown_ = true;
  Call(component, &Component::OnShown, "OnShown");
}

void Scene::Hide(Component& component) {
  if (!component.shown_) return;
  component.shown_ = false;
  Call(component, &Component::OnHidden, "OnHidden");
}

void Scene::ShowTree(GameObject& object) {
  auto show = [](Component& c) { Show(c); };
  if (object.ActiveInHierarchy()) WalkActive(object, show);
}

void Scene::HideTree(GameObject& object) {
  for (size_t i = object.children_.size(); i-- > 0;) HideTree(*object.children_[i]);
  for (size_t i = object.components_.size(); i-- > 0;) Hide(*object.components_[i]);
}

void Scene::Start() {
  if (started_) return;
  started_ = true;
  ++walking_;
  auto create = [](Component& c) {
    if (!c.created_) {
      c.created_ = true;
      Call(c, &Component::OnCreated, "OnCreated");
    }
  };
  WalkAll(*root_, create);
  ShowTree(*root_);
  --walking_;
  FlushDeferred();
}

void Scene::ObjectJoined(GameObject& object) {
  auto create = [](Component& c) {
    if (!c.created_) {
      c.created_ = true;
      Call(c, &Component::OnCreated, "OnCreated");
    }
  };
  WalkAll(object, create);
  ShowTree(object);
}

void Scene::ComponentAdded(Component& component) {
  component.created_ = true;
  Call(component, &Component::OnCreated, "OnCreated");
  Show(component);
}

void Scene::ActivationChanged(GameObject& object, bool wasActive) {
  const bool active = object.ActiveInHierarchy();
  if (wasActive && !active) HideTree(object);
  if (!wasActive && active) ShowTree(object);
}

void Scene::EnabledChanged(Component& component, bool /*wasActiveAndEnabled*/) {
  if (component.IsActiveAndEnabled()) {
    Show(component);
  } else {
    Hide(component);
  }
}

void Scene::RunFirstFrames() {
  auto start = [](Component& c) {
    if (c.created_ && !c.started_ && !c.destroyed_ && c.IsActiveAndEnabled()) {
      c.started_ = true;
      Call(c, &Component::OnFirstFrame, "OnFirstFrame");
    }
  };
  WalkActive(*root_, start);
}

void Scene::Step(float dt) {
  if (!started_) Start();
  deltaTime_ = dt;
  time_ += dt;
  ++frameCount_;
  ++walking_;
  RunFirstFrames();

  fixedAccumulator_ += dt;
  while (fixedAccumulator_ >= kFixedStep - 1e-6f) {
    fixedAccumulator_ -= kFixedStep;
    auto fixed = [](Component& c) {
      if (c.started_ && !c.destroyed_ && c.enabled_) {
        try {
          c.OnFixedUpdate(kFixedStep);
        } catch (const std::exception& error) {
          Log::Error("OnFixedUpdate on " + c.Owner().Path() + " failed: " + error.what());
        }
      }
    };
    WalkActive(*root_, fixed);
  }

  auto update = [dt](Component& c) {
    if (c.started_ && !c.destroyed_ && c.enabled_) {
      try {
        c.OnUpdate(dt);
      } catch (const std::exception& error) {
        Log::Error("OnUpdate on " + c.Owner().Path() + " failed: " + error.what());
      }
    }
  };
  WalkActive(*root_, update);

  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->Update(dt);
  --walking_;

  FlushDeferred();
  FlushDestroyed();
}

void Scene::Defer(std::function<void()> change) {
  if (IsWalking()) {
    deferred_.push_back(std::move(change));
  } else {
    change();
  }
}

void Scene::FlushDeferred() {
  while (!deferred_.empty()) {
    auto pending = std::move(deferred_);
    deferred_.clear();
    for (auto& change : pending) change();
  }
}

void Scene::Destroy(GameObject& object) {
  if (object.destroyPending_ || &object == root_.get()) return;
  auto mark = [](GameObject& o, auto& self) -> void {
    o.destroyPending_ = true;
    for (auto& child : o.children_) self(*child, self);
  };
  mark(object, mark);
  destroyQueue_.push_back(object.Handle());
}

void Scene::FlushDestroyed() {
  while (!destroyQueue_.empty()) {
    auto pending = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (const ObjectHandle& handle : pending) {
      if (GameObject* object = handle.Get()) DestroyNow(*object);
    }
  }
}

void Scene::DestroyNow(GameObject& object) {
  if (started_) {
    HideTree(object);
    Walk(object, [](Component& c) {
      if (!c.destroyed_) {
        c.destroyed_ = true;
        if (c.created_) Call(c, &Component::OnDestroyed, "OnDestroyed");
      }
    });
  }
  std::unique_ptr<GameObject> doomed = object.Detach();
}

}  // namespace kt
