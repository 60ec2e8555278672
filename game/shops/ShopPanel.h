#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/city/BuildingsBaseUIPanel.h"
#include "game/core/ItemCategory.h"

namespace kt {

class GameObject;
class GoodsProgressionListener;
class ItemButton;
class Label;

// What the two shops share: a card for each of the building's goods, cloned from a hidden
// template, the goods the progression listener on the panel's object has not opened yet locked,
// and the names kept in the record's language every frame. Without a listener every card is
// open. Parts, found by name under its object:
//   Goods/GoodsRow/Template   an inactive card (an ItemButton of the shop's kind); the cards go beside it
//   Goods/EdibleRow           where the food cards go (optional: without it, beside the template)
//   Goods/Notice              a Label that tells why a card cannot be had (optional)
// The goods come from the SellingItems on its object.
class ShopPanel : public BuildingsBaseUIPanel {
 public:
  static constexpr const char* kTemplate = "Goods/GoodsRow/Template";
  static constexpr const char* kEdibleRow = "Goods/EdibleRow";
  static constexpr const char* kNotice = "Goods/Notice";
  static constexpr float kNoticeSeconds = 3;

  std::vector<ItemButton*> _itemButtons;

  const std::vector<ItemCategory>& Goods() const;
  // Shows a line for a while; each call replaces the last.
  void ShowNotice(const std::string& english, const std::string& arabic);

 protected:
  void OnCreated() override;
  void OnUpdate(float dt) override;

  // A new card of the category with that number, in the row of its kind.
  ItemButton* AddButton(ItemCategory category, std::int32_t count);
  // Locks the cards and opens what the listener allows at this point of the game.
  void ApplyProgression(const std::vector<GameObject*>& edible, const std::vector<GameObject*>& goods);
  void HideNotice();

  Ref<GameObject> _itemButtonTemp;

 private:
  Ref<GameObject> edibleRow_;
  Ref<Label> notice_;
  float noticeLeft_ = 0;
};

}  // namespace kt
