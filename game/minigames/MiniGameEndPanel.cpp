#include "game/minigames/MiniGameEndPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenParts.h"
#include "game/sound/AudioControl.h"

namespace kt {

void MiniGameEndPanel::OnCreated() {
  const ScreenParts parts(Owner(), "MiniGameEndPanel");
  parts.Fill(win_, kWin);
  parts.Fill(lose_, kLose);
  parts.Fill(reward_, kReward, true);
  continue_ = parts.OnClick(kContinue, [this] { OnContinue.Raise(); });
}

void MiniGameEndPanel::Show(bool won, const std::string& reward) {
  won_ = won;
  if (reward_) {
    reward_->SetText(reward);
    reward_->Owner().SetActive(!reward.empty());
  }
  if (win_) win_->SetActive(won);
  if (lose_) lose_->SetActive(!won);
  Owner().SetActive(true);
  if (AudioControl::Instance) AudioControl::Instance->PlaySFXClip(AudioEnum::EndPanel);
}

}  // namespace kt
