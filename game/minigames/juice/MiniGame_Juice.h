#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/minigames/IngredientPanels.h"
#include "game/minigames/MiniGameBase.h"

namespace kt {

class CanvasGroup;
class GameObject;
class Image;
class Label;
class UIDragAndDropElement;

// The juice shop's game: up to three fruits dragged into the blender, each paid with
// kFruitPrice coins, raise the juice and colour it; ready blends it and pours a cup; drinking
// wins half a joy star a fruit and moves the story on; back leaves, the fruits staying paid.
// A fruit the child cannot pay for is not taken: it goes home and the coins never go below zero.
// It runs in the Panels mode its shop's panel sets, so a fruit in the blender plays the bin sound
// and pulses it, and a miss plays the wrong answer and flies home.
// Parts, found below its object:
//   Panels                    the fruit panels; the first holds the fruits (drag elements,
//                             each with an IngredientElement) and slides in and out
//   Blender, Blender/Juice    the blender and its juice, a filled Image
//   Cup, Cup/Juice            the cup and its juice, an Image
//   Panels/Fruits/Blocker     covers the fruits once three are in
//   Ready, Back, Drink        Buttons
//   Cup/Score                 a Label: "+" and the stars
//   Hint                      the instruction
class MiniGame_Juice : public MiniGameBase {
 public:
  static constexpr const char* kPanels = "Panels";
  static constexpr const char* kBlender = "Blender";
  static constexpr const char* kBlenderJuice = "Blender/Juice";
  static constexpr const char* kCup = "Cup";
  static constexpr const char* kCupJuice = "Cup/Juice";
  static constexpr const char* kBlocker = "Panels/Fruits/Blocker";
  static constexpr const char* kReady = "Ready";
  static constexpr const char* kBack = "Back";
  static constexpr const char* kDrink = "Drink";
  static constexpr const char* kScore = "Cup/Score";
  static constexpr const char* kHint = "Hint";

  static constexpr std::int32_t kFruitPrice = 5;
  static constexpr int kMostFruits = 3;
  static constexpr float kFillPerFruit = 0.35f;
  static constexpr float kStarsPerFruit = 0.5f;
  static constexpr float kSlideSeconds = IngredientPanels::kSlideSeconds;
  // From the ready button to the drink button: the blender's shakes, its going, the cup's
  // growing and the drink button's.
  static constexpr float kPourSeconds = 0.1f + 3 * 0.8f + 0.4f + 0.65f + 1;

  float currentIngredientFillAmount = 0;
  float currentIngredientCount = 0;
  float finalScore = 0;

  void PrepareTheGame(bool isAutoStartAfterPrepareing) override;
  void StartTheGame() override;
  void ResetGame();
  void ReadyButtonClicked();
  void OnFinish();
  void OnFinishButtonClicked();

 protected:
  void OnCreated() override;
  void OnHidden() override;

 private:
  void OnFruitDropped(UIDragAndDropElement& fruit);
  void Refuse(UIDragAndDropElement& fruit);
  void Blend();

  IngredientPanels panels_;
  Ref<Image> juiceImage1_;
  Ref<Image> juiceImage2_;
  Ref<GameObject> blocker_;
  Ref<GameObject> readyButton_;
  Ref<GameObject> goBackButton_;
  Ref<GameObject> drinkButton_;
  Ref<Label> txScore_;
  Ref<GameObject> hintText_;
  Ref<GameObject> rectBlender_;
  Ref<GameObject> rectCupJuicer_;
  Ref<CanvasGroup> canvasGroupMain_;
  std::vector<Subscription> clicks_;
  std::vector<Subscription> drops_;
};

}  // namespace kt
