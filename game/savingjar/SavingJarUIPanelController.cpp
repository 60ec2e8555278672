/*
 * Runs the saving jar from choosing a gift to receiving it. The working state is
 * currentSavingInfo, a copy of the goal that StoreInRecord writes back to the player record. A
 * gift selected in the shop becomes a proposal, OnItemConfirmed turns it into a running goal, and
 * deposits and withdrawals then move coins between the player and the jar. A deposit leads either
 * to StarStep or, once the target is reached, to CompleteGoal, which resets the panel for the next
 * choice. The handlers repeat the conditions UpdateButtons puts on the buttons, so they also hold
 * when called directly.
 */
#include "game/savingjar/SavingJarUIPanelController.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenParts.h"
#include "game/core/GameManager.h"
#include "game/core/ItemList.h"
#include "game/economy/TransactionManager.h"
#include "game/journal/ActivityLog.h"
#include "game/journal/StarAmountText.h"
#include "game/progress/StarsManager.h"
#include "game/shops/GiftShopUIPanelController.h"

namespace kt {
namespace {

// Null while there is no GameManager, so callers check the result before using it.
PlayerData* Record() {
  return GameManager::Instance ? GameManager::Instance->PlayerData : nullptr;
}

const Item* ItemOf(ItemCategory category) {
  return GameManager::Instance ? GameManager::Instance->ItemList->GetItemData(category) : nullptr;
}

// Skips a label that already shows the text, which lets the refresh methods be called freely after
// a change.
void SetText(const Ref<Label>& label, const std::string& text) {
  if (label && label->Text() != text) label->SetText(text);
}

void Show(const Ref<Label>& label, bool shown) {
  if (label) label->Owner().SetActive(shown);
}

}  // namespace

void SavingJarUIPanelController::OnCreated() {
  BuildingsBaseUIPanel::OnCreated();
  const ScreenParts parts(Owner(), "SavingJarUIPanelController");
  parts.Fill(img_Item, kItem);
  parts.Fill(img_FillBar, kFill);
  parts.Fill(itemNameText, kItemName);
  parts.Fill(itemNameTextArabic, kItemNameArabic);
  parts.Fill(panel_ConfirmItem, kConfirmPanel);
  parts.Fill(panel_InProgress, kProgressPanel);
  parts.Fill(panel_GotItem, kGotPanel, true);
  parts.Fill(ConfirmButton, kConfirm);
  parts.Fill(ConfirmButtonText, kConfirmText);
  parts.Fill(ConfirmButtonTextArabic, kConfirmTextArabic);
  parts.Fill(currentSavedText, kSaved);
  parts.Fill(maxPriceText, kTarget);
  parts.Fill(currentSelectedAmountText, kAmount);
  parts.Fill(saveButton, kSave);
  parts.Fill(SaveButtonText, kSaveText);
  parts.Fill(takeOutButton_, kTakeOut);
  // Taken before a gift's picture replaces it; InitialState puts it back when no goal is running.
  if (img_Item) initTempSpriteForItem = img_Item->picture;
  // The search starts at the parent, since the shop encloses the jar. Without a shop the panel
  // still works on a stored goal, but it gets no selections and dims no cards.
  giftShop_ =
      Owner().Parent() ? Owner().Parent()->GetComponentInParent<GiftShopUIPanelController>() : nullptr;
  if (!giftShop_) Log::Warning("SavingJarUIPanelController: " + Owner().Path() + " is in no gift shop");
  clicks_.push_back(parts.OnClick(kConfirm, [this] { OnItemConfirmed(); }));
  // The step is read at the click, through this, so a later change of amountStep takes effect
  // without a new subscription.
  clicks_.push_back(parts.OnClick(kLess, [this] { OnUpdateCurrentSelectedAmount(-amountStep); }));
  clicks_.push_back(parts.OnClick(kMore, [this] { OnUpdateCurrentSelectedAmount(amountStep); }));
  clicks_.push_back(parts.OnClick(kSave, [this] { OnSaveAmount(); }));
  clicks_.push_back(parts.OnClick(kTakeOut, [this] { OnUnSaveAmount(); }));
}

void SavingJarUIPanelController::OnShown() {
  // Unlike the clicks, these two subscriptions last only while the panel is shown; OnHidden drops
  // them by assigning empty ones.
  if (giftShop_)
    selected_ =
        giftShop_->OnNewItemSelect.Subscribe([this](ItemCategory category) { OnNewItemSelected(category); });
  if (PlayerData* record = Record())
    coins_ = record->OnUpdatePlayerCoins.Subscribe([this](std::int32_t coins) { OnCoinsUpdate(coins); });
}

void SavingJarUIPanelController::OnHidden() {
  selected_ = {};
  coins_ = {};
}

bool SavingJarUIPanelController::Arabic() const {
  const PlayerData* record = Record();
  return record && record->isArabic;
}

void SavingJarUIPanelController::Open() {
  MakeMove(_animationSettings.DirectionAxis, _animationSettings.GetInTargetPoint);
  // The record replaces the working copy only when it holds a running goal. This has to come
  // before OnBuildingOpen, which picks the choosing or the saving view from that copy.
  if (const PlayerData* record = Record(); record && record->SavingItemInfo().isCurrentlySaving) {
    currentSavingInfo = record->SavingItemInfo();
  }
  OnBuildingOpen();
  saveAmount = kFirstAmount;
  ShowAmounts();
  UpdateButtons();
}

void SavingJarUIPanelController::OnBuildingOpen() {
  BuildingsBaseUIPanel::OnBuildingOpen();
  if (!currentSavingInfo.isCurrentlySaving) {
    InitialState();
    return;
  }
  ShowOnly(panel_InProgress.Get());
  if (ConfirmButton) ConfirmButton->interactable = false;
  const Item* item = ItemOf(currentSavingInfo.ItemCategory);
  // A goal whose gift is not in the catalogue shows the placeholder picture and no name, but can
  // still be saved for.
  if (img_Item) img_Item->picture = item ? item->itemIcon : initTempSpriteForItem;
  const bool arabic = Arabic();
  Show(itemNameText, item && !arabic);
  Show(itemNameTextArabic, item && arabic);
  if (item) {
    SetText(itemNameText, item->itemName);
    SetText(itemNameTextArabic, item->itemArabicName);
  }
  UpdateFillBar();
  ShowAmounts();
  DimGifts(true);
}

void SavingJarUIPanelController::InitialState() {
  ShowOnly(panel_ConfirmItem.Get());
  if (ConfirmButton) ConfirmButton->interactable = false;
  const bool arabic = Arabic();
  Show(ConfirmButtonTextArabic, arabic);
  Show(ConfirmButtonText, !arabic);
  if (arabic) {
    SetText(ConfirmButtonTextArabic, welcomeTextArabic);
  } else {
    SetText(ConfirmButtonText, "Select the item you want to save for");
  }
  if (img_Item) img_Item->picture = initTempSpriteForItem;
  Show(itemNameText, false);
  Show(itemNameTextArabic, false);
  UpdateFillBar();
}

void SavingJarUIPanelController::ShowOnly(GameObject* panel) {
  // A null panel matches none of the existing ones, so all of them are hidden.
  for (GameObject* each : {panel_ConfirmItem.Get(), panel_InProgress.Get(), panel_GotItem.Get()}) {
    if (each) each->SetActive(each == panel);
  }
}

void SavingJarUIPanelController::OnNewItemSelected(ItemCategory category) {
  // A running goal cannot be exchanged; it has to be completed first.
  if (currentSavingInfo.isCurrentlySaving) return;
  const Item* item = ItemOf(category);
  if (!item) {
    Log::Warning("SavingJarUIPanelController: the catalogue has no gift " +
                 std::to_string(static_cast<int>(category)));
    return;
  }
  if (img_Item) img_Item->picture = item->itemIcon;
  const bool arabic = Arabic();
  Show(itemNameText, !arabic);
  Show(itemNameTextArabic, arabic);
  SetText(itemNameText, item->itemName);
  SetText(itemNameTextArabic, item->itemArabicName);
  Show(ConfirmButtonTextArabic, arabic);
  Show(ConfirmButtonText, !arabic);
  if (arabic) {
    SetText(ConfirmButtonTextArabic, saveTextArabic + item->itemArabicName);
  } else {
    SetText(ConfirmButtonText, "Start Saving " + std::to_string(item->itemCost) + " For " + item->itemName);
  }
  if (ConfirmButton) ConfirmButton->interactable = true;
  currentSavingInfo.ChangeItem(category, static_cast<float>(item->itemCost));
  // A new goal: none of its fifths has paid yet.
  currentSavingInfo.rewardedFifths = 0;
  // The proposal is saved even before it is confirmed, so the record already holds the gift and
  // its price.
  StoreInRecord(true);
}

void SavingJarUIPanelController::OnItemConfirmed() {
  // Confirming needs a gift from the catalogue. This check is also what allows the result of
  // ItemOf to be dereferenced further down.
  if (currentSavingInfo.isCurrentlySaving || !ItemOf(currentSavingInfo.ItemCategory)) return;
  currentSavingInfo.SetCurrentlySaving(true);
  ShowOnly(panel_InProgress.Get());
  UpdateFillBar();
  DimGifts(true);
  saveAmount = kFirstAmount;
  ShowAmounts();
  UpdateButtons();
  const Item& item = *ItemOf(currentSavingInfo.ItemCategory);
  Journal("You Started Saving For " + item.itemName, "لقد بدأت الادخار من أجل " + item.itemArabicName);
  StoreInRecord(true);
}

void SavingJarUIPanelController::OnUpdateCurrentSelectedAmount(std::int32_t delta) {
  // The selection stays within 0 and kMaxAmount, then within what the goal still lacks. With 92 of
  // 100 saved and 5 selected, a step of 5 gives 10; 102 exceeds the target, so 8 is left. A
  // fractional remainder is cut to whole coins.
  saveAmount = std::clamp(saveAmount + delta, 0, kMaxAmount);
  const float left = currentSavingInfo.TargetSavingAmount - currentSavingInfo.CurrentSavingAmount;
  if (currentSavingInfo.CurrentSavingAmount + static_cast<float>(saveAmount) >
      currentSavingInfo.TargetSavingAmount)
    saveAmount = std::max(0, static_cast<std::int32_t>(left));
  ShowAmounts();
  UpdateButtons();
}

void SavingJarUIPanelController::OnCoinsUpdate(std::int32_t /*coins*/) {
  UpdateButtons();
}

// Saving needs enough coins in hand, taking out needs enough in the jar, and a selection of 0
// disables both. A missing record counts as no coins.
void SavingJarUIPanelController::UpdateButtons() {
  const PlayerData* record = Record();
  const std::int32_t coins = record ? record->CurrentCoins() : 0;
  const bool saving = currentSavingInfo.isCurrentlySaving;
  if (saveButton) saveButton->interactable = saving && saveAmount > 0 && coins >= saveAmount;
  if (takeOutButton_)
    takeOutButton_->interactable =
        saving && saveAmount > 0 && currentSavingInfo.CurrentSavingAmount >= static_cast<float>(saveAmount);
}

void SavingJarUIPanelController::OnSaveAmount() {
  PlayerData* record = Record();
  if (!record || !currentSavingInfo.isCurrentlySaving || saveAmount <= 0 ||
      record->CurrentCoins() < saveAmount)
    return;
  // Fixed once, so the jar, the player's coins and the journal entry use the same number even
  // though saveAmount may be lowered below.
  const std::int32_t amount = saveAmount;
  record->UpdateSavingsCoins(amount);
  record->UpdatePlayerCoins(-amount);
  currentSavingInfo.UpdateSavingAmount(static_cast<float>(amount));
  Journal("You Put " + std::to_string(amount) + " LE. In Your Saving Jar",
          "لقد وضعت " + std::to_string(amount) + " جنية في حصالتك");
  // Updates the record without saving it; the single save at the end covers the deposit and its
  // rewards together.
  StoreInRecord(false);
  UpdateFillBar();
  // A full jar skips StarStep, so the last fifth is rewarded with the gift and its own stars
  // instead of the half star.
  if (currentSavingInfo.CurrentSavingAmount >= currentSavingInfo.TargetSavingAmount) {
    CompleteGoal();
  } else {
    StarStep();
  }
  ShowAmounts();
  // Lowers the selection to what still fits: with 97 of 100 saved and 5 selected it becomes 3.
  if (currentSavingInfo.CurrentSavingAmount + static_cast<float>(saveAmount) >
      currentSavingInfo.TargetSavingAmount) {
    saveAmount = std::max(0, static_cast<std::int32_t>(currentSavingInfo.TargetSavingAmount -
                                                       currentSavingInfo.CurrentSavingAmount));
    ShowAmounts();
  }
  UpdateButtons();
  StoreInRecord(true);
}

void SavingJarUIPanelController::StarStep() {
  const float target = currentSavingInfo.TargetSavingAmount;
  if (target <= 0) return;
  // Whole fifths reached, counted without rounding error: 1 at 20 %, 4 at 80 %.
  const auto fifths = static_cast<std::int32_t>(std::floor(
      static_cast<double>(currentSavingInfo.CurrentSavingAmount) * 5 / static_cast<double>(target)));
  Log::Info("saving jar: fifth " + std::to_string(fifths));
  // The highest fifth paid is remembered, not the current one. Dropping from 60 % to 40 % and
  // saving up again gives 3 against 3, and pays nothing.
  if (fifths < 1 || fifths <= currentSavingInfo.rewardedFifths) return;
  currentSavingInfo.rewardedFifths = fifths;
  // Put in the record before the stars are granted, so that a save made during that call would
  // include the paid fifth.
  StoreInRecord(false);
  if (StarsManager::Instance) StarsManager::Instance->UpdateStars(StarType::Finantial, 0.5f, true, true);
  if (ActivityLog* journal = ActivityLog::Instance) journal->ViewFinStarActivity(false, 0.5f);
}

// The reverse of OnSaveAmount, limited by the jar's content instead of the player's coins. The
// fifths already paid are left alone, so taking money out does not let them pay again.
void SavingJarUIPanelController::OnUnSaveAmount() {
  PlayerData* record = Record();
  if (!record || !currentSavingInfo.isCurrentlySaving || saveAmount <= 0 ||
      currentSavingInfo.CurrentSavingAmount < static_cast<float>(saveAmount))
    return;
  const std::int32_t amount = saveAmount;
  record->UpdateSavingsCoins(-amount);
  record->UpdatePlayerCoins(amount);
  currentSavingInfo.UpdateSavingAmount(-static_cast<float>(amount));
  UpdateFillBar();
  if (!currentSavingInfo.isTargetMidReward &&
      currentSavingInfo.CurrentSavingAmount >= currentSavingInfo.TargetSavingAmount / 2)
    currentSavingInfo.isTargetMidReward = true;
  Journal("You Took " + std::to_string(amount) + " LE. Out Of Your Saving Jar",
          "لقد أخذت " + std::to_string(amount) + " جنية من حصالتك");
  ShowAmounts();
  UpdateButtons();
  StoreInRecord(true);
}

void SavingJarUIPanelController::CompleteGoal() {
  // Copied before ResetSaving clears the goal, because the gift and its stars are looked up by it.
  const ItemCategory category = currentSavingInfo.ItemCategory;
  const Item* item = ItemOf(category);
  // Without a catalogue entry there is no gift, star or journal line, but the goal is still reset
  // and the shop released.
  if (item) {
    if (TransactionManager::Instance) TransactionManager::Instance->GetItemToPlayer(category);
    if (StarsManager::Instance) StarsManager::Instance->UpdateStars(item->actionStars);
    if (ActivityLog* journal = ActivityLog::Instance) {
      const ActionStars& stars = item->actionStars;
      // Kinds of star the gift does not grant get no journal line.
      if (stars.joyStar > 0) journal->ViewJoyStarActivity(false, stars.joyStar);
      if (stars.finantialAwarenessStar > 0) journal->ViewFinStarActivity(false, stars.finantialAwarenessStar);
      if (stars.commEngagementStar > 0) journal->ViewCommStarActivity(false, stars.commEngagementStar);
    }
    Journal("You Saved For " + item->itemName, " لقد حفظت المال من اجل " + item->itemArabicName);
  }
  currentSavingInfo.ResetSaving();
  // Has to follow the reset: the fill bar it refreshes is computed from the goal.
  InitialState();
  UpdateFillBar();
  // Not saved here, as OnSaveAmount saves after this method returns.
  StoreInRecord(false);
  DimGifts(false);
}

void SavingJarUIPanelController::UpdateFillBar() {
  if (!img_FillBar) return;
  const float target = currentSavingInfo.TargetSavingAmount;
  // The target test avoids a division by zero, and without a running goal the bar is empty even if
  // a proposal is set. 30 of 120 gives 0.25.
  const float fill =
      currentSavingInfo.isCurrentlySaving && target > 0 ? currentSavingInfo.CurrentSavingAmount / target : 0;
  img_FillBar->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

void SavingJarUIPanelController::ShowAmounts() {
  SetText(currentSavedText, StarAmountText::Format(currentSavingInfo.CurrentSavingAmount));
  SetText(maxPriceText, StarAmountText::Format(currentSavingInfo.TargetSavingAmount));
  SetText(currentSelectedAmountText, std::to_string(saveAmount));
  SetText(SaveButtonText, "+" + std::to_string(saveAmount));
}

// With save false only the record in memory changes, and a caller further up has to save. A failed
// save is logged and the new state stays in the record.
void SavingJarUIPanelController::StoreInRecord(bool save) {
  PlayerData* record = Record();
  if (!record) return;
  record->SetSavingItemInfo(currentSavingInfo);
  if (save && !record->SaveData())
    Log::Warning("The record could not be saved after a change of the saving jar");
}

void SavingJarUIPanelController::DimGifts(bool dim) {
  if (giftShop_) giftShop_->SetCardsInteractable(!dim);
}

// Both languages are written whichever is in force, so the two journals keep matching entries
// after a language change.
void SavingJarUIPanelController::Journal(const std::string& english, const std::string& arabic) {
  if (ActivityLog* journal = ActivityLog::Instance) {
    journal->AddActivity(english);
    journal->AddActivity_Arabic(arabic);
  }
}

}  // namespace kt
