#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/daycycle/DayClockHold.h"

namespace kt {

class GameObject;

// The pause menu's control panel: halts the day clock while shown (a DayClockHold), and holds the music and
// effects switches. The switches act through the sound controller, which owns the channels, so its own flags
// (the playlist's pause, IsSFXOn) always agree with what the player hears.
//
// Each switch is a pair of buttons in the same place, of which the one for the current state is
// shown; found by path under its object when it is created:
//   Music/On     shown while music plays; a tap turns music off
//   Music/Off    shown while it is off; a tap turns it on
//   Effects/On   the same for the effects
//   Effects/Off
class PauseMenuControl : public Component {
 public:
  static constexpr const char* kMusicOn = "Music/On";
  static constexpr const char* kMusicOff = "Music/Off";
  static constexpr const char* kEffectsOn = "Effects/On";
  static constexpr const char* kEffectsOff = "Effects/Off";

  PauseMenuControl() = default;

  void DisableMusic() { SetMusic(false); }
  void EnableMusic() { SetMusic(true); }
  void DisableSFX() { SetEffects(false); }
  void EnableSFX() { SetEffects(true); }

 protected:
  void OnCreated() override;
  void OnShown() override;
  void OnHidden() override;

 private:
  void SetMusic(bool on);
  void SetEffects(bool on);
  void ShowSwitches();
  Ref<GameObject> Part(const char* path, std::function<void()> onClick);

  Ref<GameObject> musicOn_, musicOff_, effectsOn_, effectsOff_;
  std::vector<Subscription> clicks_;
  DayClockHold clock_;
};

}  // namespace kt
