#pragma once
#include <cstdint>

#include "engine/scene/Event.h"
#include "engine/scene/SingleInstance.h"
#include "game/core/Item.h"
#include "game/core/ItemCategory.h"
#include "game/core/StoryEventType.h"

namespace kt {

class ItemHolder;
class ItemList;
class PlayerData;
class PurchaseGameLauncher;

// The one place where goods and coins change hands between the player and the town: buying,
// receiving a saved-for gift, moving an item into the gallery or the donations, and giving coins.
// It keeps no state of its own; coins, counts and holders live in the record, which is saved
// after every change so that a purchase outlives a crash. The stars go through the star manager
// and the journal through the activity log of the scene, when there are ones.
//
// An item with a mini-game is handed to the launcher on its own object, which calls
// CompleteGamePurchase when the game is won. Without a launcher, or a game the launcher can play,
// such an item is bought at once.
class TransactionManager : public SingleInstance<TransactionManager> {
 public:
  TransactionManager() = default;

  // The record and the catalogue; the game manager's when left unset at creation.
  PlayerData* playerData = nullptr;
  const ItemList* itemList = nullptr;
  // Taken from the manager's own object at creation unless set before.
  PurchaseGameLauncher* launcher = nullptr;

  Event<const Item&> OnPlayerGotItem;
  Event<const Item&> OnPlayerGotConsumbleItem;
  Event<StoryEventType, ItemCategory> OnItemBoughtEvent;
  Event<StoryEventType, ItemCategory> OnItemDonatedEvent;
  Event<StoryEventType, ItemCategory> OnItemAddedToGalleryEvent;
  // After the inventory, the gallery or the donations changed: the lists on screen rebuild.
  Event<> OnItemHoldersChanged;

  // Refused, changing nothing, when the coins do not cover the price. With more coins than the
  // price an item with a mini-game goes to its game; with exactly the price it is bought at once.
  void BuyItem(ItemCategory category);
  // The end of a won item game: bought only while the coins are still above the price. Neither
  // OnPlayerGotItem nor the market's spending hear of it.
  void CompleteGamePurchase(ItemCategory category);
  // The saving jar's gift: into the inventory, consumable or not, for no coins and no stars.
  void GetItemToPlayer(ItemCategory category);
  // One of the category from the inventory (its quest items when asked) into the gallery or the
  // donations, with its journal lines; nothing when the inventory holds none.
  void AddGalleryItem(ItemCategory category, bool isQuestItem = false);
  void AddDonationItem(ItemCategory category, bool isQuestItem = false);
  // Refused when the amount is not above 0 or above the coins in hand.
  void MakeCoinsDonation(std::int32_t amount);
  void PlayerGotConsumbleItem(const Item& item) { OnPlayerGotConsumbleItem.Raise(item); }

 protected:
  void OnInstanceCreated() override;

 private:
  const Item* Find(ItemCategory category, const char* operation) const;
  // The stars, the journal's lines and the item itself, shared by both ways of buying.
  void Deliver(const Item& item, const std::string& journalName);
  bool MoveFromInventory(ItemHolder& target, ItemCategory category, bool isQuestItem);
  void Journal(const std::string& english, const std::string& arabic);
  void Save();
};

}  // namespace kt
