#include "game/city/SwipeController.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "game/minigames/MiniGameMode.h"

namespace kt {

void SwipeController::OnFirstFrame() {
  start_ = Owner().Transform().LocalPosition();
  const GameObject* map = Owner().Find(kMap);
  const GameObject* screen = Owner().Parent();
  if (!map || !screen) {
    Log::Warning("SwipeController: no map under " + Owner().Path() + "; the town does not drag");
    return;
  }
  const Rect m = map->Transform().WorldBounds();
  const Rect s = screen->Transform().WorldBounds();
  // y grows downward: dragging up (negative) shows what lies below the screen's bottom edge.
  min_ = {std::min(0.0f, (s.x + s.w) - (m.x + m.w)), std::min(0.0f, (s.y + s.h) - (m.y + m.h))};
  max_ = {std::max(0.0f, s.x - m.x), std::max(0.0f, s.y - m.y)};
  ready_ = true;
}

void SwipeController::MoveBy(Vec2 delta) {
  if (!ready_) return;
  offset_ = {std::clamp(offset_.x + delta.x, min_.x, max_.x),
             std::clamp(offset_.y + delta.y, min_.y, max_.y)};
  Owner().Transform().SetLocalPosition(start_ + offset_);
}

void SwipeController::OnBeginDrag(const PointerEvent& /*event*/) {
  pending_ = {};
}

void SwipeController::OnDrag(const PointerEvent& event) {
  if (MiniGameMode::Get(*this) != MiniGameType::Empty) return;
  pending_ += event.delta;
  if (pending_.x * pending_.x + pending_.y * pending_.y <= swipeSensitivity) return;
  MoveBy(pending_);
  pending_ = {};
}

void SwipeController::OnEndDrag(const PointerEvent& /*event*/) {
  pending_ = {};
}

void SwipeController::ForceLowerPosition() {
  const GameObject* screen = Owner().Parent();
  if (screen) MoveBy({0, -screen->Transform().WorldBounds().h});
}

void SwipeController::ForceUpperPosition() {
  const GameObject* screen = Owner().Parent();
  if (screen) MoveBy({0, screen->Transform().WorldBounds().h});
}

}  // namespace kt
