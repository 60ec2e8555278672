/*
 * Counts scaled frame time up to endTime, draws what is left and then ends a game. Each update
 * advances mainTimer, refreshes the display through Show and, once past the end, starts the count
 * again and calls TimeIsUp, which looks for the game from targetMiniGame or from the timer's own
 * object.
 */
#include "game/minigames/Timer.h"

#include <algorithm>
#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenParts.h"
#include "game/minigames/ITimedGame.h"

namespace kt {

const ComponentFields<Timer>& Timer::Fields() {
  static const auto fields = ComponentFields<Timer>()
                                 .Field("mainTimer", &Timer::mainTimer, FloatValue{-3600, 3600})
                                 .Field("endTime", &Timer::endTime, FloatValue{0.1f, 3600})
                                 .Field("timerSpeed", &Timer::timerSpeed, FloatValue{1, 1024})
                                 .Copied(&Timer::targetMiniGame);
  return fields;
}

std::unique_ptr<Component> Timer::Clone() const {
  return Fields().Clone(*this);
}

// When a whole game is copied, the copied timer must end the copy and not the game it was copied
// from.
void Timer::RemapReferences(const CopyMap& copies) {
  targetMiniGame.Remap(copies);
}

void Timer::OnCreated() {
  const ScreenParts parts(Owner(), "Timer");
  parts.Fill(dial_, kDialFill);
  parts.Fill(seconds_, kSeconds);
  Show();
}

void Timer::Show() {
  // During a lead-in the display stays as it was.
  if (mainTimer < 0 || endTime <= 0) return;
  // With endTime 60 and mainTimer 15 the fill is 0.75. The clamp covers the last frame, where
  // mainTimer may already be past endTime.
  if (dial_) dial_->fillAmount = std::clamp(1 - mainTimer / endTime, 0.0f, 1.0f);
  // Truncated toward zero: the label reads 0 through the last second.
  const int left = static_cast<int>(endTime - mainTimer);
  // The text is set only when the whole second changes, not on each frame.
  if (seconds_ && left != shownSeconds_) {
    shownSeconds_ = left;
    seconds_->SetText(std::to_string(left));
  }
}

void Timer::OnUpdate(float dt) {
  if (timerSpeed < 1) timerSpeed = 1;
  mainTimer += dt * timerSpeed;
  Show();
  if (mainTimer > endTime) {
    // Reset before the game is told, so a timer left running needs another full endTime before it
    // fires again. The speed is not reset here.
    mainTimer = 0;
    TimeIsUp();
  }
}

void Timer::TimeIsUp() {
  const GameObject& holder = targetMiniGame ? *targetMiniGame : Owner();
  if (auto* game = holder.GetComponentInParent<ITimedGame>()) {
    game->TimeIsUp();
  } else {
    Log::Warning("The timer " + Owner().Path() + " has no game to end");
  }
}

}  // namespace kt
