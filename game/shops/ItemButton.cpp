/*
 * Fills a card from the catalogue and keeps its covers and language right. Creation finds the
 * parts, and InitItem then looks up the item, shows it and connects the press. InitItem may run
 * again on the same card with another category. ChangeLanguage and CheckIfNoMoney work from the
 * item stored by InitItem and do nothing before it.
 */
#include "game/shops/ItemButton.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenParts.h"
#include "game/core/EnumTable.h"
#include "game/core/GameManager.h"
#include "game/core/ItemList.h"
#include "game/core/PlayerData.h"

namespace kt {

void ItemButton::OnCreated() {
  if (GameManager::Instance) {
    // A record or catalogue set before creation is kept; the game manager's fills in only what is
    // null.
    if (!playerData) playerData = GameManager::Instance->PlayerData;
    if (!itemList) itemList = GameManager::Instance->ItemList;
  }
  const ScreenParts parts(Owner(), "ItemButton");
  parts.Fill(itemIcon, kIcon);
  parts.Fill(txt_itemName, kName);
  parts.Fill(txtArabic_itemName, kNameArabic, true);
  parts.Fill(itemCountText, kCount);
  parts.Fill(imageBlocker, kNoMoney, true);
  parts.Fill(progressBlocker, kLocked, true);
  itemButton = Owner().GetComponent<Button>();
  if (!itemButton) Log::Warning("ItemButton: " + Owner().Path() + " carries no Button");
}

void ItemButton::InitItem(ItemCategory key, std::int32_t /*count*/) {
  itemData_ = itemList ? itemList->GetItemData(key) : nullptr;
  // An unknown category leaves the former key, picture and name in place, but the stored item is
  // now null, so later language and coin checks do nothing.
  if (!itemData_) {
    Log::Warning("ItemButton: the catalogue has no item " + std::string(EnumName(key)));
    return;
  }
  itemKey = itemData_->itemCategory;
  if (itemIcon) itemIcon->picture = itemData_->itemIcon;
  ChangeLanguage();
  // Connected once and kept when the card is filled again, since the handler acts on the card
  // whatever item it shows.
  if (itemButton && !click_.Active()) click_ = itemButton->OnClick.Subscribe([this] { OnButtonClick(); });
  SetInteractable();
  CheckIfNoMoney();
}

void ItemButton::SetCount(std::string text) {
  if (itemCountText) itemCountText->SetText(std::move(text));
}

void ItemButton::ChangeLanguage() {
  if (!itemData_ || !playerData) return;
  if (playerData->isArabic) {
    // Without an Arabic label the English one is left as it is, so the card still has a name.
    if (!txtArabic_itemName) return;
    if (txt_itemName) txt_itemName->Owner().SetActive(false);
    txtArabic_itemName->Owner().SetActive(true);
    // Shops call this each frame, so the text is set only when it differs.
    if (txtArabic_itemName->Text() != itemData_->itemArabicName)
      txtArabic_itemName->SetText(itemData_->itemArabicName);
  } else {
    if (txtArabic_itemName) txtArabic_itemName->Owner().SetActive(false);
    if (!txt_itemName) return;
    txt_itemName->Owner().SetActive(true);
    if (txt_itemName->Text() != itemData_->itemName) txt_itemName->SetText(itemData_->itemName);
  }
}

bool ItemButton::IsLocked() const {
  // The marker's own active flag is the lock state; nothing else stores it. A card without a
  // marker counts as unlocked.
  return progressBlocker && progressBlocker->ActiveSelf();
}

void ItemButton::CheckIfNoMoney() {
  // On a locked card the money cover is left untouched, so this has to be called again once the
  // lock is lifted.
  if (!imageBlocker || !coversShortCoins || IsLocked() || !itemData_ || !playerData) return;
  // Coins equal to the price are enough: at a price of 10, 9 coins show the cover and 10 hide it.
  imageBlocker->SetActive(playerData->CurrentCoins() < itemData_->itemCost);
}

void ItemButton::SetIconAlpha(float alpha) {
  if (itemIcon) itemIcon->color = Color{1, 1, 1, alpha};
}

void ItemButton::SetUnInteractable() {
  SetIconAlpha(0.2f);
  if (itemButton) itemButton->interactable = false;
}

void ItemButton::SetInteractable() {
  SetIconAlpha(1);
  if (itemButton) itemButton->interactable = true;
}

}  // namespace kt
