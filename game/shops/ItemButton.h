#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/core/ItemCategory.h"

namespace kt {

class Button;
class GameObject;
class Image;
struct Item;
class ItemList;
class Label;
class PlayerData;

// A card that shows one item of the catalogue: its picture, its name in the record's language, a
// number (a price or a count) and two covers, one while the coins do not reach the price and one
// while the item is still locked. Parts, found by name under its object, which carries the
// Button (the children stay in this order: progression listeners find the locked marker at 5):
//   Icon         an Image: the item's picture
//   Name         a Label: the English name
//   NameArabic   a Label: the Arabic name (optional)
//   Count        a Label: the number
//   NoMoney      shown while the coins are short of the price (optional)
//   Locked       shown while the item is locked (optional)
//   Soon         a further lock marker, hidden on goods that stay locked today (optional)
// The record and the catalogue are the game manager's unless set before creation.
class ItemButton : public Component {
 public:
  static constexpr const char* kIcon = "Icon";
  static constexpr const char* kName = "Name";
  static constexpr const char* kNameArabic = "NameArabic";
  static constexpr const char* kCount = "Count";
  static constexpr const char* kNoMoney = "NoMoney";
  static constexpr const char* kLocked = "Locked";

  ItemCategory itemKey = ItemCategory::None;
  // Whether the no-money cover follows the coins (not on cards that are saved for).
  bool coversShortCoins = true;
  PlayerData* playerData = nullptr;
  const ItemList* itemList = nullptr;
  // Found under its object at creation; itemButton is on the object itself.
  Ref<Image> itemIcon;
  Ref<Label> txt_itemName;
  Ref<Label> txtArabic_itemName;
  Ref<Label> itemCountText;
  Ref<Button> itemButton;
  Ref<GameObject> imageBlocker;
  Ref<GameObject> progressBlocker;

  // The catalogue entry shown; null before InitItem or for a category the catalogue lacks.
  const Item* ItemData() const { return itemData_; }
  // Shows the item with count as its number (each kind of card writes it its own way).
  virtual void InitItem(ItemCategory key, std::int32_t count);
  virtual void OnButtonClick() = 0;
  void ChangeLanguage();
  // The no-money cover shown exactly while the coins are below the price, unless locked.
  void CheckIfNoMoney();
  // Dimmed and not pressable, as while the jar saves toward a goal; and back.
  void SetUnInteractable();
  void SetInteractable();
  bool IsLocked() const;

 protected:
  void OnCreated() override;
  void SetCount(std::string text);

 private:
  void SetIconAlpha(float alpha);

  const Item* itemData_ = nullptr;
  Subscription click_;
};

}  // namespace kt
