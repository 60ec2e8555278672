#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace kt {

class GameObject;

// Switches lists of English and Arabic elements. Each activation asks the controller to apply
// the language again, which re-runs the story's language block and re-notifies every current
// listener, so a screen that opens always shows the language in force. Empty or destroyed
// entries are skipped. Lists left empty are filled when it is created with every object named
// "English" or "Arabic" below its object.
class GamesLanguage : public Component {
 public:
  std::vector<Ref<GameObject>> englishTexts;
  std::vector<Ref<GameObject>> arabicTexts;

  static constexpr const char* kEnglish = "English";
  static constexpr const char* kArabic = "Arabic";

 protected:
  void OnCreated() override;
  void OnShown() override;
  void OnHidden() override;

 private:
  // The entries of the other language are hidden before these are shown.
  void Show(const std::vector<Ref<GameObject>>& hide, const std::vector<Ref<GameObject>>& show);

  Subscription onEnglish_;
  Subscription onArabic_;
};

}  // namespace kt
