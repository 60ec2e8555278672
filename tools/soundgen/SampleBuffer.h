#pragma once
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace kt::soundgen {

// Mono samples at a fixed rate. A buffer either grows to take what is added past its end, or is a
// loop of fixed length where what runs past the end comes back in at the start, so that the loop
// joins without a click.
class SampleBuffer {
 public:
  static constexpr int kRate = 44100;
  static long Frame(double seconds) { return std::lround(seconds * kRate); }

  SampleBuffer() = default;
  static SampleBuffer Loop(size_t frames);

  void Add(long frame, float value);
  // Adds another buffer from a frame on.
  void Mix(const SampleBuffer& other, long at);
  // Cuts or pads to a length, fading the last few milliseconds out where it cuts.
  void SetLength(size_t frames);
  float Peak() const;
  // Scales so the highest sample reaches `peak`; a silent buffer stays silent.
  void Normalise(float peak);

  size_t Size() const { return samples_.size(); }
  const std::vector<float>& Samples() const { return samples_; }
  // 16-bit mono PCM in a RIFF WAVE container.
  std::string ToWav() const;

 private:
  std::vector<float> samples_;
  bool loop_ = false;
};

}  // namespace kt::soundgen
