/*
 * Every showing restarts a single ping-pong tween from one remembered resting place; hiding
 * cancels the tween and restores that place.
 */
#include "game/city/HoveringAnimation.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Canvas.h"

namespace kt {
namespace {

constexpr float kHoverSeconds = 1;
constexpr float kScreenShare = 1.0f / 20;

}  // namespace

void HoveringAnimation::OnShown() {
  Scene* scene = Owner().GetScene();
  if (!scene) return;
  if (!placed_) {
    initPosition = Owner().Transform().LocalPosition();
    placed_ = true;
  }
  Tweener& tweener = scene->System<Tweener>();
  // Cancelled before the position is reset, or an older bob could go on moving the object.
  tweener.Cancel(Owner());
  Owner().Transform().SetLocalPosition(initPosition);
  // Subtracting lifts, since y grows downward; a reference height of 1080 gives 54.
  const Vec2 up = initPosition - Vec2{0, Canvas::kReferenceSize.y * kScreenShare};
  tweener.MoveLocal(Owner(), up, kHoverSeconds).SetEase(Ease::InOutSine).SetPingPong();
}

void HoveringAnimation::OnHidden() {
  if (Scene* scene = Owner().GetScene()) scene->System<Tweener>().Cancel(Owner());
  if (placed_) Owner().Transform().SetLocalPosition(initPosition);
}

}  // namespace kt
