/*
 * Runs the audio engine through SDL2_mixer and compares it with the rules the silent backend
 * keeps: clip lengths, separate timer and effects, and cut music counting as finished. Playback
 * goes on in real time here, so the tests look at the state right after a call instead of stepping
 * frames. The last two tests cover an engine that gets no device, because another engine holds it
 * or because the driver cannot be opened.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "tests/support/LogCapture.h"

namespace kt {
namespace {

// SDL's dummy driver is a device that takes the mixed sound in real time and throws it away, so
// the SDL2_mixer backend runs for real on a machine without sound hardware.
class MixerAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The driver variable has to be set before this call, since SDL reads it when audio starts.
    audio.Open({.headless = false, .soundFolder = KT_SOUND_DIR});
    // A skip in SetUp also skips the test body, so the tests may rely on having a device.
    if (!audio.HasDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    log.Clear();
  }

  test::LogCapture log;
  AudioEngine audio;
};

TEST_F(MixerAudio, ClipsHaveTheLengthsTheSilentBackendReads) {
  AudioEngine silent;
  silent.Open({.headless = true, .soundFolder = KT_SOUND_DIR});
  // Sizes are compared first, because the loop below only visits the silent engine's clips and
  // would miss extra ones here.
  ASSERT_EQ(audio.Sounds().Effects().size(), silent.Sounds().Effects().size());
  ASSERT_EQ(audio.Sounds().Music().size(), silent.Sounds().Music().size());
  for (const auto* list : {&silent.Sounds().Effects(), &silent.Sounds().Music()}) {
    for (const AudioClip* expected : *list) {
      SCOPED_TRACE(expected->name);
      const AudioClip* clip = audio.Clip(expected->name);
      ASSERT_TRUE(clip->Playable());
      EXPECT_NEAR(clip->length, expected->length, 0.01);
    }
  }
}

TEST_F(MixerAudio, EffectsOverlapTheTimerReplacesAndDisablingSilences) {
  audio.PlayEffect("EndPanel");
  audio.PlayEffect("NewDay");
  EXPECT_EQ(audio.Effects().SoundingCount(), 2);

  audio.Timer().SetClip(audio.Clip("timer"));
  audio.Timer().SetLoop(true);
  audio.Timer().Play();
  // The timer now plays the same clip as one of the effects, so an unchanged count of 2 shows that
  // the channels are told apart by more than the clip.
  audio.Timer().SetClip(audio.Clip("EndPanel"));
  audio.Timer().Play();
  EXPECT_TRUE(audio.Timer().IsPlaying());
  EXPECT_EQ(audio.Effects().SoundingCount(), 2) << "the timer's clip counted as an effect";

  audio.Effects().SetEnabled(false);
  audio.Timer().SetEnabled(false);
  EXPECT_EQ(audio.Effects().SoundingCount(), 0);
  EXPECT_FALSE(audio.Timer().IsPlaying());
  audio.PlayEffect("bin");
  EXPECT_EQ(audio.Effects().SoundingCount(), 0);
}

TEST_F(MixerAudio, ManyEffectsAtOnceLetTheOldestGo) {
  for (int i = 0; i < 40; ++i) audio.PlayEffect("EndPanel");
  // Only a lower bound, so the limit on simultaneous effects can change without breaking the test.
  // Going past it must not warn.
  EXPECT_GT(audio.Effects().SoundingCount(), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(MixerAudio, MusicPlaysFromTheStartAndCountsAsFinishedWhenCut) {
  MusicChannel& music = audio.Music();
  music.SetClip(audio.Sounds().Music().at(0));
  music.SetVolume(0.15f);
  music.Play();
  EXPECT_TRUE(music.IsPlaying());
  // The mixer may already have moved on since Play, so a range is checked, not exactly 0.
  EXPECT_GE(music.Position(), 0);
  EXPECT_LT(music.Position(), 1.0);

  music.SetEnabled(false);
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_GE(music.Position(), music.Length());
}

TEST_F(MixerAudio, ASecondEngineDoesNotTakeTheDeviceAway) {
  AudioEngine second;
  second.Open({.headless = false, .soundFolder = KT_SOUND_DIR});
  EXPECT_FALSE(second.HasDevice());
  EXPECT_TRUE(log.Has(LogLevel::Information, "already in use"));
  audio.PlayEffect("bin");
  EXPECT_EQ(audio.Effects().SoundingCount(), 1);
}

TEST(AudioDevice, WithoutADeviceTheEnginePlaysSilentlyAndSaysSo) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // The bad driver name stays set for the whole process, but MixerAudio's SetUp overwrites it, so
  // test order does not matter.
  test::LogCapture log;
  AudioEngine audio;
  audio.Open({.headless = false, .soundFolder = KT_SOUND_DIR});
  EXPECT_FALSE(audio.HasDevice());
  EXPECT_TRUE(log.Has(LogLevel::Information, "no audio device"));
  // A machine without sound is an expected case, reported as information only.
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);

  audio.PlayEffect("bin");
  EXPECT_EQ(audio.Effects().SoundingCount(), 1);
}

}  // namespace
}  // namespace kt
