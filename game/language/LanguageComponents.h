#pragma once

namespace kt {

class LayoutLoader;
class PlayerData;

// The layout keys of the language components, so screens authored as layout files can carry
// them (values not given keep the component's defaults):
//   "languageController":          {}
//   "languageChanger":             {}   its children "English" and "Arabic"
//   "gamesLanguage":               {}   every "English" and "Arabic" below it
//   "changeAligmentPerLan":        {}
//   "changeStoryAligmentPerLang":  {"arabicFont", "englishFont"}
// The record outlives the scene.
class LanguageComponents {
 public:
  static void Register(LayoutLoader& loader, PlayerData& record);
};

}  // namespace kt
