/*
 * Registers the saving jar panel as a layout component, with the building panel fields and its own
 * settings in one field table.
 */
#include "game/savingjar/SavingJarRegistration.h"

#include "engine/layout/LayoutLoader.h"
#include "game/city/CityRegistration.h"
#include "game/core/Registrations.h"
#include "game/savingjar/SavingJarUIPanelController.h"

namespace kt {
namespace {

const ComponentFields<SavingJarUIPanelController>& JarFields() {
  using J = SavingJarUIPanelController;
  // Built on the first call and kept for the program's life, so the returned reference stays
  // valid. The panel adds and subtracts amountStep as it stands: 0 would leave both amount buttons
  // without effect.
  static const auto fields = ComponentFields<J>()
                                 .Include(BuildingPanelFields())
                                 .Field("amountStep", &J::amountStep, IntValue{1, J::kMaxAmount})
                                 .Field("welcomeTextArabic", &J::welcomeTextArabic, TextValue{})
                                 .Field("saveTextArabic", &J::saveTextArabic, TextValue{});
  return fields;
}

}  // namespace

void RegisterSavingJar(Registrations& registrations) {
  registrations.layouts.Components().Register<SavingJarUIPanelController>("savingJarPanel", JarFields());
}

}  // namespace kt
