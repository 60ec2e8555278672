/*
 * Turns the backend's theme text into a ThemeType, keeps it and raises it to the listeners.
 */
#include "game/themes/ThemeManager.h"

#include "engine/platform/Log.h"
#include "game/online/BackendManager.h"

namespace kt {

void ThemeManager::OnInstanceCreated() {
  if (!BackendManager::Instance) {
    Log::Warning("The theme manager was created before the backend manager; the town keeps its plain look");
    return;
  }
  onThemeUpdated_ = BackendManager::Instance->OnThemeUpdated.Subscribe(
      [this](const std::string& theme) { ApplyTheme(theme); });
}

void ThemeManager::OnInstanceDestroyed() {
  onThemeUpdated_.Reset();
}

void ThemeManager::ApplyTheme(const std::string& text) {
  const std::optional<ThemeType> theme = ThemeTypeOf(text);
  if (!theme) return;
  // Stored before the event is raised, so a listener that reads currentTheme sees the new theme.
  currentTheme = *theme;
  OnThemeChanged.Raise(currentTheme);
}

}  // namespace kt
