#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/city/BuildingsBaseUIPanel.h"
#include "game/core/ItemCategory.h"
#include "game/core/SavingInfo.h"

namespace kt {

class Button;
class GameObject;
class GiftShopUIPanelController;
class Image;
class Label;

// The saving jar, beside the gift shop: a gift chosen there becomes the goal once confirmed,
// coins go in and out by the selected amount, each fifth of the way from 20 % to 80 % pays half a
// financial star once per goal, and a full jar gives the gift and starts over. The goal, the
// coins in the jar and the fifths paid live in the record (savingItemInfo), so all three
// outlive the panel and a restart. Parts, found by name under its object:
//   Item                         an Image: the goal's picture (its first picture is the placeholder)
//   ItemName, ItemNameArabic     Labels: the goal's name
//   Jar/Fill                     an Image filled to the share saved
//   ConfirmItem                  shown while choosing
//   ConfirmItem/Confirm          a Button
//   ConfirmItem/Confirm/Text, ConfirmItem/Confirm/TextArabic   its captions
//   InProgress                   shown while saving
//   InProgress/Saved, InProgress/Target, InProgress/Amount     Labels
//   InProgress/Less, InProgress/More                           Buttons: the amount by amountStep
//   InProgress/Save (with Save/Text), InProgress/TakeOut       Buttons
//   GotItem                      hidden (optional)
// The gift shop is the GiftShopUIPanelController above its object.
class SavingJarUIPanelController : public BuildingsBaseUIPanel {
 public:
  static constexpr const char* kItem = "Item";
  static constexpr const char* kItemName = "ItemName";
  static constexpr const char* kItemNameArabic = "ItemNameArabic";
  static constexpr const char* kFill = "Jar/Fill";
  static constexpr const char* kConfirmPanel = "ConfirmItem";
  static constexpr const char* kConfirm = "ConfirmItem/Confirm";
  static constexpr const char* kConfirmText = "ConfirmItem/Confirm/Text";
  static constexpr const char* kConfirmTextArabic = "ConfirmItem/Confirm/TextArabic";
  static constexpr const char* kProgressPanel = "InProgress";
  static constexpr const char* kSaved = "InProgress/Saved";
  static constexpr const char* kTarget = "InProgress/Target";
  static constexpr const char* kAmount = "InProgress/Amount";
  static constexpr const char* kLess = "InProgress/Less";
  static constexpr const char* kMore = "InProgress/More";
  static constexpr const char* kSave = "InProgress/Save";
  static constexpr const char* kSaveText = "InProgress/Save/Text";
  static constexpr const char* kTakeOut = "InProgress/TakeOut";
  static constexpr const char* kGotPanel = "GotItem";
  static constexpr std::int32_t kFirstAmount = 5;
  static constexpr std::int32_t kMaxAmount = 100;

  SavingInfo currentSavingInfo;
  std::int32_t saveAmount = kFirstAmount;
  // The step of the amount controls.
  std::int32_t amountStep = 5;
  std::string welcomeTextArabic = "اختر الهدية التي تريد أن تدخر من أجلها";
  std::string saveTextArabic = "ابدأ الادخار من أجل ";

  void Open() override;
  void OnBuildingOpen() override;
  void OnNewItemSelected(ItemCategory category);
  void OnItemConfirmed();
  void OnUpdateCurrentSelectedAmount(std::int32_t delta);
  void OnSaveAmount();
  void OnUnSaveAmount();
  void OnCoinsUpdate(std::int32_t coins);

 protected:
  void OnCreated() override;
  void OnShown() override;
  void OnHidden() override;

 private:
  void InitialState();
  void ShowOnly(GameObject* panel);
  void UpdateFillBar();
  void ShowAmounts();
  void UpdateButtons();
  void StarStep();
  void CompleteGoal();
  void StoreInRecord(bool save);
  void DimGifts(bool dim);
  void Journal(const std::string& english, const std::string& arabic);
  bool Arabic() const;

  Ref<Image> img_Item;
  Ref<Image> img_FillBar;
  Ref<Label> itemNameText;
  Ref<Label> itemNameTextArabic;
  Ref<GameObject> panel_ConfirmItem;
  Ref<GameObject> panel_InProgress;
  Ref<GameObject> panel_GotItem;
  Ref<Button> ConfirmButton;
  Ref<Label> ConfirmButtonText;
  Ref<Label> ConfirmButtonTextArabic;
  Ref<Label> currentSavedText;
  Ref<Label> maxPriceText;
  Ref<Label> currentSelectedAmountText;
  Ref<Button> saveButton;
  Ref<Label> SaveButtonText;
  Ref<Button> takeOutButton_;
  std::string initTempSpriteForItem;
  GiftShopUIPanelController* giftShop_ = nullptr;
  std::vector<Subscription> clicks_;
  Subscription selected_;
  Subscription coins_;
};

}  // namespace kt
