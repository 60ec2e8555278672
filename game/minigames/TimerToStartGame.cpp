/*
 * Runs the short wait before a game: OnShown restarts the count, OnUpdate advances it and redraws
 * through Show, and at maxLoadTime the object hides itself and the game is started.
 */
#include "game/minigames/TimerToStartGame.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenParts.h"
#include "game/minigames/ICountdownGame.h"

namespace kt {

const ComponentFields<TimerToStartGame>& TimerToStartGame::Fields() {
  static const auto fields = ComponentFields<TimerToStartGame>().Field(
      "maxLoadTime", &TimerToStartGame::maxLoadTime, FloatValue{0.1f, 60});
  return fields;
}

std::unique_ptr<Component> TimerToStartGame::Clone() const {
  return Fields().Clone(*this);
}

void TimerToStartGame::OnCreated() {
  const ScreenParts parts(Owner(), "TimerToStartGame");
  parts.Fill(loadingBar_, kBar);
  parts.Fill(countDown_, kSeconds);
}

void TimerToStartGame::OnShown() {
  timer_ = 0;
  Show();
}

void TimerToStartGame::OnUpdate(float dt) {
  timer_ += dt;
  if (timer_ < maxLoadTime) {
    Show();
    return;
  }
  timer_ = 0;
  // Hidden before the game is called, so a game that shows the countdown again from
  // StartAfterCountdown isn't hidden straight afterwards.
  Owner().SetActive(false);
  if (auto* game = Owner().GetComponentInParent<ICountdownGame>()) game->StartAfterCountdown();
}

// With maxLoadTime 3 and timer_ 0.75 the bar is a quarter full and the label is 3.249 cut to 3; at
// 2.5 it is 1.499 cut to 1.
void TimerToStartGame::Show() {
  if (loadingBar_) loadingBar_->fillAmount = std::clamp(timer_ / maxLoadTime, 0.0f, 1.0f);
  // Rounded up, so the first second reads 3 and the last 1.
  if (countDown_) countDown_->SetText(std::to_string(static_cast<int>(maxLoadTime - timer_ + 0.999f)));
}

}  // namespace kt
