#pragma once
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/themes/ThemeType.h"

namespace kt {

class Image;

// A themed picture: per theme, an object to show instead of its own image and/or a picture to
// show in its image. Its objects are found by name below its object when it is created
// (RamadanTheme, EidTheme, ChristmasTheme, SavingDayTheme; each may be absent); the pictures are
// layout fields. While shown it follows the theme manager, and on being shown it takes the theme
// already applied, so one that was hidden, or made later, is dressed like the rest.
class SpriteThemeSwitcher : public Component {
 public:
  Ref<GameObject> RamadanTheme;
  std::string JustReplaceImage;
  Ref<GameObject> EidTheme;
  std::string EidJustReplaceImage;
  Ref<GameObject> ChristmasTheme;
  std::string ChristmasJustReplaceImage;
  Ref<GameObject> SavingDayTheme;
  std::string SavingDayJustReplaceImage;

  void ChangeTheme(ThemeType themeType);

  std::unique_ptr<Component> Clone() const override;
  void RemapReferences(const CopyMap& copies) override;

 protected:
  void OnCreated() override;
  void OnShown() override;
  void OnHidden() override;

 private:
  Subscription onThemeChanged_;
};

}  // namespace kt
