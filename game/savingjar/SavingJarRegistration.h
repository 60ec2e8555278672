#pragma once

namespace kt {

struct Registrations;

// The saving jar. Layout keys:
//   "savingJarPanel":  a building panel's settings ("_type", "DirectionAxis", ...) and
//                      "amountStep", "welcomeTextArabic", "saveTextArabic"
void RegisterSavingJar(Registrations& registrations);

}  // namespace kt
