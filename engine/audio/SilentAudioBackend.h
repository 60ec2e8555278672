#pragma once
#include <optional>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace kt {

// Plays nothing but keeps time as a device would: positions advance with the frame time, a clip
// ends when its length is reached and a looping one starts over. Clip files are still read, so a
// missing or broken one is reported as it would be with a device.
class SilentAudioBackend : public AudioBackend {
 public:
  std::optional<ClipHandle> Load(const std::string& path, ClipUse use) override;
  double Length(ClipHandle clip) const override;

  void PlayMusic(ClipHandle clip) override;
  void PlayTimer(ClipHandle clip, bool loop) override;
  void PlayEffect(ClipHandle clip) override;

  void Stop(AudioLane lane) override;
  void SetVolume(AudioLane, float) override {}
  int Sounding(AudioLane lane) const override;
  double MusicPosition() const override;

  void Advance(float seconds) override;

 private:
  struct Voice {
    double length = 0;
    double position = 0;
    bool loop = false;
    // False once a clip that does not loop has reached its length.
    bool Advance(double seconds);
  };
  std::optional<Voice> Start(ClipHandle clip, bool loop) const;

  std::vector<double> lengths_;
  std::optional<Voice> music_;
  std::optional<Voice> timer_;
  std::vector<Voice> effects_;
};

}  // namespace kt
