/*
 * Each showing restarts two tweens of equal length, a fade on the panel's own object and a slide
 * on the main panel; either one plays without the other when a part is missing.
 */
#include "game/city/PanelUpMovementAnimation.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScreenParts.h"

namespace kt {
namespace {

constexpr float kSeconds = 0.5f;

}  // namespace

void PanelUpMovementAnimation::OnShown() {
  Scene* scene = Owner().GetScene();
  if (!scene) return;
  const ScreenParts parts(Owner(), "PanelUpMovementAnimation");
  if (!canvasAll) canvasAll = Owner().GetComponent<CanvasGroup>();
  parts.Fill(canvasMainPanel, kMainPanel);
  Tweener& tweener = scene->System<Tweener>();
  if (canvasAll) {
    tweener.Cancel(Owner());
    canvasAll->alpha = 0;
    tweener.Fade(*canvasAll, 1, kSeconds);
  }
  if (!canvasMainPanel) return;
  GameObject& panel = *canvasMainPanel;
  tweener.Cancel(panel);
  // A zero vector means not yet taken, so a place set in code beforehand is kept.
  if (initPosition == Vec2{}) initPosition = panel.Transform().LocalPosition();
  panel.Transform().SetLocalPosition(initPosition + Vec2{0, Canvas::kReferenceSize.y});
  tweener.MoveLocal(panel, initPosition, kSeconds).SetEase(Ease::OutBack);
}

}  // namespace kt
