#include "game/language/LanguageController.h"

#include "engine/scene/Scene.h"
#include "game/core/PlayerData.h"

namespace kt {

void LanguageController::ChangeToEnglish() {
  changeToArabic = false;
  playerData_.isArabic = false;
  RunLanguageBlock(kSetEnglish);
}

void LanguageController::ChangeToArabic() {
  changeToArabic = true;
  playerData_.isArabic = true;
  RunLanguageBlock(playerData_.GenderType() == GenderType::Girl ? kSetArabicGirl : kSetArabicBoy);
}

void LanguageController::ApplyChange() {
  if (playerData_.isArabic) {
    ChangeToArabic();
    OnChangeToArabic.Raise();
  } else {
    ChangeToEnglish();
    OnChangeToEnglish.Raise();
  }
}

void LanguageController::RunLanguageBlock(std::string_view block) {
  if (!flowchart && GetScene()) flowchart = GetScene()->FindComponent<Flowchart>();
  // Screens without a story (the loading screen, tests of a single screen) have no flowchart,
  // and a story not loaded yet has no blocks to run.
  if (Flowchart* story = flowchart.Get(); story && story->HasStory()) story->RunBlock(block);
}

}  // namespace kt
