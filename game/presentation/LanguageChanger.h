#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/presentation/LanguageController.h"

namespace kt {

class GameObject;

// Shows the English or the Arabic version of one element, following the controller's
// notifications while its object is active. It does not catch up on activation: until the next
// ApplyChange it keeps the version shown before.
class LanguageChanger : public Component {
 public:
  Ref<GameObject> englishText;
  Ref<GameObject> arabicText;
  Ref<LanguageController> languageController;

 protected:
  void OnShown() override;
  void OnHidden() override;

 private:
  void Show(bool arabic);

  Subscription onEnglish_;
  Subscription onArabic_;
};

}  // namespace kt
