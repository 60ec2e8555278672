/*
 * Connects the core to the scene's registrations: layout, components, item names and icon
 * pictures. The icon uses are collected during the call, so the catalogue must be loaded
 * beforehand.
 */
#include "game/core/CoreRegistration.h"

#include <string_view>

#include "engine/layout/LayoutLoader.h"
#include "game/core/ContentReferences.h"
#include "game/core/GameManager.h"
#include "game/core/ItemList.h"
#include "game/core/LoadingScreen.h"
#include "game/core/Registrations.h"
#include "game/core/StartGamePreset.h"

namespace kt {

void RegisterCore(Registrations& registrations, const ItemList& items) {
  LoadingScreen::RegisterLayout(registrations.layouts);
  registrations.layouts.Components().Register<StartGamePreset>("startGamePreset");
  registrations.layouts.Components().Declare<GameManager>("gameManager");
  // The resolver holds a reference and searches the catalogue at each check, so the catalogue must
  // live as long as the resolver.
  registrations.references.AddKind("item", [&items](std::string_view name) {
    for (const Item& item : items.ItemsList()) {
      if (item.itemName == name || item.assetName == name) return true;
    }
    return false;
  });
  for (const Item& item : items.ItemsList()) {
    // An item without an icon reports no use, so it cannot fail the check.
    if (!item.itemIcon.empty()) {
      registrations.references.Use("picture", item.itemIcon,
                                   "items.json, item " + item.assetName + ": itemIcon");
    }
  }
}

}  // namespace kt
