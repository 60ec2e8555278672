/*
 * Shows one of two lists of objects and hides the other, driven by the controller's events.
 * Showing the component subscribes and then has the controller raise the event for the record's
 * language, which comes back here through Show.
 */
#include "game/language/GamesLanguage.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "game/language/LanguageController.h"

namespace kt {

namespace {

// Depth first through all descendants; the starting object's own name is not tested, and a match
// is still searched for further matches inside it.
void Collect(GameObject& object, std::vector<Ref<GameObject>>& english,
             std::vector<Ref<GameObject>>& arabic) {
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    GameObject& child = *object.Child(i);
    if (child.Name() == GamesLanguage::kEnglish) english.emplace_back(child);
    if (child.Name() == GamesLanguage::kArabic) arabic.emplace_back(child);
    Collect(child, english, arabic);
  }
}

}  // namespace

void GamesLanguage::OnCreated() {
  // One filled list is enough to turn the search off, and the other then stays empty.
  if (englishTexts.empty() && arabicTexts.empty()) Collect(Owner(), englishTexts, arabicTexts);
}

void GamesLanguage::OnShown() {
  LanguageController* controller = LanguageController::Instance;
  if (!controller) {
    Log::Warning("GamesLanguage on " + Owner().Path() + " found no language controller; it stays as it is");
    return;
  }
  onEnglish_ = controller->OnChangeToEnglish.Subscribe([this] { Show(arabicTexts, englishTexts); });
  onArabic_ = controller->OnChangeToArabic.Subscribe([this] { Show(englishTexts, arabicTexts); });
  // Must follow both subscriptions, or this component would miss the event raised here.
  controller->ApplyChange();
}

void GamesLanguage::OnHidden() {
  onEnglish_.Reset();
  onArabic_.Reset();
}

void GamesLanguage::Show(const std::vector<Ref<GameObject>>& hide, const std::vector<Ref<GameObject>>& show) {
  for (const auto& entry : hide) {
    if (GameObject* object = entry.Get()) object->SetActive(false);
  }
  for (const auto& entry : show) {
    if (GameObject* object = entry.Get()) object->SetActive(true);
  }
}

}  // namespace kt
