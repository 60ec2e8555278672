/*
 * Shows music and effects as two pairs of buttons and halts the day clock while the panel is up. A
 * tap leads to SetMusic or SetEffects, which ask the sound controller for a change and then call
 * ShowSwitches. The panel stores no on or off state; it reads the controller's each time.
 */
#include "game/daycycle/PauseMenuControl.h"

#include <string>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScreenParts.h"
#include "game/sound/AudioControl.h"

namespace kt {

void PauseMenuControl::OnCreated() {
  musicOn_ = Part(kMusicOn, [this] { DisableMusic(); });
  musicOff_ = Part(kMusicOff, [this] { EnableMusic(); });
  effectsOn_ = Part(kEffectsOn, [this] { DisableSFX(); });
  effectsOff_ = Part(kEffectsOff, [this] { EnableSFX(); });
}

Ref<GameObject> PauseMenuControl::Part(const char* path, std::function<void()> onClick) {
  clicks_.push_back(ScreenParts(Owner(), "PauseMenuControl").OnClick(path, std::move(onClick)));
  return Owner().Find(path);
}

void PauseMenuControl::OnShown() {
  clock_.Take();
  ShowSwitches();
}

void PauseMenuControl::OnHidden() {
  clock_.LetGo();
}

void PauseMenuControl::SetMusic(bool on) {
  AudioControl* sound = AudioControl::Instance;
  if (!sound) {
    Log::Warning("PauseMenuControl: no sound controller; the music switch does nothing");
    return;
  }
  // ControlMusicVolume is given no target state, so it is called only when the current state
  // differs from the wanted one. SetEffects follows the same rule.
  if (sound->isMusicOn != on) sound->ControlMusicVolume();
  ShowSwitches();
}

void PauseMenuControl::SetEffects(bool on) {
  AudioControl* sound = AudioControl::Instance;
  if (!sound) {
    Log::Warning("PauseMenuControl: no sound controller; the effects switch does nothing");
    return;
  }
  if (sound->IsSFXOn() != on) sound->ControlSFXVolume();
  ShowSwitches();
}

void PauseMenuControl::ShowSwitches() {
  const AudioControl* sound = AudioControl::Instance;
  // With no sound controller both count as on, so the two On buttons are shown.
  const bool music = !sound || sound->isMusicOn;
  const bool effects = !sound || sound->IsSFXOn();
  const std::pair<const Ref<GameObject>*, bool> parts[] = {
      {&musicOn_, music}, {&musicOff_, !music}, {&effectsOn_, effects}, {&effectsOff_, !effects}};
  for (const auto& [part, shown] : parts) {
    if (*part) (*part)->SetActive(shown);
  }
}

}  // namespace kt
