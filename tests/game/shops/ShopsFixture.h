#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/flowchart/OperationRegistry.h"
#include "engine/layout/LayoutLoader.h"
#include "game/city/BuildingType.h"
#include "game/core/ContentReferences.h"
#include "game/journal/ActivityData.h"
#include "tests/game/daycycle/DayCycleFixture.h"

namespace kt {
class GameObject;
class Label;
class StarsManager;
class TransactionManager;
class UIPanelsManager;
}  // namespace kt

namespace kt::test {

// The shipped panels, the acquired-item screen and the shipped catalogue over a record of the
// test's choosing, with the stars, the journal and the transactions: what the shops and the
// jar need, played through real taps and drags.
class ShopsFixture : public DayCycleFixture {
 protected:
  ShopsFixture();

  // The record fields (as a save file gives them), then the scene; `extra` is run on the panels'
  // object before the first frame (a fake progression listener, say).
  void Build(const std::string& record, const std::function<void(GameObject& panels)>& extra = {});
  // The building's panel opened as when the child reaches it, and its slide done.
  void Open(BuildingType type);
  void Close();
  void Tap(const std::string& path);
  // A drag from the middle of one object to the middle of another, in steps, then released.
  void Drag(const std::string& from, const std::string& to);

  GameObject* Find(const std::string& path) const;
  bool Shown(const std::string& path) const;
  std::string Text(const std::string& path) const;
  std::vector<std::string> English() const { return journal_.ActivityListData(); }
  std::vector<std::string> Arabic() const { return journal_.ActivityListData_Arabic(); }
  std::int32_t Held(ItemCategory category) const;
  // The names of the cards under a row or list, in drawing order (templates left out).
  std::vector<std::string> Cards(const std::string& path) const;

  static constexpr const char* kMarket = "Panels/Screens/MarketPanel";
  static constexpr const char* kGiftShop = "Panels/Screens/GiftShopPanel";
  static constexpr const char* kJar = "Panels/Screens/GiftShopPanel/Jar";
  static constexpr const char* kHouse = "Panels/Screens/FamilyHousePanel";
  static constexpr const char* kShelter = "Panels/Screens/OrphansShelterPanel";
  static constexpr const char* kInventory = "Panels/Inventory";

  ActivityData journal_;
  OperationRegistry operations_;
  ContentReferences references_;
  LayoutLoader loader_;
  UIPanelsManager* panels_ = nullptr;
  TransactionManager* transactions_ = nullptr;
};

}  // namespace kt::test
