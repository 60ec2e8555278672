#pragma once
#include <vector>

#include "engine/fields/ComponentFields.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/minigames/IngredientPanels.h"
#include "game/minigames/MiniGameBase.h"
#include "game/minigames/MiniGameType.h"

namespace kt {

class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class UIDragAndDropElement;

// A food built layer by layer, played before a food item is bought: one choice panel a layer
// slides in, the child drags one of its ingredients onto the food, the layer drops onto the stack
// and the next panel comes. When the last layer lies the food grows and the eat button shows;
// eating wins (the launcher then completes the purchase), back leaves and closes the shop. The
// game awards nothing itself. gameType is its mode while it runs (Sandwitch, IceCream), so its
// ingredients only report a hit and fly back on a miss.
// Parts, found below its object:
//   Panels          one child a layer, in stacking order, each with a CanvasGroup; the
//                   ingredients are the drag elements below them
//   Table           an Image, dimmed when the food is done
//   Table/Food      where placed layers stack (the ingredients' drop area is its parent)
//   Eat, Back       Buttons
//   Blocker         takes the input while a layer settles
class MiniGame_Sandwich : public MiniGameBase {
 public:
  static constexpr const char* kPanels = "Panels";
  static constexpr const char* kTable = "Table";
  static constexpr const char* kFood = "Table/Food";
  static constexpr const char* kEat = "Eat";
  static constexpr const char* kBack = "Back";
  static constexpr const char* kBlocker = "Blocker";

  static constexpr float kSlideSeconds = IngredientPanels::kSlideSeconds;
  static constexpr float kSettleSeconds = 1;
  static constexpr float kGrowSeconds = 2;

  // The base height step between layers, in canvas units.
  float ingredientsOffset = 40;
  MiniGameType gameType = MiniGameType::Sandwitch;

  int currentIngredientIndex = 0;
  // The step in use: ingredientsOffset and a share of the canvas height.
  float sandwichIngredientsOffset = 0;

  void PrepareTheGame(bool isAutoStartAfterPrepareing) override;
  void StartTheGame() override;
  void ResetGame();
  void ShowNextIngredients();
  void FinishPanel();
  void OnFinish();
  void CloseGame();

  size_t LayerCount() const { return panels_.Count(); }
  GameObject* Panel(size_t index) const { return panels_.Panel(index); }
  GameObject* Food() const { return sandwichParent_.Get(); }

  static const ComponentFields<MiniGame_Sandwich>& Fields();

 protected:
  void OnCreated() override;
  void OnHidden() override;

 private:
  void OnIngredientDropped(UIDragAndDropElement& element);
  void SlideOut();
  void SlideIn();
  void SetInput(bool on);
  float CanvasHeight() const;

  IngredientPanels panels_;
  Ref<GameObject> sandwichParent_;
  Ref<Image> table_;
  Ref<GameObject> eatButton_;
  Ref<GameObject> backButton_;
  Ref<GameObject> rayCastBlocker_;
  Ref<CanvasGroup> canvasGroupMain_;
  std::vector<Subscription> clicks_;
  std::vector<Subscription> drops_;
};

}  // namespace kt
