/*
 * Makes the two theme components known to the layout loader's registry, the switcher together with
 * its four picture fields.
 */
#include "game/themes/ThemesRegistration.h"

#include "engine/layout/LayoutLoader.h"
#include "game/core/Registrations.h"
#include "game/themes/SpriteThemeSwitcher.h"
#include "game/themes/ThemeManager.h"

namespace kt {
namespace {

const ComponentFields<SpriteThemeSwitcher>& SwitcherFields() {
  // Built on the first call and kept for the program's life, so the returned reference stays
  // valid. Each field is given as a picture, the same kind name that TownBuilder checks against
  // the art folder.
  static const auto fields =
      ComponentFields<SpriteThemeSwitcher>()
          .Field("JustReplaceImage", &SpriteThemeSwitcher::JustReplaceImage, TextValue{"picture"})
          .Field("EidJustReplaceImage", &SpriteThemeSwitcher::EidJustReplaceImage, TextValue{"picture"})
          .Field("ChristmasJustReplaceImage", &SpriteThemeSwitcher::ChristmasJustReplaceImage,
                 TextValue{"picture"})
          .Field("SavingDayJustReplaceImage", &SpriteThemeSwitcher::SavingDayJustReplaceImage,
                 TextValue{"picture"});
  return fields;
}

}  // namespace

void RegisterThemes(Registrations& registrations) {
  ComponentRegistry& components = registrations.layouts.Components();
  components.Declare<ThemeManager>("themeManager");
  components.Register<SpriteThemeSwitcher>("spriteThemeSwitcher", SwitcherFields());
}

}  // namespace kt
