#include "game/language/LanguageRegistration.h"

#include <string>

#include "engine/flowchart/OperationRegistry.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/GameObject.h"
#include "game/core/Registrations.h"
#include "game/language/ChangeAligmentPerLan.h"
#include "game/language/ChangeStoryAligmentPerLang.h"
#include "game/language/GamesLanguage.h"
#include "game/language/LanguageChanger.h"
#include "game/language/LanguageController.h"

namespace kt {

void RegisterLanguage(Registrations& registrations) {
  using Json = LayoutLoader::Json;
  LayoutLoader& loader = registrations.layouts;
  PlayerData& record = registrations.record;
  loader.Register("languageController", [&record](GameObject& object, const Json&, LayoutLoader&) {
    object.AddComponent<LanguageController>(record);
  });
  loader.Register("languageChanger", [](GameObject& object, const Json&, LayoutLoader&) {
    object.AddComponent<LanguageChanger>();
  });
  loader.Register("gamesLanguage", [](GameObject& object, const Json&, LayoutLoader&) {
    object.AddComponent<GamesLanguage>();
  });
  loader.Register("changeAligmentPerLan", [&record](GameObject& object, const Json&, LayoutLoader&) {
    object.AddComponent<ChangeAligmentPerLan>(record);
  });
  loader.Register("changeStoryAligmentPerLang",
                  [&record](GameObject& object, const Json& node, LayoutLoader& load) {
                    auto& align = object.AddComponent<ChangeStoryAligmentPerLang>(record);
                    align.arabicFontAsset = load.Text(node, "arabicFont", align.arabicFontAsset);
                    align.engFontAsset = load.Text(node, "englishFont", align.engFontAsset);
                  });
  for (const auto block : {LanguageController::kSetEnglish, LanguageController::kSetArabicBoy,
                           LanguageController::kSetArabicGirl}) {
    registrations.operations.RequireBlock(std::string(block), "when the language changes");
  }
}

}  // namespace kt
