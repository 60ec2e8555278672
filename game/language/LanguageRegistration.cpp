/*
 * Registers the language components by layout key and declares the story blocks that a language
 * switch runs. Components that are constructed with the record come with a factory that passes it
 * on, and those with settings come with a table of their fields. The record is held by reference,
 * so it must outlive every use of these factories.
 */
#include "game/language/LanguageRegistration.h"

#include <string>

#include "engine/flowchart/OperationRegistry.h"
#include "engine/layout/LayoutLoader.h"
#include "game/core/Registrations.h"
#include "game/language/ChangeAligmentPerLan.h"
#include "game/language/ChangeStoryAligmentPerLang.h"
#include "game/language/GamesLanguage.h"
#include "game/language/LanguageChanger.h"
#include "game/language/LanguageController.h"
#include "game/language/MirrorForArabic.h"

namespace kt {
namespace {

const ComponentFields<ChangeStoryAligmentPerLang>& StoryAlignFields() {
  // A function-local static: made on the first call, then the same table each time, so the
  // reference remains good after registration.
  static const auto fields =
      ComponentFields<ChangeStoryAligmentPerLang>()
          .Field("arabicFont", &ChangeStoryAligmentPerLang::arabicFontAsset, TextValue{})
          .Field("englishFont", &ChangeStoryAligmentPerLang::engFontAsset, TextValue{});
  return fields;
}

const ComponentFields<MirrorForArabic>& MirrorFields() {
  // "picture" is false unless the layout sets it, which leaves the picture itself unflipped while
  // the object's place is still mirrored.
  static const auto fields =
      ComponentFields<MirrorForArabic>().Field("picture", &MirrorForArabic::picture, BoolValue{});
  return fields;
}

}  // namespace

void RegisterLanguage(Registrations& registrations) {
  ComponentRegistry& components = registrations.layouts.Components();
  PlayerData& record = registrations.record;
  components.Register<LanguageController>("languageController",
                                          [&record](GameObject& object) -> LanguageController& {
                                            return object.AddComponent<LanguageController>(record);
                                          });
  // These two can be built without arguments, so neither a factory nor a field table is passed.
  components.Register<LanguageChanger>("languageChanger");
  components.Register<GamesLanguage>("gamesLanguage");
  components.Register<ChangeAligmentPerLan>("changeAligmentPerLan",
                                            [&record](GameObject& object) -> ChangeAligmentPerLan& {
                                              return object.AddComponent<ChangeAligmentPerLan>(record);
                                            });
  components.Register<MirrorForArabic>("mirrorForArabic", MirrorFields(),
                                       [&record](GameObject& object) -> MirrorForArabic& {
                                         return object.AddComponent<MirrorForArabic>(record);
                                       });
  components.Register<ChangeStoryAligmentPerLang>(
      "changeStoryAligmentPerLang", StoryAlignFields(),
      [&record](GameObject& object) -> ChangeStoryAligmentPerLang& {
        return object.AddComponent<ChangeStoryAligmentPerLang>(record);
      });
  // The same constants LanguageController passes to its flowchart, so the names required here
  // cannot drift from the names it runs. A block added there has to be added to this list as well.
  for (const auto block : {LanguageController::kSetEnglish, LanguageController::kSetArabicBoy,
                           LanguageController::kSetArabicGirl}) {
    registrations.operations.RequireBlock(std::string(block), "when the language changes");
  }
}

}  // namespace kt
