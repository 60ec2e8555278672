/*
 * Builds and maintains the cards that the shops share. A subclass goes through Goods, makes each
 * card with AddButton, stores it in the button list and then calls ApplyProgression with the cards
 * split into food and other goods. Each frame the stored cards are brought to the current language
 * and the notice, if shown, counts down.
 */
#include "game/shops/ShopPanel.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/pool/ObjectCopier.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScreenParts.h"
#include "game/core/EnumTable.h"
#include "game/core/GameManager.h"
#include "game/core/Item.h"
#include "game/daycycle/TimeManager.h"
#include "game/progress/GoodsProgressionListener.h"
#include "game/shops/ItemButton.h"
#include "game/shops/SellingItems.h"

namespace kt {

void ShopPanel::OnCreated() {
  BuildingsBaseUIPanel::OnCreated();
  const ScreenParts parts(Owner(), "ShopPanel");
  parts.Fill(_itemButtonTemp, kTemplate);
  parts.Fill(edibleRow_, kEdibleRow, true);
  parts.Fill(notice_, kNotice, true);
  if (_itemButtonTemp) _itemButtonTemp->SetActive(false);
  if (!Owner().GetComponent<SellingItems>()) Log::Warning("ShopPanel: " + Owner().Path() + " sells nothing");
  HideNotice();
}

const std::vector<ItemCategory>& ShopPanel::Goods() const {
  // The function returns a reference, so the empty result needs an object that outlives the call.
  static const std::vector<ItemCategory> none;
  const SellingItems* selling = Owner().GetComponent<SellingItems>();
  return selling ? selling->SellingItemsList() : none;
}

ItemButton* ShopPanel::AddButton(ItemCategory category, std::int32_t count) {
  // The template's parent is the row for ordinary goods, so without it a card has nowhere to go.
  // Callers must be ready for null.
  if (!_itemButtonTemp || !_itemButtonTemp->Parent()) return nullptr;
  const Item* item = nullptr;
  if (GameManager::Instance) item = GameManager::Instance->ItemList->GetItemData(category);
  // Food goes to its own row when there is one. Other goods, and a category the catalogue lacks,
  // go beside the template.
  GameObject& row = item && item->isConsumable && edibleRow_ ? *edibleRow_ : *_itemButtonTemp->Parent();
  GameObject& copy = ObjectCopier::CopyInto(*_itemButtonTemp, row);
  copy.SetName(std::string(EnumName(category)));
  copy.SetActive(true);
  ItemButton* button = copy.GetComponent<ItemButton>();
  if (!button) {
    Log::Warning("ShopPanel: the template of " + Owner().Path() + " carries no item button");
    copy.Destroy();
    return nullptr;
  }
  button->InitItem(category, count);
  return button;
}

void ShopPanel::ApplyProgression(const std::vector<GameObject*>& edible,
                                 const std::vector<GameObject*>& goods) {
  // Arabic reads from the right, so the front of a row is its right end.
  const bool arabic = GameManager::Instance && GameManager::Instance->PlayerData->isArabic;
  for (GameObject* row : {edibleRow_.Get(), _itemButtonTemp ? _itemButtonTemp->Parent() : nullptr}) {
    if (LayoutGroup* layout = row ? row->GetComponent<LayoutGroup>() : nullptr)
      layout->reverseArrangement = arabic;
  }
  GoodsProgressionListener* listener = Owner().GetComponent<GoodsProgressionListener>();
  // With no listener nothing is locked, and the cards stay as InitItem left them.
  if (!listener) return;
  const int day = GameManager::Instance ? GameManager::Instance->PlayerData->DaysCount() : 0;
  float fraction = 0;
  // The share of the day gone by: 150 seconds of a 600-second day give 0.25. Without a clock, or
  // with a day of no length, it stays 0 and the division is skipped.
  if (const TimeManager* clock = TimeManager::Instance; clock && clock->MaxDayTimeInSeconds() > 0)
    fraction = clock->CurrentTime() / clock->MaxDayTimeInSeconds();
  // The order matters: the listener first gets the new cards, then locks them all, then opens
  // those allowed for this day and time. Locking last would undo the opening.
  listener->SetButtons(edible, goods);
  listener->DeactivateAll();
  listener->ControlCategories(day, fraction);
}

void ShopPanel::ShowNotice(const std::string& english, const std::string& arabic) {
  if (!notice_) return;
  const bool isArabic = GameManager::Instance && GameManager::Instance->PlayerData->isArabic;
  notice_->SetText(isArabic ? arabic : english);
  // Font and direction are set with each text because one label serves both languages.
  notice_->SetFont(isArabic ? "arabic" : "sans");
  notice_->SetRightToLeft(isArabic);
  notice_->Owner().SetActive(true);
  // Restarted by each call, so a repeated notice gets its full time again.
  noticeLeft_ = kNoticeSeconds;
}

void ShopPanel::HideNotice() {
  if (notice_) notice_->Owner().SetActive(false);
  noticeLeft_ = 0;
}

void ShopPanel::OnUpdate(float dt) {
  // The pointers are used unchecked, so a subclass must take a card off this list when it destroys
  // it.
  for (ItemButton* button : _itemButtons) button->ChangeLanguage();
  // A notice with 0.5 seconds left and a frame of 0.6 goes to -0.1 and is hidden, which resets the
  // time to 0 so that it is not hidden again each frame.
  if (noticeLeft_ > 0 && (noticeLeft_ -= dt) <= 0) HideNotice();
}

}  // namespace kt
