/*
 * Teaches the layout loader to build the language components from their layout keys. The
 * controller and the two alignment components are constructed with the record, while the other two
 * find what they need once they are created or shown.
 */
#include "game/language/LanguageComponents.h"

#include "engine/layout/LayoutLoader.h"
#include "engine/scene/GameObject.h"
#include "game/language/ChangeAligmentPerLan.h"
#include "game/language/ChangeStoryAligmentPerLang.h"
#include "game/language/GamesLanguage.h"
#include "game/language/LanguageChanger.h"
#include "game/language/LanguageController.h"

namespace kt {

void LanguageComponents::Register(LayoutLoader& loader, PlayerData& record) {
  using Json = LayoutLoader::Json;
  // The capture refers to the caller's record itself, so it outlasts this call but not the record.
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
                    // Each font falls back to the member's present value: a node giving only
                    // "arabicFont" leaves the English font at "sans".
                    align.arabicFontAsset = load.Text(node, "arabicFont", align.arabicFontAsset);
                    align.engFontAsset = load.Text(node, "englishFont", align.engFontAsset);
                  });
}

}  // namespace kt
