#pragma once

namespace kt {

struct Registrations;

// The language's part of a scene. Layout keys (values not given keep the component's defaults):
//   "languageController":          {}
//   "languageChanger":             {}   its children "English" and "Arabic"
//   "gamesLanguage":               {}   every "English" and "Arabic" below it
//   "changeAligmentPerLan":        {}
//   "changeStoryAligmentPerLang":  {"arabicFont", "englishFont"}
// The story must have the language blocks SetEnglish, SetArabicBoy and SetArabicGirl.
void RegisterLanguage(Registrations& registrations);

}  // namespace kt
