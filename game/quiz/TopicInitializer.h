#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/quiz/Topic.h"

namespace kt {

class Button;
class GameObject;
class Image;
class Label;
class QuestionsTracker;
class TopicController;

// One topic button of the topics page. It can be tapped while the record holds enough stars of
// the topic's value and the topic was not finished since the game started; otherwise it is
// dimmed. A tap chooses the topic in the language in force, sets the finish screen's reward
// text and pays.
//
// Settings: index (the slot, 0 to 5: the value it is paid with and its done flag), topicName
// (the quiz topic, by its files' name), titleEng and titleArabic, icon and costIcon (pictures:
// the topic's and its value's).
// Parts, found by path below its object when it is created unless set before:
//   Cost, Coins, Stars      costText, coinsRewardText, starsRewardText: Labels
//   Dim                     dim, shown over a button that cannot be used
//   Title/English, Title/Arabic, Icon, CostIcon   the title Labels and the icons' Images
//                                                 (optional)
// The quiz's root sets topicController, questionsTracker and rewardTextEndWindow.
class TopicInitializer : public Component {
 public:
  static constexpr const char* kCost = "Cost";
  static constexpr const char* kCoins = "Coins";
  static constexpr const char* kStars = "Stars";
  static constexpr const char* kDim = "Dim";
  static constexpr const char* kTitleEng = "Title/English";
  static constexpr const char* kTitleArabic = "Title/Arabic";
  static constexpr const char* kIcon = "Icon";
  static constexpr const char* kCostIcon = "CostIcon";

  std::int32_t index = 0;
  std::string topicName;
  std::string titleEng;
  std::string titleArabic;
  std::string icon;
  std::string costIcon;

  // The English and Arabic records of topicName, looked up when the button is created.
  const Topic* topic = nullptr;
  const Topic* topicArabic = nullptr;
  Ref<Label> costText;
  Ref<Label> coinsRewardText;
  Ref<Label> starsRewardText;
  Ref<Label> rewardTextEndWindow;
  Ref<TopicController> topicController;
  Ref<QuestionsTracker> questionsTracker;
  Ref<GameObject> dim;

  void OnTopicSelect();
  void SetRewardText();
  // Interactable, dim and labels from the record's stars and done flags.
  void Refresh();
  bool IsUsable() const;

 protected:
  void OnCreated() override;
  void OnShown() override;

 private:
  void Choose();
  void Pay();

  Ref<Button> button_;
  Subscription click_;
};

}  // namespace kt
