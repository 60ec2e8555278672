/*
 * Looks up the window's parts once, on creation, and sets them for each result in Show. The
 * Continue button's click is passed on as OnContinue, and the panel does not hide itself then. Won
 * keeps the last result for whoever handles that event.
 */
#include "game/minigames/MiniGameEndPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenParts.h"
#include "game/sound/AudioControl.h"

namespace kt {

const ComponentFields<MiniGameEndPanel>& MiniGameEndPanel::Fields() {
  static const auto fields = ComponentFields<MiniGameEndPanel>().Field(
      "rewardPicture", &MiniGameEndPanel::rewardPicture, TextValue{"picture"});
  return fields;
}

std::unique_ptr<Component> MiniGameEndPanel::Clone() const {
  return Fields().Clone(*this);
}

void MiniGameEndPanel::OnCreated() {
  const ScreenParts parts(Owner(), "MiniGameEndPanel");
  parts.Fill(win_, kWin);
  parts.Fill(lose_, kLose);
  parts.Fill(reward_, kReward, true);
  if (!rewardPicture.empty()) {
    if (Image* star = parts.Find<Image>(kRewardStar)) star->picture = rewardPicture;
  }
  continue_ = parts.OnClick(kContinue, [this] { OnContinue.Raise(); });
}

void MiniGameEndPanel::Show(bool won, const std::string& reward) {
  won_ = won;
  // The reward part is optional, so a window without one skips the text.
  if (reward_) {
    reward_->SetText(reward);
    reward_->Owner().SetActive(!reward.empty());
  }
  if (win_) win_->SetActive(won);
  if (lose_) lose_->SetActive(!won);
  // Shown last, when the parts already match the result.
  Owner().SetActive(true);
  if (AudioControl::Instance) AudioControl::Instance->PlaySFXClip(AudioEnum::EndPanel);
}

}  // namespace kt
