/*
 * Dresses one picture for the current theme. OnShown subscribes to the theme manager's event and
 * applies a theme that is already set; both paths end in ChangeTheme, which chooses an object and
 * a picture name for the theme. OnHidden drops the subscription, so a hidden picture catches up
 * through OnShown when it is next shown.
 */
#include "game/themes/SpriteThemeSwitcher.h"

#include "engine/ui/Image.h"
#include "engine/ui/ScreenParts.h"
#include "game/themes/ThemeManager.h"

namespace kt {

void SpriteThemeSwitcher::OnCreated() {
  const ScreenParts parts(Owner(), "SpriteThemeSwitcher");
  parts.Fill(RamadanTheme, "RamadanTheme", true);
  parts.Fill(EidTheme, "EidTheme", true);
  parts.Fill(ChristmasTheme, "ChristmasTheme", true);
  parts.Fill(SavingDayTheme, "SavingDayTheme", true);
}

void SpriteThemeSwitcher::OnShown() {
  ThemeManager* themes = ThemeManager::Instance;
  if (!themes) return;
  onThemeChanged_ = themes->OnThemeChanged.Subscribe([this](ThemeType theme) { ChangeTheme(theme); });
  // Events raised while this was hidden were missed, so the stored theme is applied by hand.
  // Default is skipped because ChangeTheme does nothing for it.
  if (themes->currentTheme != ThemeType::Default) ChangeTheme(themes->currentTheme);
}

void SpriteThemeSwitcher::OnHidden() {
  onThemeChanged_.Reset();
}

void SpriteThemeSwitcher::ChangeTheme(ThemeType themeType) {
  GameObject* object = nullptr;
  const std::string* picture = nullptr;
  switch (themeType) {
    case ThemeType::Ramadan:
      object = RamadanTheme.Get();
      picture = &JustReplaceImage;
      break;
    case ThemeType::Eid:
      object = EidTheme.Get();
      picture = &EidJustReplaceImage;
      break;
    case ThemeType::Christmas:
      object = ChristmasTheme.Get();
      picture = &ChristmasJustReplaceImage;
      break;
    case ThemeType::SavingDay:
      object = SavingDayTheme.Get();
      picture = &SavingDayJustReplaceImage;
      break;
    case ThemeType::Default:
      return;
  }
  // Null here only for a value outside the enumeration: each named theme has set a picture or has
  // already returned.
  if (!picture) return;
  Image* image = Owner().GetComponent<Image>();
  if (object) {
    if (image) image->SetEnabled(false);
    object->SetActive(true);
  }
  // An empty name means that the image keeps its own picture. With an object present too, the
  // picture is still set on the disabled image.
  if (!picture->empty() && image) image->picture = *picture;
}

std::unique_ptr<Component> SpriteThemeSwitcher::Clone() const {
  auto copy = std::make_unique<SpriteThemeSwitcher>();
  copy->RamadanTheme = RamadanTheme;
  copy->JustReplaceImage = JustReplaceImage;
  copy->EidTheme = EidTheme;
  copy->EidJustReplaceImage = EidJustReplaceImage;
  copy->ChristmasTheme = ChristmasTheme;
  copy->ChristmasJustReplaceImage = ChristmasJustReplaceImage;
  copy->SavingDayTheme = SavingDayTheme;
  copy->SavingDayJustReplaceImage = SavingDayJustReplaceImage;
  return copy;
}

// Clone copies the four references unchanged, so a new theme object needs a line both there and
// here.
void SpriteThemeSwitcher::RemapReferences(const CopyMap& copies) {
  RamadanTheme.Remap(copies);
  EidTheme.Remap(copies);
  ChristmasTheme.Remap(copies);
  SavingDayTheme.Remap(copies);
}

}  // namespace kt
