/*
 * Moves items and coins within the player record, then raises the matching events and saves. A
 * purchase starts in BuyItem and either goes straight to Deliver or stops at the launcher, in
 * which case CompleteGamePurchase charges the coins and calls Deliver later. Gallery and donation
 * moves share MoveFromInventory, which changes the holders but leaves the journal, the specific
 * event and the save to its caller. Each operation checks the record first, through Find or
 * directly, because Deliver and Save use playerData without a check.
 */
#include "game/economy/TransactionManager.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/EnumTable.h"
#include "game/core/GameManager.h"
#include "game/core/ItemList.h"
#include "game/core/PlayerData.h"
#include "game/economy/PurchaseGameLauncher.h"
#include "game/journal/ActivityLog.h"
#include "game/progress/StarsManager.h"

namespace kt {
namespace {

// Uses itemArabicName on both ways of buying, whichever name the English line is given.
std::string ArabicPurchaseLine(const Item& item) {
  return "لقد اشتريت " + item.itemArabicName + " مقابل " + std::to_string(item.itemCost) + " جنية";
}

}  // namespace

void TransactionManager::OnInstanceCreated() {
  if (GameManager::Instance) {
    if (!playerData) playerData = GameManager::Instance->PlayerData;
    if (!itemList) itemList = GameManager::Instance->ItemList;
  }
  // A missing launcher is a normal setup, so the check below does not report it.
  if (!launcher) launcher = Owner().GetComponent<PurchaseGameLauncher>();
  if (!playerData || !itemList)
    Log::Error("The transaction manager has no player record or catalogue; nothing can be bought");
}

// A non-null result also proves that playerData and itemList are set, and callers rely on that. A
// missing record is not logged here, as creation has reported it; a category without an item is
// logged with the operation's name.
const Item* TransactionManager::Find(ItemCategory category, const char* operation) const {
  if (!playerData || !itemList) return nullptr;
  const Item* item = itemList->GetItemData(category);
  if (!item) {
    Log::Warning(std::string(operation) + ": the catalogue has no item " + std::string(EnumName(category)));
  }
  return item;
}

void TransactionManager::BuyItem(ItemCategory category) {
  const Item* item = Find(category, "BuyItem");
  if (!item) return;
  const std::int32_t coins = playerData->CurrentCoins();
  // For a price of 50 and an item with a game: 51 coins go to the launcher, 50 skip this block and
  // buy at once, and 49 are refused below.
  if (coins > item->itemCost && item->hasMinigame) {
    // Nothing has been charged when this returns; the coins go only in CompleteGamePurchase.
    if (launcher && launcher->LaunchMiniGame(item->miniGame, category)) return;
    Log::Info("No mini-game to play: " + item->itemName + " is bought without its game");
  }
  if (coins < item->itemCost) return;
  // Raised before the coins are taken and the item is delivered, unlike in GetItemToPlayer, where
  // the item is added first.
  OnPlayerGotItem.Raise(*item);
  playerData->UpdatePlayerCoins(-item->itemCost);
  playerData->UpdateMarketSpentCoins(item->itemCost);
  Deliver(*item, item->itemName);
}

void TransactionManager::CompleteGamePurchase(ItemCategory category) {
  const Item* item = Find(category, "CompleteGamePurchase");
  // The balance is read again because it may have changed since BuyItem launched the game. The
  // test mirrors the one there: a balance equal to the price does not pass.
  if (!item || playerData->CurrentCoins() <= item->itemCost) return;
  playerData->UpdatePlayerCoins(-item->itemCost);
  Deliver(*item, item->assetName);
}

// The caller must already have taken the coins. journalName goes into the English line only. The
// save comes last, so one write covers the price, the stars and the item.
void TransactionManager::Deliver(const Item& item, const std::string& journalName) {
  OnItemBoughtEvent.Raise(StoryEventType::ItemPurchase, item.itemCategory);
  if (StarsManager::Instance) StarsManager::Instance->UpdateStars(item.actionStars);
  if (ActivityLog* journal = ActivityLog::Instance) {
    // The star entries are written before the purchase line, so in both languages the journal
    // lists joy, community, then the purchase.
    journal->ViewJoyStarActivity(false, item.actionStars.joyStar);
    journal->ViewCommStarActivity(false, item.actionStars.commEngagementStar);
    journal->AddActivity("You Bought An " + journalName + " with " + std::to_string(item.itemCost) + "LE.",
                         StoryEventType::ItemPurchase);
    journal->AddActivity_Arabic(ArabicPurchaseLine(item));
  }
  // A consumable does not enter the inventory here; it is only announced to the event's listeners.
  if (item.isConsumable) {
    OnPlayerGotConsumbleItem.Raise(item);
  } else {
    playerData->PlayerInventory().AddItem(item.itemCategory, false);
    OnItemHoldersChanged.Raise();
  }
  Save();
}

void TransactionManager::GetItemToPlayer(ItemCategory category) {
  const Item* item = Find(category, "GetItemToPlayer");
  if (!item) return;
  playerData->PlayerInventory().AddItem(category, false);
  OnItemHoldersChanged.Raise();
  OnItemBoughtEvent.Raise(StoryEventType::ItemPurchase, category);
  OnPlayerGotItem.Raise(*item);
  Save();
}

bool TransactionManager::MoveFromInventory(ItemHolder& target, ItemCategory category, bool isQuestItem) {
  if (!Find(category, "moving an item")) return false;
  Inventory& inventory = playerData->PlayerInventory();
  // The count is read through this reference again after the removal, so it must be the live
  // holder and not a copy.
  const ItemsDictionary& from = isQuestItem ? inventory.GetQuestItems() : inventory.GetInventoryItems();
  const std::int32_t before = from.Count(category);
  if (before <= 0) {
    Log::Warning("The inventory holds no " + std::string(EnumName(category)) + " to move");
    return false;
  }
  inventory.RemoveItem(category, isQuestItem);
  // Only what really left the inventory arrives.
  if (from.Count(category) != before - 1) {
    Log::Warning("The inventory would not give up its " + std::string(EnumName(category)));
    return false;
  }
  // Even a quest item is added with the flag false. The caller raises its own event and saves
  // afterwards.
  target.AddItem(category, false);
  OnItemHoldersChanged.Raise();
  return true;
}

void TransactionManager::Journal(const std::string& english, const std::string& arabic) {
  if (ActivityLog* journal = ActivityLog::Instance) {
    journal->AddActivity(english);
    journal->AddActivity_Arabic(arabic);
  }
}

void TransactionManager::AddGalleryItem(ItemCategory category, bool isQuestItem) {
  // Needed before MoveFromInventory makes its own check, because the target holder is fetched from
  // playerData as an argument.
  if (!playerData) return;
  if (MoveFromInventory(playerData->PlayerGalleryItems(), category, isQuestItem)) {
    // The move succeeded, so Find has already found this category and the pointer is not null.
    const Item& item = *itemList->GetItemData(category);
    Journal("You Put " + item.itemName + " In Your Family House.",
            "لقد وضعت " + item.itemArabicName + " في بيت العائلة");
    OnItemAddedToGalleryEvent.Raise(StoryEventType::ItemAddedToGallery, category);
    Save();
  }
}

void TransactionManager::AddDonationItem(ItemCategory category, bool isQuestItem) {
  if (!playerData) return;
  // The same steps as AddGalleryItem, with the donated items as the target.
  if (MoveFromInventory(playerData->PlayerDonatedItems(), category, isQuestItem)) {
    const Item& item = *itemList->GetItemData(category);
    Journal("You Gave " + item.itemName + " To The Orphans' Shelter.",
            "لقد أهديت " + item.itemArabicName + " إلى دار الأيتام");
    OnItemDonatedEvent.Raise(StoryEventType::ItemDonated, category);
    Save();
  }
}

void TransactionManager::MakeCoinsDonation(std::int32_t amount) {
  // With 30 coins, 30 is accepted while 31, 0 and -5 are refused. A negative amount would
  // otherwise add coins to the balance.
  if (!playerData || amount <= 0 || amount > playerData->CurrentCoins()) return;
  playerData->UpdatePlayerCoins(-amount);
  playerData->UpdatePlayerDonationCoins(amount);
  Save();
}

// A failed save is only logged; the change stays in memory.
void TransactionManager::Save() {
  if (!playerData->SaveData()) Log::Warning("The record could not be saved after a transaction");
}

}  // namespace kt
