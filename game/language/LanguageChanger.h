#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/language/LanguageController.h"

namespace kt {

class GameObject;

// Shows the English or the Arabic version of one element, following the controller's
// notifications while its object is active. It does not catch up on activation: until the next
// ApplyChange it keeps the version shown before. Left unset, the two versions are its object's
// children named "English" and "Arabic", and the controller is the scene's.
class LanguageChanger : public Component {
 public:
  Ref<GameObject> englishText;
  Ref<GameObject> arabicText;
  Ref<LanguageController> languageController;

 protected:
  void OnCreated() override;
  void OnShown() override;
  void OnHidden() override;

 private:
  void Show(bool arabic);

  Subscription onEnglish_;
  Subscription onArabic_;
};

}  // namespace kt
