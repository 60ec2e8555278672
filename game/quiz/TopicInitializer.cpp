/*
 * Binds a quiz topic button to its labels and its topic records, then keeps its state in step with
 * the player record. OnCreated fills the parts and looks the topic up, and OnShown calls Refresh,
 * which puts the answer of IsUsable on the button and its dim overlay. A tap runs Choose, which
 * hands the topic to the shared TopicController before the star update for this slot is called on
 * it.
 */
#include "game/quiz/TopicInitializer.h"

#include <utility>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenParts.h"
#include "game/core/PlayerData.h"
#include "game/quiz/QuizParts.h"
#include "game/quiz/QuizTopics.h"
#include "game/quiz/TopicController.h"
#include "game/quiz/TopicValues.h"

namespace kt {

void TopicInitializer::OnCreated() {
  const ScreenParts parts(Owner(), "TopicInitializer");
  parts.Fill(costText, kCost);
  parts.Fill(coinsRewardText, kCoins);
  parts.Fill(starsRewardText, kStars);
  parts.Fill(dim, kDim);
  if (Label* title = parts.Find<Label>(kTitleEng, true)) title->SetText(titleEng);
  if (Label* title = parts.Find<Label>(kTitleArabic, true)) title->SetText(titleArabic);
  for (const auto& [path, picture] : {std::pair{kIcon, &icon}, std::pair{kCostIcon, &costIcon}}) {
    // An empty picture name leaves the Image with the picture it already has.
    if (Image* image = parts.Find<Image>(path, true); image && !picture->empty()) image->picture = *picture;
  }
  button_ = Owner().GetComponent<Button>();
  click_ = parts.OnClick(&Owner(), "its own object", [this] { Choose(); });

  // Both languages are needed: if either is unset, the lookup replaces the two together, so they
  // come from the same QuizTopic. A failed lookup leaves them as they were, and IsUsable then
  // answers false.
  if (!topic || !topicArabic) {
    const Scene* scene = Owner().GetScene();
    const QuizTopics* topics = scene ? scene->FindSystem<QuizTopics>() : nullptr;
    const QuizTopic* found = topics ? topics->Find(topicName) : nullptr;
    if (found) {
      topic = &found->english;
      topicArabic = &found->arabic;
    } else {
      Log::Warning("TopicInitializer on " + Owner().Path() + ": no quiz topic \"" + topicName +
                   "\"; the button stays dimmed");
    }
  }
  // A mismatch is only logged. Stars, done flag and payment go on following index, while cost and
  // rewards come from the topic.
  if (topic && static_cast<int>(topic->topicType) != index) {
    Log::Warning("TopicInitializer on " + Owner().Path() + ": the topic \"" + topicName +
                 "\" has another type than the button's index " + std::to_string(index));
  }
}

void TopicInitializer::OnShown() {
  Refresh();
}

bool TopicInitializer::IsUsable() const {
  const PlayerData* record = QuizRecord();
  if (!topic || !topicArabic || !record) return false;
  return TopicStars(*record, index) >= topic->topicStarsCost && !TopicDone(*record, index);
}

void TopicInitializer::Refresh() {
  const bool usable = IsUsable();
  if (button_) button_->interactable = usable;
  // Read after interactable was written, so the overlay also covers a button that is disabled for
  // a reason other than the topic.
  if (dim) dim->SetActive(!usable || (button_ && !button_->Enabled()));
  if (!topic) return;
  SetText(costText, "-" + DecimalText(topic->topicStarsCost));
  SetText(coinsRewardText, "+" + std::to_string(topic->topicCoinsReward));
  SetText(starsRewardText, "+" + DecimalText(topic->topicFinStarsReward));
}

void TopicInitializer::OnTopicSelect() {
  if (!topicController) return;
  const PlayerData* record = QuizRecord();
  // Without a record the English topic is chosen. The controller gets both language versions as
  // well, whichever is in force.
  topicController->topic = record && record->isArabic ? topicArabic : topic;
  topicController->topicEnglish = topic;
  topicController->topicArabic = topicArabic;
}

void TopicInitializer::SetRewardText() {
  if (topic) SetText(rewardTextEndWindow, "+" + std::to_string(topic->topicCoinsReward));
}

void TopicInitializer::Choose() {
  if (!topic || !topicArabic) return;
  OnTopicSelect();
  SetRewardText();
  Pay();
}

void TopicInitializer::Pay() {
  if (!topicController) return;
  // Uses the same slot mapping as TopicStars, so the kind of star checked in IsUsable is the kind
  // updated here: slot 4 checks and updates community stars.
  switch (TopicStarType(index)) {
    case StarType::joy:
      topicController->UpdateStarsJoy();
      break;
    case StarType::community:
      topicController->UpdateStarscomm();
      break;
    default:
      topicController->UpdateStarsFinanical();
      break;
  }
}

}  // namespace kt
