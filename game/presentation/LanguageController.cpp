#include "game/presentation/LanguageController.h"

#include "engine/flowchart/Flowchart.h"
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
  // Screens without a story (the loading screen, tests of a single screen) have no flowchart.
  if (Flowchart::Instance) Flowchart::Instance->RunBlock(block);
}

}  // namespace kt
