#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace kt {

class CanvasGroup;
class GameObject;
class Image;
struct Item;

// The full screen that shows an item the player has just received, with pulsing stars, until
// its continue button is pressed, which tells the story (BoughtItem). Food shows its eating part
// too. Parts, found by name under its object:
//   Main            a CanvasGroup: the whole effect, hidden until an item arrives
//   Main/Stars      its children pulse
//   Main/Item       an Image: the item's picture
//   Main/Eat        shown for food
//   Main/Continue   a Button
class UIAcquireItemEffect : public Component {
 public:
  static constexpr const char* kMain = "Main";
  static constexpr const char* kStars = "Main/Stars";
  static constexpr const char* kItem = "Main/Item";
  static constexpr const char* kEat = "Main/Eat";
  static constexpr const char* kContinue = "Main/Continue";

  explicit UIAcquireItemEffect(std::uint32_t seed = 0) : random_(seed) {}

  void OnPlayerGotItem(const Item& item);
  void OnPlayerGotConsumbleItem(const Item& item);
  void OnContinueButtonClicked();

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;

 private:
  void Show(const Item& item);

  std::vector<Ref<GameObject>> stars;
  Ref<GameObject> mainPanel;
  Ref<CanvasGroup> canvasGroupMain;
  Ref<Image> imageMain;
  Ref<GameObject> eatPanel;
  std::mt19937 random_;
  Subscription got_;
  Subscription eaten_;
  Subscription continue_;
};

}  // namespace kt
