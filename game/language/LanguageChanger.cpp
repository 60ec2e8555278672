/*
 * Swaps one English object and one Arabic object when the controller announces a language. The
 * objects are settled at creation, the controller at each activation, and the subscriptions last
 * until the component is hidden.
 */
#include "game/language/LanguageChanger.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "game/language/LanguageController.h"

namespace kt {

void LanguageChanger::OnCreated() {
  if (!englishText) englishText = Owner().Find("English");
  if (!arabicText) arabicText = Owner().Find("Arabic");
}

void LanguageChanger::OnShown() {
  // A controller set on the component wins over the shared instance.
  LanguageController* controller =
      languageController ? languageController.Get() : LanguageController::Instance;
  if (!controller) {
    Log::Warning("LanguageChanger on " + Owner().Path() + " has no language controller; it stays as it is");
    return;
  }
  onEnglish_ = controller->OnChangeToEnglish.Subscribe([this] { Show(false); });
  onArabic_ = controller->OnChangeToArabic.Subscribe([this] { Show(true); });
}

void LanguageChanger::OnHidden() {
  onEnglish_.Reset();
  onArabic_.Reset();
}

void LanguageChanger::Show(bool arabic) {
  // Each version is switched on its own, so one that is missing does not stop the other.
  if (GameObject* english = englishText.Get()) english->SetActive(!arabic);
  if (GameObject* arabicVersion = arabicText.Get()) arabicVersion->SetActive(arabic);
}

}  // namespace kt
