/*
 * Makes the shops' components known to the layout loader under the names that layouts use. Each
 * registration pairs a type with the fields a layout may set on it: the building panels share one
 * set, the cards another, and the selling list has its own reader that checks the names. The
 * acquire effect is made by a factory instead, because it needs the seed.
 */
#include "game/shops/ShopsRegistration.h"

#include <string>

#include "engine/fields/FieldValues.h"
#include "engine/layout/LayoutLoader.h"
#include "game/city/CityRegistration.h"
#include "game/core/EnumValue.h"
#include "game/core/Registrations.h"
#include "game/shops/FamilyHouseUIPanelController.h"
#include "game/shops/GiftShopItemButton.h"
#include "game/shops/GiftShopUIPanelController.h"
#include "game/shops/InventoryUIPanel.h"
#include "game/shops/ItemBuildingsButton.h"
#include "game/shops/ItemInventoryButton.h"
#include "game/shops/MarketItemButton.h"
#include "game/shops/MarketUIPanelController.h"
#include "game/shops/OrphansShelterUIPanelController.h"
#include "game/shops/SellingItems.h"
#include "game/shops/UIAcquireItemEffect.h"

namespace kt {
namespace {

// The goods' names; each one that is no item category is reported where it is written.
struct SellingNamesValue {
  // Reads the text as it is and then checks its words. Only a value that is no text fails; an
  // unknown name gives a warning and the rest are still sold.
  bool Read(const FieldJson& in, std::string& out, FieldContext& context, const std::string& key) const {
    if (!TextValue{}.Read(in, out, context, key)) return false;
    for (const std::string& word : SellingItems::UnknownNames(out))
      context.Warn("\"" + word + "\" is no item category; it is not sold");
    return true;
  }
  // The authored text is written back unchanged, so names that were not recognised survive reading
  // and writing.
  FieldDump Write(const std::string& value) const { return value; }
};

const ComponentFields<SellingItems>& SellingFields() {
  // Goes through SetNames rather than straight to the text, because the parsed list must be
  // rebuilt with it. The table is static: it is built at the first call, and the returned
  // reference stays valid.
  static const auto fields = ComponentFields<SellingItems>().Property(
      "SellingItemsList", [](const SellingItems& s) { return s.Names(); },
      [](SellingItems& s, std::string names) { s.SetNames(names); }, SellingNamesValue{});
  return fields;
}

// Declared on the base card, so the different kinds of card share it. It sets just the key;
// picture, name and number appear when InitItem runs.
const ComponentFields<ItemButton>& CardFields() {
  static const auto fields =
      ComponentFields<ItemButton>().Field("itemKey", &ItemButton::itemKey, EnumValue<ItemCategory>{});
  return fields;
}

}  // namespace

// The strings are the names layouts refer to, so renaming one means changing the layouts that use
// it.
void RegisterShops(Registrations& registrations) {
  ComponentRegistry& components = registrations.layouts.Components();
  components.Register<MarketUIPanelController>("marketPanel", BuildingPanelFields());
  components.Register<GiftShopUIPanelController>("giftShopPanel", BuildingPanelFields());
  components.Register<FamilyHouseUIPanelController>("familyHousePanel", BuildingPanelFields());
  components.Register<OrphansShelterUIPanelController>("orphansShelterPanel", BuildingPanelFields());
  components.Register<InventoryUIPanel>("inventoryPanel", BasePanelFields());
  components.Register<SellingItems>("sellingItems", SellingFields());
  components.Register<MarketItemButton>("marketItemButton", CardFields());
  components.Register<GiftShopItemButton>("giftShopItemButton", CardFields());
  components.Register<ItemInventoryButton>("itemInventoryButton", CardFields());
  components.Register<ItemBuildingsButton>("itemBuildingsButton", CardFields());
  // Copied into a local so that the factory holds the value itself and does not depend on the
  // registrations object when it runs later.
  const std::uint32_t seed = registrations.seed;
  components.Register<UIAcquireItemEffect>("acquireItemEffect",
                                           [seed](GameObject& object) -> UIAcquireItemEffect& {
                                             return object.AddComponent<UIAcquireItemEffect>(seed);
                                           });
}

}  // namespace kt
