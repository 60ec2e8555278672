#include "game/city/SwipeController.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "game/city/CharacterPatrolling.h"
#include "game/minigames/MiniGameMode.h"

namespace kt {

void SwipeController::OnFirstFrame() {
  start_ = Owner().Transform().LocalPosition();
  const GameObject* screen = Owner().Parent();
  if (!screen) {
    Log::Warning("SwipeController: " + Owner().Path() + " has no screen above it; the town does not drag");
    return;
  }
  const Rect m = Owner().Transform().WorldBounds();
  const Rect s = screen->Transform().WorldBounds();
  // y grows downward: dragging up (negative) shows what lies below the screen's bottom edge.
  min_ = {std::min(0.0f, (s.x + s.w) - (m.x + m.w)), std::min(0.0f, (s.y + s.h) - (m.y + m.h))};
  max_ = {std::max(0.0f, s.x - m.x), std::max(0.0f, s.y - m.y)};
  ready_ = true;
}

void SwipeController::MoveBy(Vec2 delta) {
  if (!ready_) return;
  const Vec2 to{std::clamp(offset_.x + delta.x, min_.x, max_.x),
                std::clamp(offset_.y + delta.y, min_.y, max_.y)};
  if (to == offset_) return;
  offset_ = to;
  Owner().Transform().SetLocalPosition(start_ + offset_);
}

Vec2 SwipeController::ToChild() const {
  const CharacterPatrolling* walker = CharacterPatrolling::Instance;
  const GameObject* screen = Owner().Parent();
  const GameObject* child = walker ? walker->Character() : nullptr;
  if (!child || !screen) return {};
  const Vec2 at = child->Transform().WorldPosition();
  const Rect s = screen->Transform().WorldBounds();
  const auto into = [](float v, float low, float high) {
    if (low > high) return (low + high) / 2 - v;  // insets wider than the screen: aim at its middle
    // A hundredth of a pixel is not worth a move: the rest after a snap may be rounding.
    constexpr float kSlack = 0.01f;
    return v < low - kSlack ? low - v : v > high + kSlack ? high - v : 0.0f;
  };
  return {into(at.x, s.x + followInsetTopLeft.x, s.x + s.w - followInsetBottomRight.x),
          into(at.y, s.y + followInsetTopLeft.y, s.y + s.h - followInsetBottomRight.y)};
}

void SwipeController::OnUpdate(float dt) {
  const CharacterPatrolling* walker = CharacterPatrolling::Instance;
  if (!ready_ || !walker) return;
  if (walker->MoveNumber() != seenMove_) {
    seenMove_ = walker->MoveNumber();
    showing_ = true;
  }
  if (!showing_ || MiniGameMode::Get(*this) != MiniGameType::Empty) return;
  const Vec2 gap = ToChild();
  Vec2 step = gap * (1 - std::exp(-followRate * dt));
  // The last half pixel is closed at once, so an eased camera comes to rest.
  if (step.Length() < 0.5f) step = gap;
  const float most = maxFollowSpeed * dt;
  if (const float length = step.Length(); length > most) step = step * (most / length);
  const Vec2 before = offset_;
  MoveBy(step);
  // With the child in view, or the map's edge reached, only a walk keeps the camera going.
  if (offset_ == before && !walker->Walking()) showing_ = false;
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
  showing_ = false;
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
