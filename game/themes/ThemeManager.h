#pragma once
#include <string>

#include "engine/scene/Event.h"
#include "engine/scene/SingleInstance.h"
#include "game/themes/ThemeType.h"

namespace kt {

// Dresses the town for the theme the backend's title data names. It listens to the backend
// manager from its creation, so the backend manager is created first. The theme stays for the
// scene's life; themed pictures that are shown later take it then.
class ThemeManager : public SingleInstance<ThemeManager> {
 public:
  ThemeType currentTheme = ThemeType::Default;
  // Raised with each theme applied; every shown SpriteThemeSwitcher listens.
  Event<ThemeType> OnThemeChanged;

  // A title-data text: a theme of the table is applied, any other text changes nothing.
  void ApplyTheme(const std::string& text);

 protected:
  void OnInstanceCreated() override;
  void OnInstanceDestroyed() override;

 private:
  Subscription onThemeUpdated_;
};

}  // namespace kt
