/*
 * Sums sounds as floats and writes the result out as the bytes of a WAV file. Mix goes through
 * Add, so growing and wrapping are decided in that one place. Sums may pass 1 along the way:
 * Normalise can scale them back, and ToWav clips whatever still lies outside.
 */
#include "tools/soundgen/SampleBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kt::soundgen {
namespace {

void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

SampleBuffer SampleBuffer::Loop(size_t frames) {
  SampleBuffer buffer;
  buffer.samples_.assign(frames, 0.0f);
  buffer.loop_ = true;
  return buffer;
}

void SampleBuffer::Add(long frame, float value) {
  if (loop_) {
    if (samples_.empty()) return;
    const long size = static_cast<long>(samples_.size());
    // The remainder of a negative frame is negative, hence the second step: with size 10, frame -3
    // gives -3, then 7, while 23 gives 3.
    samples_[static_cast<size_t>(((frame % size) + size) % size)] += value;
    return;
  }
  if (frame < 0) return;
  const size_t index = static_cast<size_t>(frame);
  if (index >= samples_.size()) samples_.resize(index + 1, 0.0f);
  samples_[index] += value;
}

void SampleBuffer::Mix(const SampleBuffer& other, long at) {
  for (size_t i = 0; i < other.samples_.size(); ++i) Add(at + static_cast<long>(i), other.samples_[i]);
}

void SampleBuffer::SetLength(size_t frames) {
  const bool cuts = frames < samples_.size();
  samples_.resize(frames, 0.0f);
  if (!cuts) return;
  // 0.01 s is 441 frames; a shorter buffer fades over its whole length. The last sample is
  // multiplied by 0, the one before by 1/441.
  const size_t fade = std::min(frames, static_cast<size_t>(Frame(0.01)));
  for (size_t i = 0; i < fade; ++i) samples_[frames - 1 - i] *= float(i) / float(fade);
}

float SampleBuffer::Peak() const {
  float peak = 0;
  for (const float s : samples_) peak = std::max(peak, std::abs(s));
  return peak;
}

void SampleBuffer::Normalise(float peak) {
  const float current = Peak();
  // An empty or silent buffer would otherwise divide by zero.
  if (current <= 0) return;
  const float gain = peak / current;
  for (float& s : samples_) s *= gain;
}

std::string SampleBuffer::ToWav() const {
  const uint32_t dataBytes = static_cast<uint32_t>(samples_.size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // The RIFF size leaves out its own first 8 bytes, so it is the 44-byte header less 8, plus the
  // samples.
  PutLittleEndian(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  PutLittleEndian(out, 16, 4);  // format chunk size
  PutLittleEndian(out, 1, 2);   // PCM
  PutLittleEndian(out, 1, 2);   // mono
  PutLittleEndian(out, kRate, 4);
  PutLittleEndian(out, kRate * 2, 4);  // bytes per second
  PutLittleEndian(out, 2, 2);          // bytes per frame
  PutLittleEndian(out, 16, 2);         // bits per sample
  out += "data";
  PutLittleEndian(out, dataBytes, 4);
  for (const float s : samples_) {
    // Scaling by 32767 keeps +1 within int16_t; -1 becomes -32767.
    const long value = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    PutLittleEndian(out, static_cast<uint32_t>(static_cast<int16_t>(value)), 2);
  }
  return out;
}

}  // namespace kt::soundgen
