#pragma once

namespace kt {

struct Registrations;

// The themed pictures' layout key, "spriteThemeSwitcher", with its replacement pictures.
void RegisterThemes(Registrations& registrations);

}  // namespace kt
