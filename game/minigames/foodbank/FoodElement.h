#pragma once
#include <array>
#include <memory>

#include "engine/fields/ComponentFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/minigames/IFoodElement.h"
#include "game/minigames/foodbank/FoodData.h"

namespace kt {

class GameObject;
class Image;
class Label;
class RectTransform;
class UIDragAndDropElementFood;

// A food of the food bank shelves, or a wanted card made from one. Taken into the box, it puts
// its replacement (the same food, one fewer still wanted) in the slot it left, so the shelf never
// runs out. A card shows its count and fills one check mark per piece of its kind in the box.
// Parts, found below its object:
//   Picture            an Image: the food on the shelf (hidden on a card)
//   Card               shown on a card only
//   Card/Picture       an Image: the food, small
//   Card/Count         a Label: the pieces the card asks for
//   Card/Checks/0..2   Images: the check marks, the first `count` of them shown
class FoodElement : public Component, public IFoodElement {
 public:
  static constexpr const char* kPicture = "Picture";
  static constexpr const char* kCard = "Card";
  static constexpr const char* kCardPicture = "Card/Picture";
  static constexpr const char* kCount = "Card/Count";
  static constexpr const char* kChecks = "Card/Checks";
  static constexpr const char* kCheckEmpty = "minigames/foodbank/check_empty";
  static constexpr const char* kCheckFilled = "minigames/foodbank/check_filled";

  FoodData foodData;
  int transformIndex = 0;

  void SetTransformIndex(int index) override { transformIndex = index; }
  // Shows the food's picture and, on a card, its count and marks.
  void ShowAsFood(const std::string& picture);
  void ShowAsCard(int count);
  UIDragAndDropElementFood* Drag() const { return drag_.Get(); }

  static const ComponentFields<FoodElement>& Fields();
  std::unique_ptr<Component> Clone() const override;

 protected:
  void OnCreated() override;
  void OnUpdate(float dt) override;

 private:
  void CorrectDrag(RectTransform& rect);

  Ref<Image> picture_;
  Ref<GameObject> card_;
  Ref<Image> cardPicture_;
  Ref<Label> count_;
  std::array<Ref<Image>, 3> checks_;
  Ref<UIDragAndDropElementFood> drag_;
  Ref<GameObject> shelf_;
  Subscription drop_;
  int shownTrack_ = -1;
};

}  // namespace kt
