#pragma once
#include <memory>
#include <string>

#include "engine/fields/ComponentFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace kt {

class GameObject;
class Label;

// The window a mini-game shows when a play is over: won or lost, in the player's language, with
// one button to go on. Hidden until shown. Parts, found below its object:
//   Win        shown for a won play
//   Lose       shown for a lost one
//   Continue   a Button: raises OnContinue
//   Reward     optional, shown with a text: a Label, what the play earned ("+1.5")
//   Reward/Star  optional: an Image, the kind of star earned; rewardPicture replaces its picture
class MiniGameEndPanel : public Component {
 public:
  static constexpr const char* kWin = "Win";
  static constexpr const char* kLose = "Lose";
  static constexpr const char* kContinue = "Continue";
  static constexpr const char* kReward = "Reward";
  static constexpr const char* kRewardStar = "Reward/Star";

  std::string rewardPicture;

  Event<> OnContinue;

  // The reward is hidden when there is no text.
  void Show(bool won, const std::string& reward = {});
  bool Won() const { return won_; }

  static const ComponentFields<MiniGameEndPanel>& Fields();
  std::unique_ptr<Component> Clone() const override;

 protected:
  void OnCreated() override;

 private:
  Ref<GameObject> win_;
  Ref<GameObject> lose_;
  Ref<Label> reward_;
  Subscription continue_;
  bool won_ = false;
};

}  // namespace kt
