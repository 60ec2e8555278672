/*
 * Runs the sound controller on a headless audio engine over a folder of silent clips with known
 * lengths, and checks fades, track order, switches and effects. Build writes the folder, opens the
 * engine on it, adds the controller and steps one frame, so music, if there is any, has started
 * when the test goes on. The tests move time on only through Frame, which also notes each track
 * start in played. A sound asked for between two frames can therefore be counted at once, before
 * it has had time to end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/flowchart/OperationRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/core/ContentReferences.h"
#include "game/core/PlayerData.h"
#include "game/core/Registrations.h"
#include "game/sound/AudioControl.h"
#include "game/sound/SFXControl.h"
#include "game/sound/SoundRegistration.h"
#include "tests/game/sound/SoundFolder.h"
#include "tests/support/LogCapture.h"

namespace kt {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A scene with the audio engine over a sound folder of known lengths and one sound controller.
class Sound : public ::testing::Test {
 protected:
  // The defaults suit tests that care neither for the shuffle nor for a missing effect. A test may
  // call this again to start over with a new folder, scene and controller.
  void Build(const std::vector<std::pair<std::string, double>>& music, std::uint32_t seed = 7,
             const std::vector<std::string>& effectsLeftOut = {}) {
    sounds = std::make_unique<test::SoundFolder>(music, effectsLeftOut);
    scene = std::make_unique<Scene>();
    audio = &scene->System<AudioEngine>();
    // The engine is opened on the folder before the controller is added, so the clips are there
    // for it to find.
    audio->Open({.headless = true, .soundFolder = sounds->Path()});
    control = &scene->Root().AddChild("Audio").AddComponent<AudioControl>(seed);
    scene->Start();
    Frame();  // play starts
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // A start is noted when the clip changes or when the position jumps back. The second sign is
  // needed for a track that follows itself, where the clip stays the same. With no clip an empty
  // name is noted.
  void Frame() {
    scene->Step(kFrame);
    const AudioClip* now = audio->Music().Clip();
    if (played.empty() || now != lastClip_ || audio->Music().Position() < lastPosition_) {
      played.push_back(now ? now->name : "");
    }
    lastClip_ = now;
    lastPosition_ = audio->Music().Position();
  }
  // Adding a half rounds to the nearest whole frame, so 0.1 seconds is 6 frames even if the
  // division comes out slightly below 6.
  void RunFor(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
  float Volume() const { return audio->Music().Volume(); }

  test::LogCapture log;
  std::unique_ptr<test::SoundFolder> sounds;
  std::unique_ptr<Scene> scene;
  AudioEngine* audio = nullptr;
  AudioControl* control = nullptr;
  // Each start of a track, by name, as seen after every frame.
  std::vector<std::string> played;

 private:
  const AudioClip* lastClip_ = nullptr;
  double lastPosition_ = 0;
};

std::vector<std::string> Names(const std::vector<const AudioClip*>& clips) {
  std::vector<std::string> names;
  for (const AudioClip* clip : clips) names.push_back(clip->name);
  return names;
}

const std::vector<std::pair<std::string, double>> kFiveTracks = {
    {"One", 1.0}, {"Two", 1.5}, {"Three", 2.0}, {"Four", 2.5}, {"Five", 3.0}};

TEST_F(Sound, ThePlaylistIsShuffledOnceAndPlaysInThatOrderOverAndOver) {
  Build(kFiveTracks);
  const std::vector<std::string> order = Names(control->MusicClips);
  // Compared as sets, because the shuffle may give any order but must neither drop a track nor
  // repeat one.
  ASSERT_EQ(std::set<std::string>(order.begin(), order.end()),
            (std::set<std::string>{"One", "Two", "Three", "Four", "Five"}));

  // Two full rounds take 20 seconds and ten starts; the extra half second reaches the eleventh,
  // which must be the first track again.
  RunFor(2 * 10.0 + 0.5);  // the five tracks last 10 s together
  ASSERT_GE(played.size(), 11u);
  for (size_t i = 0; i < 11; ++i) EXPECT_EQ(played[i], order[i % 5]) << "track " << i;
  // The list itself is unchanged after two rounds, so it was not shuffled again when it wrapped.
  EXPECT_EQ(Names(control->MusicClips), order);
}

TEST_F(Sound, TheOrderComesFromTheSeed) {
  std::set<std::vector<std::string>> orders;
  // Each seed is built twice and must give the same order both times.
  for (const std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    Build(kFiveTracks, seed);
    const auto first = Names(control->MusicClips);
    Build(kFiveTracks, seed);
    EXPECT_EQ(Names(control->MusicClips), first) << "seed " << seed;
    orders.insert(first);
  }
  // Two seeds may happen to give the same order, so it is enough that not all eight agree.
  EXPECT_GT(orders.size(), 1u);
}

TEST_F(Sound, ATrackFadesInOverItsFirstFifthAndOutOverItsLast) {
  const double length = 10;
  Build({{"Only", length}});
  EXPECT_FLOAT_EQ(control->currentMusicLength, 10.0f);
  // The volume climbs to 0.15 over a fifth of the track: 0.15 / 2 s = 0.075 a second.
  EXPECT_FLOAT_EQ(control->decreaseVolumeBy, 0.15f / (0.2f * 10.0f));

  // Volume moves in steps of one frame, so an expected value may be off by up to two and a half
  // steps, about 0.003 here.
  const float rate = control->decreaseVolumeBy, slack = 2.5f * rate * kFrame;
  struct Case {
    double at;  // fraction of the track
    float volume;
  };
  // At 0.05 the track is 0.5 s in, giving 0.5 * 0.075 = 0.0375. At 0.85 there are 1.5 s left,
  // giving 1.5 * 0.075 = 0.1125. Between 0.2 and 0.8 the volume stays at the top.
  const Case cases[] = {{0.05, 0.0375f}, {0.1, 0.075f},   {0.19, 0.1425f}, {0.25, 0.15f},  {0.5, 0.15f},
                        {0.8, 0.15f},    {0.85, 0.1125f}, {0.9, 0.075f},   {0.99, 0.0075f}};
  double now = 0;
  for (const Case& c : cases) {
    // Only the time since the previous case is run, so the cases must stay in rising order.
    RunFor(c.at * length - now);
    now = c.at * length;
    EXPECT_NEAR(Volume(), c.volume, slack) << "at " << c.at;
    EXPECT_LE(Volume(), AudioControl::maxVolume);
  }
}

TEST_F(Sound, ASingleTrackIsPlayedAgainWithAFreshFadeIn) {
  Build({{"Only", 2.0}});
  RunFor(1.95);
  // A 2 s track fades over its last 0.4 s, that is by 0.375 a second; with 0.05 s left the volume
  // is about 0.019.
  EXPECT_LT(Volume(), 0.03f);
  EXPECT_EQ(played, (std::vector<std::string>{"Only"}));
  RunFor(0.1);
  // The clip is the same one, so the second entry comes from the position jumping back to the
  // start.
  EXPECT_EQ(played, (std::vector<std::string>{"Only", "Only"}));
  EXPECT_EQ(control->currentMusicIndex, 0);
  EXPECT_LT(Volume(), 0.03f);
  RunFor(0.4);
  EXPECT_NEAR(Volume(), 0.15f, 0.01f);  // the top again after a fifth
}

TEST_F(Sound, MusicSwitchedOffFreezesTheFadeAndThePlaylist) {
  Build({{"A", 4.0}, {"B", 4.0}});
  // The fade-in of a 4 s track lasts 0.8 s, so 0.4 s in the volume is about 0.075, between the two
  // bounds below.
  RunFor(0.4);  // halfway up the fade-in
  const float volume = Volume();
  const int index = control->currentMusicIndex;
  ASSERT_GT(volume, 0.05f);
  ASSERT_LT(volume, 0.1f);

  control->ControlMusicVolume();
  EXPECT_FALSE(control->isMusicOn);
  EXPECT_FALSE(audio->Music().Enabled());
  // Read after the switch, so it is the value that must still stand ten seconds later.
  const float frozenTime = control->currentMusicTime;
  RunFor(10);  // longer than both tracks
  EXPECT_FLOAT_EQ(Volume(), volume);
  EXPECT_EQ(control->currentMusicIndex, index);
  EXPECT_FLOAT_EQ(control->currentMusicTime, frozenTime);
  EXPECT_FALSE(audio->Music().IsPlaying());

  // The cut-off track counts as ended, so music comes back with the next one, fading in.
  control->ControlMusicVolume();
  EXPECT_TRUE(control->isMusicOn);
  EXPECT_TRUE(audio->Music().Enabled());
  Frames(2);
  // With two tracks, 1 - index is the other one, whichever was playing.
  EXPECT_EQ(control->currentMusicIndex, 1 - index);
  EXPECT_TRUE(audio->Music().IsPlaying());
  EXPECT_LT(Volume(), 0.01f);
}

TEST_F(Sound, TheEffectsSwitchFlipsBothEffectChannels) {
  Build({{"A", 4.0}});
  // Follows the channel from the start, so a pause screen opened first is not mute.
  EXPECT_TRUE(control->IsSFXOn());

  control->ControlSFXVolume();
  EXPECT_FALSE(control->IsSFXOn());
  EXPECT_FALSE(audio->Effects().Enabled());
  EXPECT_FALSE(audio->Timer().Enabled());
  EXPECT_TRUE(audio->Music().Enabled());
  // Asked for while switched off, these must be dropped, not kept for later.
  control->PlaySFXClip(AudioEnum::starGain);
  control->PlayTimerSFXClip(AudioEnum::timer);
  EXPECT_EQ(audio->Effects().SoundingCount(), 0);
  EXPECT_FALSE(audio->Timer().IsPlaying());

  control->ControlSFXVolume();
  EXPECT_TRUE(control->IsSFXOn());
  EXPECT_TRUE(audio->Effects().Enabled());
  EXPECT_TRUE(audio->Timer().Enabled());
  control->PlaySFXClip(AudioEnum::starGain);
  // Exactly one sounds: the new request, without the one made while the switch was off.
  EXPECT_EQ(audio->Effects().SoundingCount(), 1);
}

TEST_F(Sound, EffectsOverlapWhileTheTimerChannelPlaysOneAtATime) {
  Build({{"A", 4.0}});
  control->PlaySFXClip(AudioEnum::correctAnswer);
  control->PlaySFXClip(AudioEnum::correctAnswer);
  // Even the same clip overlaps itself; the second call does not restart the first.
  EXPECT_EQ(audio->Effects().SoundingCount(), 2);

  control->PlayTimerSFXClip(AudioEnum::timer);
  // Six frames use up 0.1 s of the half-second ticking and leave 0.4 s. If the next clip took over
  // that position it would be over by the check at 0.45 s.
  Frames(6);
  control->PlayTimerSFXClip(AudioEnum::EndPanel);
  EXPECT_EQ(audio->Timer().Clip()->name, "EndPanel");
  EXPECT_TRUE(audio->Timer().IsPlaying());
  // The end clip plays from its start: half a second, not what was left of the ticking.
  RunFor(0.45);
  EXPECT_TRUE(audio->Timer().IsPlaying());
  // This makes 0.55 s in all, just past the clip's half second.
  RunFor(0.1);
  EXPECT_FALSE(audio->Timer().IsPlaying());
}

TEST_F(Sound, EveryEffectIsFoundByItsName) {
  Build({{"A", 4.0}});
  // The loop below uses each enum value as an index, so the list must first be known to have one
  // place per member.
  ASSERT_EQ(control->SFXclips.size(), EnumTraits<AudioEnum>::entries.size());
  for (const auto& entry : EnumTraits<AudioEnum>::entries) {
    ASSERT_NE(control->SFXclips[static_cast<size_t>(entry.value)], nullptr) << entry.name;
    EXPECT_EQ(control->SFXclips[static_cast<size_t>(entry.value)]->name, entry.name);
  }
}

TEST_F(Sound, AnEffectWithoutAClipIsLoggedAndPlaysNothing) {
  // One effect is missing from the folder; the numbers 99 and -1 below belong to no member at all
  // and must be turned away without reading outside the clip list.
  Build({{"A", 4.0}}, 7, {"blender"});
  // Drops whatever starting up has logged, so the warnings found below come from the play calls.
  log.Clear();
  for (const AudioEnum missing :
       {AudioEnum::blender, static_cast<AudioEnum>(99), static_cast<AudioEnum>(-1)}) {
    control->PlaySFXClip(missing);
    control->PlayTimerSFXClip(missing);
  }
  EXPECT_EQ(audio->Effects().SoundingCount(), 0);
  EXPECT_FALSE(audio->Timer().IsPlaying());
  // The warning gives the number, not the name: 10 is blender.
  EXPECT_TRUE(log.Has(LogLevel::Warning, "AudioEnum 10"));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "AudioEnum 99"));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "AudioEnum -1"));
  control->PlaySFXClip(AudioEnum::buy);  // the others still play
  EXPECT_EQ(audio->Effects().SoundingCount(), 1);
}

TEST_F(Sound, WithoutMusicTheTownPlaysOnInSilence) {
  Build({});
  RunFor(1);
  // An index of -1 stands for no track, and neither passing time nor switching music off and on
  // may change it.
  EXPECT_EQ(control->currentMusicIndex, -1);
  EXPECT_FALSE(audio->Music().IsPlaying());
  control->ControlMusicVolume();
  control->ControlMusicVolume();
  RunFor(1);
  EXPECT_EQ(control->currentMusicIndex, -1);
}

TEST_F(Sound, EveryEffectTheCodeNamesMustBeInTheSoundFolderAtStartUp) {
  for (const bool complete : {true, false}) {
    // The second round leaves out the timer clip, the only difference between the two.
    Build({{"a", 1.0}}, 7, complete ? std::vector<std::string>{} : std::vector<std::string>{"timer"});
    LayoutLoader layouts;
    OperationRegistry operations;
    ContentReferences references;
    PlayerData record;
    Registrations registrations{layouts, operations, references, record};
    // Registering only records which sounds are needed; the problems come out when Check is
    // called.
    RegisterSound(registrations, audio->Sounds());
    const auto problems = references.Check();
    if (complete) {
      // The message after << is evaluated only when the check fails, so front() is not called on
      // an empty list.
      EXPECT_TRUE(problems.empty()) << problems.front();
    } else {
      EXPECT_EQ(problems,
                (std::vector<std::string>{"the effect list (AudioEnum): there is no sound \"timer\""}));
    }
  }
}

TEST_F(Sound, ASecondControllerGivesWay) {
  Build({{"A", 4.0}});
  GameObject& second = scene->Root().AddChild("Audio2");
  second.AddComponent<AudioControl>(1u);
  // One frame is enough for the second controller to be removed along with its object.
  Frames(1);
  EXPECT_EQ(AudioControl::Instance, control);
  EXPECT_EQ(scene->Find("Audio2"), nullptr);
  // A single start shows that the second controller did not set the music going again.
  EXPECT_EQ(played, (std::vector<std::string>{"A"}));
}

TEST_F(Sound, AClickSoundPlaysWhenItsButtonIsTapped) {
  Build({{"A", 4.0}});
  GameObject& button = scene->Root().AddChild("Shop");
  button.Transform().Place({0, 0}, {100, 100}, {200, 120});
  button.AddComponent<Button>();
  // The sound control sits on the same object as the button whose taps it answers.
  button.AddComponent<SFXControl>(AudioEnum::buy);
  scene->Root().AddChild("Plain").AddComponent<SFXControl>(AudioEnum::exit);  // no button: nothing
  Frames(1);

  InputSystem& input = scene->System<InputSystem>();
  input.PointerDown({150, 150});
  input.PointerUp({150, 150});
  EXPECT_EQ(audio->Effects().SoundingCount(), 1);
  input.PointerDown({150, 150});
  input.PointerUp({150, 150});
  // No frame runs between the two taps, so the first sound has not ended and the count rises to 2.
  EXPECT_EQ(audio->Effects().SoundingCount(), 2);
  input.PointerDown({1000, 900});  // beside it
  input.PointerUp({1000, 900});
  // A tap that misses the button adds nothing, and the control without a button has stayed silent
  // throughout.
  EXPECT_EQ(audio->Effects().SoundingCount(), 2);
}

}  // namespace
}  // namespace kt
