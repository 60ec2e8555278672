/*
 * Shows one of the overlay's panels and hides the overlay again. ShowPanel starts a countdown for
 * success and failure, OnUpdate runs it down, and HidePanel then fades the canvas group and
 * deactivates the object when the fade completes. OnInstanceCreated must have found the parts
 * first, and the other methods tolerate parts that are null.
 */
#include "game/core/LoadingScreen.h"

#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/core/GameManager.h"

namespace kt {
namespace {

void Show(GameObject* panel, bool shown) {
  if (panel) panel->SetActive(shown);
}

void SetMessage(Label* label, const std::string& message) {
  if (!label) return;
  label->SetText(message);
  // The reading direction is set with each message, so a language change takes effect the next
  // time a panel is shown.
  if (GameManager::Instance) label->SetRightToLeft(GameManager::Instance->PlayerData->isArabic);
}

}  // namespace

void LoadingScreen::RegisterLayout(LayoutLoader& loader) {
  static const auto fields = ComponentFields<LoadingScreen>().Field(
      "displayDuration", &LoadingScreen::displayDuration, FloatValue{0, 60});
  loader.Components().Register<LoadingScreen>("loadingScreen", fields);
}

void LoadingScreen::OnInstanceCreated() {
  GameObject& self = Owner();
  loadingPanel = self.Find("LoadingPanel");
  successPanel = self.Find("SuccessPanel");
  failedPanel = self.Find("FailedPanel");
  const GameObject* successMessage = self.Find("SuccessPanel/Message");
  const GameObject* failedMessage = self.Find("FailedPanel/Message");
  txt_succeedMessage = successMessage ? successMessage->GetComponent<Label>() : nullptr;
  txt_failedMessage = failedMessage ? failedMessage->GetComponent<Label>() : nullptr;
  canvasGroup = self.GetComponent<CanvasGroup>();
  // Missing parts are only reported; the overlay goes on with those it found.
  if (!loadingPanel || !successPanel || !failedPanel || !txt_succeedMessage || !txt_failedMessage ||
      !canvasGroup) {
    Log::Warning(
        "LoadingScreen on " + self.Path() +
        " lacks some of LoadingPanel, SuccessPanel/Message, FailedPanel/Message or its canvas group");
  }
}

void LoadingScreen::ShowPanel(PopupType type, const std::string& message) {
  // A fade still running from an earlier hide would otherwise close this panel.
  fadeOut_.Cancel();
  if (type == PopupType::Failed) {
    SetMessage(txt_failedMessage, message);
    displayTimer = displayDuration;
  } else if (type == PopupType::Success) {
    SetMessage(txt_succeedMessage, message);
    displayTimer = displayDuration;
  }
  // Each panel is set on every call, so the one shown before is switched off without keeping track
  // of it.
  Show(loadingPanel, type == PopupType::Loading);
  Show(successPanel, type == PopupType::Success);
  Show(failedPanel, type == PopupType::Failed);
  // An earlier fade may have left the alpha at 0 or part of the way there.
  if (canvasGroup) canvasGroup->alpha = 1;
  Owner().SetActive(true);
}

void LoadingScreen::HidePanel() {
  Scene* scene = GetScene();
  // Without a scene there is no tweener, and without a canvas group nothing to fade, so the
  // overlay closes at once.
  if (!scene || !canvasGroup) {
    Owner().SetActive(false);
    return;
  }
  fadeOut_.Cancel();
  // The handle is kept so that a later ShowPanel can cancel the fade before its completion closes
  // the overlay.
  fadeOut_ = scene->System<Tweener>().Fade(*canvasGroup, 0, 1).SetEase(Ease::InSine).OnComplete([this] {
    Owner().SetActive(false);
  });
}

void LoadingScreen::OnUpdate(float dt) {
  // Zero still counts as running, so a displayDuration of 0 hides the panel on the next update.
  // The reset to -1 below matters when the timer lands exactly on 0, which would otherwise pass
  // this test again and restart the fade.
  if (displayTimer < 0) return;
  displayTimer -= dt;
  if (displayTimer <= 0) {
    displayTimer = -1;  // once
    HidePanel();
  }
}

}  // namespace kt
