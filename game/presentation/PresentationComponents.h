#pragma once
#include <cstdint>

namespace kt {

class ActivityData;
class LayoutLoader;
class PlayerData;

// The layout keys of the language, journal and sound components, so screens authored as layout
// files can carry them (values not given keep the component's defaults):
//   "languageController":          {}
//   "languageChanger":             {}   its children "English" and "Arabic"
//   "gamesLanguage":               {}   every "English" and "Arabic" below it
//   "changeAligmentPerLan":        {}
//   "changeStoryAligmentPerLang":  {"arabicFont", "englishFont"}
//   "activityLog":                 {}   the journal screen, its parts named as ActivityLog says
//   "activityRowWindow":           {"spacing"}
//   "activityTabButton":           {"activeSprite", "passiveSprite"}
//   "audioControl":                {}
//   "sfxControl":                  {"sound"}   an AudioEnum name
// The record and the journal outlive the scene; the random seed given draws the music's order.
class PresentationComponents {
 public:
  static void Register(LayoutLoader& loader, PlayerData& record, ActivityData& journal, std::uint32_t seed);
};

}  // namespace kt
