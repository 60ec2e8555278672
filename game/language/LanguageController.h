#pragma once
#include <string_view>

#include "engine/flowchart/Flowchart.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SingleInstance.h"

namespace kt {

class PlayerData;

// The language in force while the game runs. A switch is two steps: ChangeToArabic or
// ChangeToEnglish sets the language (in the record and in the story's flowchart), then
// ApplyChange runs the flowchart's language block again and tells every listener; only
// ApplyChange notifies, so a switch without it changes the texts nobody has drawn yet.
class LanguageController : public SingleInstance<LanguageController> {
 public:
  static constexpr std::string_view kSetEnglish = "SetEnglish";
  static constexpr std::string_view kSetArabicBoy = "SetArabicBoy";
  static constexpr std::string_view kSetArabicGirl = "SetArabicGirl";

  // The record outlives the scene; it is written here but saved by its next save.
  explicit LanguageController(PlayerData& playerData) : playerData_(playerData) {}

  // The story's flowchart, which runs the language blocks; found in the scene when left unset.
  Ref<Flowchart> flowchart;

  Event<> OnChangeToEnglish;
  Event<> OnChangeToArabic;

  void ChangeToEnglish();
  // The girl's form of Arabic when the record's gender is Girl at this moment.
  void ChangeToArabic();
  // The language in force, which can differ from the record's flag between a switch and its
  // ApplyChange.
  bool IsArabic() const { return changeToArabic; }
  // Applies the record's flag and notifies the listeners of that language.
  void ApplyChange();

 protected:
  void OnInstanceCreated() override { ApplyChange(); }

 private:
  void RunLanguageBlock(std::string_view block);

  PlayerData& playerData_;
  bool changeToArabic = false;
};

}  // namespace kt
