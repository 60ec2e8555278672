/*
 * Teaches the layout loader to build the language, journal and sound components from layout nodes.
 * Each key is paired with a small function that adds one component to the node's object and, where
 * the component has settings, copies them from the node into its public fields. The record and the
 * journal are captured by reference and the seed by value, so these functions must not run once
 * either object is gone.
 */
#include "game/presentation/PresentationComponents.h"

#include <string>

#include "engine/layout/LayoutLoader.h"
#include "engine/scene/GameObject.h"
#include "game/core/EnumTable.h"
#include "game/presentation/ActivityLog.h"
#include "game/presentation/ActivityRowWindow.h"
#include "game/presentation/ActivityTabButton.h"
#include "game/presentation/AudioControl.h"
#include "game/presentation/ChangeAligmentPerLan.h"
#include "game/presentation/ChangeStoryAligmentPerLang.h"
#include "game/presentation/GamesLanguage.h"
#include "game/presentation/LanguageChanger.h"
#include "game/presentation/LanguageController.h"
#include "game/presentation/SFXControl.h"

namespace kt {

void PresentationComponents::Register(LayoutLoader& loader, PlayerData& record, ActivityData& journal,
                                      std::uint32_t seed) {
  using Json = LayoutLoader::Json;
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
                    // Added before the fonts are read, so that the component's own font names can
                    // serve as the fallbacks; a node that gives one font leaves the other as it
                    // was.
                    auto& align = object.AddComponent<ChangeStoryAligmentPerLang>(record);
                    align.arabicFontAsset = load.Text(node, "arabicFont", align.arabicFontAsset);
                    align.engFontAsset = load.Text(node, "englishFont", align.engFontAsset);
                  });
  loader.Register("activityLog", [&record, &journal](GameObject& object, const Json&, LayoutLoader&) {
    object.AddComponent<ActivityLog>(journal, record);
  });
  loader.Register("activityRowWindow", [](GameObject& object, const Json& node, LayoutLoader& load) {
    auto& window = object.AddComponent<ActivityRowWindow>();
    window.spacing = load.Number(node, "spacing", window.spacing);
  });
  loader.Register("activityTabButton", [](GameObject& object, const Json& node, LayoutLoader& load) {
    auto& tab = object.AddComponent<ActivityTabButton>();
    tab.activeSprite = load.Text(node, "activeSprite");
    tab.passiveSprite = load.Text(node, "passiveSprite");
  });
  // The seed is copied into the function, so each audio control built through this key receives
  // the same number.
  loader.Register("audioControl", [seed](GameObject& object, const Json&, LayoutLoader&) {
    object.AddComponent<AudioControl>(seed);
  });
  loader.Register("sfxControl", [](GameObject& object, const Json& node, LayoutLoader& load) {
    auto& click = object.AddComponent<SFXControl>();
    // The default sound is turned into its name so that one parse serves both cases: without
    // "sound", the name of the value already held goes through the same check as an authored one.
    const std::string name = load.Text(node, "sound", std::string(EnumName(click.audioEnum)));
    if (const auto sound = ParseEnum<AudioEnum>(name)) {
      click.audioEnum = *sound;
    } else {
      // Just the name is refused: the component stays on the object and keeps its default sound.
      load.Warn("\"sound\" names no sound: \"" + name + "\"");
    }
  });
}

}  // namespace kt
