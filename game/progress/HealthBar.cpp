/*
 * Lights and dims the three value icons and passes item effects on to the player's record.
 * Donation and gallery events take the same path: the category is resolved to a catalogue item,
 * the item's action type goes to the record, and the matching icon is lit. The day clock's reset
 * dims all three icons. The fill images stand apart from these events and take their values from
 * UpdateBarProgressUI alone.
 */
#include "game/progress/HealthBar.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenParts.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerData.h"
#include "game/daycycle/TimeManager.h"

namespace kt {

void HealthBar::OnCreated() {
  const ScreenParts parts(Owner(), "HealthBar");
  parts.Fill(img_joy, "img_joy");
  parts.Fill(img_community, "img_community");
  parts.Fill(img_financial, "img_financial");
  // These three may be absent from the scene, which is why UpdateBarProgressUI tests each before
  // use.
  parts.Fill(_JbImage, "_JbImage", true);
  parts.Fill(_CbImage, "_CbImage", true);
  parts.Fill(_FbImage, "_FbImage", true);
}

void HealthBar::OnFirstFrame() {
  // Tested once: a clock that appears after this frame is not followed.
  if (GameManager::Instance && TimeManager::Instance) {
    dayReset_ = TimeManager::Instance->OnDayReset.Subscribe([this] { OnDayReset(); });
  }
}

void HealthBar::OnDestroyed() {
  // The callbacks capture this, so they must not outlive the bar.
  dayReset_.Reset();
  donated_.Reset();
  addedToGallery_.Reset();
}

void HealthBar::ListenToItemEvents(ItemEvent& donated, ItemEvent& addedToGallery) {
  // Assigning replaces the subscription held before, so a second call moves the bar to the new
  // events instead of applying an item twice.
  donated_ = donated.Subscribe([this](StoryEventType e, ItemCategory c) { OnItemDonated(e, c); });
  addedToGallery_ =
      addedToGallery.Subscribe([this](StoryEventType e, ItemCategory c) { OnItemAddedToGallery(e, c); });
}

void HealthBar::ApplyItemEffects(ItemCategory category) {
  if (!GameManager::Instance) return;
  // The event carries just a category, so the effects applied are those of the catalogue item
  // found for it.
  const Item* item = GameManager::Instance->ItemList->GetItemData(category);
  if (!item) {
    Log::Warning("HealthBar: no catalogue item of category " + std::to_string(static_cast<int>(category)) +
                 "; no bar changes");
    return;
  }
  GameManager::Instance->PlayerData->UpdatePlayerHealth(item->actionType);
}

void HealthBar::OnItemDonated(StoryEventType, ItemCategory category) {
  // A failed lookup is not reported back, so the icon lights even when the record was not changed.
  ApplyItemEffects(category);
  SetActionState(ActionsCategories::Community_Engagement, true);
}

void HealthBar::OnItemAddedToGallery(StoryEventType, ItemCategory category) {
  ApplyItemEffects(category);
  SetActionState(ActionsCategories::Joy, true);
}

void HealthBar::OnDayReset() {
  SetActionState(ActionsCategories::Joy, false);
  SetActionState(ActionsCategories::Community_Engagement, false);
  SetActionState(ActionsCategories::Financial_Awareness, false);
}

void HealthBar::UpdateBarProgressUI(float joyProgress, float communityProgress, float financialProggress) {
  if (_JbImage) _JbImage->fillAmount = joyProgress;
  if (_CbImage) _CbImage->fillAmount = communityProgress;
  if (_FbImage) _FbImage->fillAmount = financialProggress;
}

void HealthBar::SetActionState(ActionsCategories actionValue, bool isEnabled) {
  // A pointer to the reference keeps two cases apart: null for a value without an icon, and an
  // empty reference for an icon the scene lacks. Both are tested before the colour is set.
  Ref<Image>* icon = actionValue == ActionsCategories::Joy                    ? &img_joy
                     : actionValue == ActionsCategories::Community_Engagement ? &img_community
                     : actionValue == ActionsCategories::Financial_Awareness  ? &img_financial
                                                                              : nullptr;
  if (icon && *icon) (*icon)->color = isEnabled ? kLitColor : dimmedColor;
}

}  // namespace kt
