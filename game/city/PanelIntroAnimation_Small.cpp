/*
 * Fills in the parts not yet set, fades the fader and the main panel in together, then leaves the
 * remaining motion to the virtual Animate, which subclasses replace while reusing FadeIn and
 * GrowIn.
 */
#include "game/city/PanelIntroAnimation_Small.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScreenParts.h"

namespace kt {
namespace {

constexpr float kSeconds = 0.5f;
constexpr float kStartScale = 0.5f;
constexpr float kOvershoot = 3;

}  // namespace

void PanelIntroAnimation_Small::OnShown() {
  Scene* scene = Owner().GetScene();
  if (!scene) return;
  const ScreenParts parts(Owner(), "PanelIntroAnimation");
  parts.Fill(canvasFader, kFader);
  parts.Fill(canvasMainPanel, kMainPanel);
  Tweener& tweener = scene->System<Tweener>();
  if (canvasFader) FadeIn(tweener, *canvasFader, 0);
  if (canvasMainPanel) FadeIn(tweener, *canvasMainPanel, 0);
  Animate(tweener);
}

void PanelIntroAnimation_Small::Animate(Tweener& tweener) {
  if (canvasMainPanel) GrowIn(tweener, canvasMainPanel->Owner(), 0);
}

void PanelIntroAnimation_Small::FadeIn(Tweener& tweener, CanvasGroup& group, float delay) {
  tweener.Cancel(group.Owner());
  // Set at once, not when the delay ends, so a part waiting its turn stays invisible.
  group.alpha = 0;
  tweener.Fade(group, 1, kSeconds).SetEase(Ease::InOutSine).SetDelay(delay);
}

// Cancels nothing itself. On a shared object FadeIn must run first, because its Cancel would also
// drop this scale tween.
void PanelIntroAnimation_Small::GrowIn(Tweener& tweener, GameObject& object, float delay) {
  object.Transform().localScale = {kStartScale, kStartScale};
  tweener.Scale(object, {1, 1}, kSeconds).SetEase(Ease::OutBack).SetOvershoot(kOvershoot).SetDelay(delay);
}

}  // namespace kt
