/*
 * Keeps the links of the scene tree and tells the scene about changes its hooks must follow. A
 * move runs at once unless a walk or pass is going through the parent's children; then it waits in
 * the scene's queue, and runs later if the object still exists. Adding or activating something
 * calls hooks only in a started scene.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"

namespace kt {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  // Handles expire first, so a component or child destructor that looks this object up gets null
  // instead of a half-destroyed object.
  life_.reset();
  components_.clear();
  children_.clear();
}

std::string GameObject::Path() const {
  // The topmost object adds no name: B under A under the root gives "A/B".
  if (!parent_) return "";
  const std::string above = parent_->Path();
  return above.empty() ? name_ : above + "/" + name_;
}

size_t GameObject::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return i;
  }
  return 0;
}

bool GameObject::MustDeferMove() const {
  // A waiting move holds back later ones too. Otherwise a SetSiblingIndex called after a deferred
  // SetParent would reorder the object under its old parent.
  return pendingMoves_ > 0 || (parent_ && (parent_->walkers_ > 0 || scene_->PassGoesThrough(*parent_)));
}

void GameObject::DeferMove(std::function<void(GameObject&)> move) {
  ++pendingMoves_;
  // Captures a handle because the object may be gone when the queue runs.
  scene_->Defer([self = Handle(), move = std::move(move)] {
    if (GameObject* object = self.Get()) {
      --object->pendingMoves_;
      move(*object);
    }
  });
}

void GameObject::SetSiblingIndex(size_t index) {
  if (scene_ && MustDeferMove()) {
    DeferMove([index](GameObject& self) { self.MoveToIndex(index); });
  } else {
    MoveToIndex(index);
  }
}

void GameObject::MoveToIndex(size_t index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  const size_t from = SiblingIndex();
  // The index is the final position, counted after removal: moving A to 1 in [A, B, C] leaves [B,
  // C], then gives [B, A, C].
  const size_t to = std::min(index, siblings.size() - 1);
  if (from == to) return;
  auto moving = std::move(siblings[from]);
  siblings.erase(siblings.begin() + static_cast<long>(from));
  siblings.insert(siblings.begin() + static_cast<long>(to), std::move(moving));
  // The scene's pass lists follow tree order, so a new order makes them stale.
  if (scene_) scene_->hooksStale_ = true;
}

GameObject& GameObject::AddChild(std::string name) {
  return AddChild(std::make_unique<GameObject>(std::move(name)));
}

GameObject& GameObject::AddChild(std::unique_ptr<GameObject> child) {
  GameObject& ref = *child;
  child->parent_ = this;
  children_.push_back(std::move(child));
  // The whole subtree must know its scene before the hooks below run.
  ref.JoinScene(scene_);
  if (scene_ && scene_->Started()) scene_->ObjectJoined(ref);
  return ref;
}

void GameObject::JoinScene(Scene* scene) {
  scene_ = scene;
  for (auto& child : children_) child->JoinScene(scene);
}

std::unique_ptr<GameObject> GameObject::Detach() {
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
  // Ownership is taken out before the erase, which would otherwise delete this object. The caller
  // must keep the result, and scene_ stays set.
  std::unique_ptr<GameObject> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return self;
}

void GameObject::SetParent(GameObject& parent) {
  if (scene_ && MustDeferMove()) {
    DeferMove([target = parent.Handle()](GameObject& self) {
      if (GameObject* to = target.Get()) self.MoveUnder(*to);
    });
  } else {
    MoveUnder(parent);
  }
}

void GameObject::MoveUnder(GameObject& parent) {
  if (!parent_ || parent_ == &parent) return;
  for (const GameObject* o = &parent; o; o = o->parent_) {
    if (o == this) {
      Log::Warning("Refused to move " + Path() + " under its own subtree");
      return;
    }
  }
  // Read before detaching, because the answer depends on the old ancestors.
  const bool wasActive = ActiveInHierarchy();
  std::unique_ptr<GameObject> self = Detach();
  parent_ = &parent;
  parent.children_.push_back(std::move(self));
  JoinScene(parent.scene_);
  if (scene_) scene_->hooksStale_ = true;
  if (scene_ && scene_->Started()) scene_->ActivationChanged(*this, wasActive);
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  Component& ref = *component;
  ref.owner_ = this;
  components_.push_back(std::move(component));
  if (scene_ && scene_->Started()) scene_->ComponentAdded(ref);
  return ref;
}

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool wasActive = ActiveInHierarchy();
  activeSelf_ = active;
  if (scene_ && scene_->Started()) scene_->ActivationChanged(*this, wasActive);
}

GameObject* GameObject::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  const GameObject* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const bool more = slash != std::string_view::npos;
    path = more ? path.substr(slash + 1) : std::string_view();
    // Empty names are refused: "/A", "A//B" and "A/" all give null.
    if (name.empty() || (more && path.empty())) return nullptr;
    const GameObject* next = nullptr;
    for (const auto& child : current->children_) {
      // Takes the first match and doesn't backtrack: if two children are named A and just the
      // second has a B, "A/B" gives null.
      if (!child->destroyPending_ && child->name_ == name) {
        next = child.get();
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<GameObject*>(current);
}

void GameObject::Destroy() {
  if (scene_) scene_->Destroy(*this);
}

}  // namespace kt
