/*
 * Plays the opening when StartAnimation is called: the covers are shown, the town grows from 0.75
 * to 1 over 2 s, and after a 0.25 s delay the panels slide apart and the veil fades over 2.5 s.
 * The two strands end separately: the zoom takes the blocker away at about 2 s, while the second
 * panel's slide raises OnOpened at about 2.75 s.
 */
#include "game/story/GameIntroAnimation.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScreenParts.h"
#include "game/language/LanguageController.h"
#include "game/sound/AudioControl.h"

namespace kt {
namespace {

void SetPartShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

const ComponentFields<GameIntroAnimation>& GameIntroAnimation::Fields() {
  static const auto fields =
      ComponentFields<GameIntroAnimation>().Field("cityPanel", &GameIntroAnimation::cityPath, TextValue{});
  return fields;
}

void GameIntroAnimation::OnCreated() {
  const ScreenParts parts(Owner(), "GameIntroAnimation");
  parts.Fill(rectTransformPanel1, "Panel1");
  parts.Fill(rectTransformPanel2, "Panel2");
  parts.Fill(canvasPanel, "Veil");
  parts.Fill(rayCastBlocker, "Blocker");
}

void GameIntroAnimation::OnFirstFrame() {
  Scene* scene = GetScene();
  if (!scene) return;
  if (!cityPanel) cityPanel = scene->Find(cityPath);
}

void GameIntroAnimation::StartAnimation() {
  Scene* scene = GetScene();
  if (!scene) return;
  // StartAnimation may be called before the first frame, so the town is looked up here too; one
  // already found is kept.
  OnFirstFrame();
  Tweener& tweens = scene->System<Tweener>();
  SetPartShown(rayCastBlocker, true);
  SetPartShown(rectTransformPanel1, true);
  SetPartShown(rectTransformPanel2, true);
  if (canvasPanel) canvasPanel->Owner().SetActive(true);
  if (cityPanel) {
    cityPanel->Transform().localScale = {kStartScale, kStartScale};
    tweens.Scale(*cityPanel, {1, 1}, kZoomSeconds).SetEase(Ease::InOutSine).OnComplete([this] {
      SetPartShown(rayCastBlocker, false);
    });
  } else {
    // With no town there is no zoom whose completion could lift the blocker, so it goes at once;
    // otherwise taps would stay blocked.
    SetPartShown(rayCastBlocker, false);
  }
  if (AudioControl::Instance) AudioControl::Instance->PlaySFXClip(AudioEnum::GameStart);
  if (LanguageController::Instance) LanguageController::Instance->ApplyChange();
  tweens.DelayedCall(Owner(), kDelay, [this, &tweens] {
    if (canvasPanel) {
      canvasPanel->alpha = 1;
      tweens.Fade(*canvasPanel, 0, kOpenSeconds);
    }
    // Positions are in canvas pixels already, so the canvas's scale factor is not needed.
    const float distance = Owner().Transform().WorldBounds().w / kWidthShare;
    // A canvas 1300 wide gives a distance of 1000: this panel goes 1000 to the right, the other
    // 1000 to the left.
    if (rectTransformPanel1) {
      const Vec2 at = rectTransformPanel1->Transform().anchoredPosition;
      tweens.MoveAnchored(*rectTransformPanel1, at + Vec2{distance, 0}, kOpenSeconds)
          .SetEase(Ease::InOutSine);
    }
    if (rectTransformPanel2) {
      const Vec2 at = rectTransformPanel2->Transform().anchoredPosition;
      tweens.MoveAnchored(*rectTransformPanel2, at - Vec2{distance, 0}, kOpenSeconds)
          .SetEase(Ease::InOutSine)
          .OnComplete([this] {
            SetPartShown(rectTransformPanel1, false);
            SetPartShown(rectTransformPanel2, false);
            if (canvasPanel) canvasPanel->Owner().SetActive(false);
            OnOpened.Raise();
          });
    } else {
      // The second panel's slide normally reports the opening; without that panel listeners are
      // told as soon as the delay ends.
      OnOpened.Raise();
    }
  });
}

}  // namespace kt
