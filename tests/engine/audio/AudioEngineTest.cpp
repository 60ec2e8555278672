/*
 * Checks the audio engine with no device, where sound time moves only as far as the test steps it.
 * The fixture opens a headless engine on the real sound folder, and its tests set a clip, play it,
 * run some frames and look at the channel's position or sounding state. One test steps a whole
 * scene instead, to show that the scene carries its audio system along. The sound folder tests
 * write their own index and clips to a temporary folder and compare what the engine lists, plays
 * and logs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/Scene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace kt {
namespace {

// A float, while Run adds it up in a double, so the checks on time allow a few frames of slack
// instead of exact values.
constexpr float kFrame = 1.0f / 60.0f;

class SilentAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    audio.Open({.headless = true, .soundFolder = KT_SOUND_DIR});
    // A failed ASSERT in SetUp keeps the test body from running, so the tests can take Track(0)
    // and Track(1) for granted.
    ASSERT_FALSE(audio.HasDevice());
    ASSERT_GE(audio.Sounds().Music().size(), 2u);
    // Drops what opening logged, so that a later warning count starts from zero.
    log.Clear();
  }
  // Steps whole frames until the asked time is reached, so it may overshoot by up to a frame.
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) audio.Update(kFrame);
  }
  const AudioClip* Track(size_t i) const { return audio.Sounds().Music().at(i); }

  // Declared before the engine, so the capture is built first and destroyed last, and covers the
  // engine's whole life.
  test::LogCapture log;
  AudioEngine audio;
};

TEST_F(SilentAudio, MusicPositionFollowsTheFrameTimeAndReachesTheLengthAtTheEnd) {
  MusicChannel& music = audio.Music();
  music.SetClip(Track(0));
  EXPECT_DOUBLE_EQ(music.Length(), Track(0)->length);
  EXPECT_GT(music.Length(), 20.0);
  music.Play();

  Run(1.0);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_NEAR(music.Position(), 1.0, 2 * kFrame);

  // Aims three frames short of the end. Each of the two runs may overshoot by a frame, which still
  // leaves about one frame to play.
  Run(music.Length() - 1.0 - 3 * kFrame);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_LT(music.Position(), music.Length());

  // Three frames to the end plus two beyond it. Position then stays at or past the length instead
  // of going back to 0, which is how a finished track differs from a stopped one.
  Run(5 * kFrame);
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_GE(music.Position(), music.Length());

  music.Stop();
  EXPECT_EQ(music.Position(), 0);
  music.Play();
  Run(0.5);
  EXPECT_NEAR(music.Position(), 0.5, 2 * kFrame);
}

// The way a playlist drives the channel: the next track starts once the position reaches the
// length. It must move on through the scene's own frame loop, with nothing else stepping audio.
class Playlist : public Component {
 public:
  std::vector<const AudioClip*> tracks;
  std::vector<size_t> played;

 protected:
  void OnFirstFrame() override { Next(); }
  void OnUpdate(float) override {
    MusicChannel& music = GetScene()->System<AudioEngine>().Music();
    // Tests the position, not IsPlaying, so a track cut off by disabling the channel moves the
    // list on as well, while a stopped one, back at 0, does not.
    if (music.Position() >= music.Length()) Next();
  }

 private:
  void Next() {
    // Starting from -1, the first call gives 0; two tracks then go 0, 1, 0. The list must be
    // filled before the first frame, since an empty one would make this a remainder by zero.
    index_ = (index_ + 1) % static_cast<int>(tracks.size());
    played.push_back(static_cast<size_t>(index_));
    MusicChannel& music = GetScene()->System<AudioEngine>().Music();
    music.SetClip(tracks[static_cast<size_t>(index_)]);
    music.Play();
  }
  int index_ = -1;
};

TEST(SceneAudio, APlaylistMovesOnWhenEachTrackEnds) {
  Scene scene;
  AudioEngine& audio = scene.System<AudioEngine>();
  audio.Open({.headless = true, .soundFolder = KT_SOUND_DIR});
  // The component only gets its tracks on the next line, which is early enough because Next first
  // runs from OnFirstFrame, after Start.
  Playlist& playlist = scene.Root().AddChild("Music").AddComponent<Playlist>();
  playlist.tracks = {audio.Sounds().Music().at(0), audio.Sounds().Music().at(1)};
  scene.Start();

  const double first = playlist.tracks[0]->length, second = playlist.tracks[1]->length;
  auto runFor = [&](double seconds) {
    for (double t = 0; t < seconds; t += Scene::kFixedStep) scene.Step(Scene::kFixedStep);
  };
  // Stops half a second before the first track ends. The next second crosses that end and leaves
  // the second track about half a second in, so running for its full length then wraps round to
  // track 0.
  runFor(first - 0.5);
  EXPECT_EQ(playlist.played, (std::vector<size_t>{0}));
  runFor(1.0);
  EXPECT_EQ(playlist.played, (std::vector<size_t>{0, 1}));
  EXPECT_LT(audio.Music().Position(), 1.0);
  runFor(second);
  EXPECT_EQ(playlist.played, (std::vector<size_t>{0, 1, 0}));
}

TEST_F(SilentAudio, TheTimerLoopsOrEndsByItsFlag) {
  const AudioClip* tick = audio.Clip("timer");
  ASSERT_TRUE(tick && tick->Playable());
  for (const bool loop : {true, false}) {
    SCOPED_TRACE(loop ? "looping" : "once");
    TimerChannel& timer = audio.Timer();
    timer.SetClip(tick);
    timer.SetLoop(loop);
    timer.Play();
    Run(tick->length - 3 * kFrame);
    EXPECT_TRUE(timer.IsPlaying());
    // Brings the total to about two and a half clip lengths. A looping timer is then in the middle
    // of a pass, and a single play is long over.
    Run(tick->length * 1.5);
    EXPECT_EQ(timer.IsPlaying(), loop);
    timer.Stop();
    EXPECT_FALSE(timer.IsPlaying());
  }
}

TEST_F(SilentAudio, ATimerPlayCutsOffTheClipBeforeWhileEffectsOverlap) {
  const AudioClip* longer = audio.Clip("EndPanel");
  const AudioClip* shorter = audio.Clip("buy");
  // The margin gives the later checks their meaning. After 0.1 s and then the shorter length plus
  // 0.1 s, the longer clip would be 0.2 s past the shorter length, with at least 0.3 s left. A
  // silent timer therefore shows that it was cut, and an effect count of 1 that it was not.
  ASSERT_GT(longer->length, shorter->length + 0.5);

  audio.Timer().SetClip(longer);
  audio.Timer().Play();
  Run(0.1);
  audio.Timer().SetClip(shorter);
  audio.Timer().Play();
  Run(shorter->length + 0.1);
  EXPECT_FALSE(audio.Timer().IsPlaying()) << "the longer clip went on under the new one";

  audio.Effects().Play(longer);
  Run(0.1);
  audio.Effects().Play(shorter);
  EXPECT_EQ(audio.Effects().SoundingCount(), 2);
  Run(shorter->length + 0.1);
  EXPECT_EQ(audio.Effects().SoundingCount(), 1);
  Run(longer->length);
  EXPECT_EQ(audio.Effects().SoundingCount(), 0);
  EXPECT_FALSE(audio.Timer().IsPlaying());
}

// Lets one script run over three channels. They share SetEnabled and Stop through AudioChannel,
// but differ in how a sound is started and how sounding is told, so those steps are passed in as
// functions.
struct ChannelCase {
  const char* name;
  std::function<AudioChannel&(AudioEngine&)> channel;
  std::function<void(AudioEngine&)> play;
  std::function<bool(AudioEngine&)> sounding;
};

TEST_F(SilentAudio, ADisabledChannelIsSilentUntilEnabledAndPlayedAgain) {
  const std::vector<ChannelCase> cases = {
      {"music", [](AudioEngine& a) -> AudioChannel& { return a.Music(); },
       [](AudioEngine& a) {
         a.Music().SetClip(a.Sounds().Music().at(0));
         a.Music().Play();
       },
       [](AudioEngine& a) { return a.Music().IsPlaying(); }},
      {"effects", [](AudioEngine& a) -> AudioChannel& { return a.Effects(); },
       [](AudioEngine& a) { a.PlayEffect("NewDay"); },
       [](AudioEngine& a) { return a.Effects().SoundingCount() > 0; }},
      {"timer", [](AudioEngine& a) -> AudioChannel& { return a.Timer(); },
       [](AudioEngine& a) {
         a.Timer().SetClip(a.Clip("timer"));
         a.Timer().SetLoop(true);
         a.Timer().Play();
       },
       [](AudioEngine& a) { return a.Timer().IsPlaying(); }},
  };
  for (const ChannelCase& c : cases) {
    SCOPED_TRACE(c.name);
    AudioChannel& channel = c.channel(audio);
    c.play(audio);
    ASSERT_TRUE(c.sounding(audio));

    channel.SetEnabled(false);
    EXPECT_FALSE(c.sounding(audio));
    // A play on a disabled channel is dropped, not kept for later: enabling the channel below
    // brings nothing back until play is called again.
    c.play(audio);
    Run(0.2);
    EXPECT_FALSE(c.sounding(audio));

    channel.SetEnabled(true);
    EXPECT_FALSE(c.sounding(audio));
    c.play(audio);
    EXPECT_TRUE(c.sounding(audio));
    channel.Stop();
  }
  // Being disabled is a normal state, so the dropped plays must not be logged as warnings.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(SilentAudio, MusicCutOffByDisablingCountsAsFinishedAndKeepsItsVolume) {
  MusicChannel& music = audio.Music();
  music.SetClip(Track(0));
  music.Play();
  music.SetVolume(0.07f);
  // Two seconds is far from the end of this track, which the first test shows to be over 20 s
  // long. The position can only reach the length below because of the disabling.
  Run(2.0);

  music.SetEnabled(false);
  EXPECT_GE(music.Position(), music.Length());
  EXPECT_FLOAT_EQ(music.Volume(), 0.07f);

  // Played while disabled, a track ends at once, so a playlist is never left waiting on silence.
  music.SetClip(Track(1));
  music.Play();
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_GE(music.Position(), music.Length());
}

TEST_F(SilentAudio, VolumesStayWithinZeroAndOne) {
  // Pairs of asked and kept volume: -0.01 is raised to 0, 1.7 is lowered to 1, and both limits are
  // themselves allowed.
  const std::vector<std::pair<float, float>> cases = {{0.15f, 0.15f}, {-0.01f, 0}, {1.7f, 1}, {0, 0}, {1, 1}};
  for (const auto& [asked, kept] : cases) {
    audio.Music().SetVolume(asked);
    EXPECT_FLOAT_EQ(audio.Music().Volume(), kept) << asked;
  }
}

TEST_F(SilentAudio, UnknownNamesAndClipsOfTheWrongKindWarnAndPlayNothing) {
  audio.PlayEffect("thunder");
  EXPECT_TRUE(log.Has(LogLevel::Warning, "unknown sound 'thunder'"));
  EXPECT_EQ(audio.Effects().SoundingCount(), 0);

  audio.Timer().SetClip(audio.Clip(""));
  audio.Timer().Play();
  EXPECT_FALSE(audio.Timer().IsPlaying());

  // Cleared so that the next match can only come from handing a track to the effects channel.
  log.Clear();
  audio.Effects().Play(Track(0));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "is a music track, not an effect"));
  EXPECT_EQ(audio.Effects().SoundingCount(), 0);

  audio.Music().SetClip(audio.Clip("bin"));
  audio.Music().Play();
  EXPECT_TRUE(log.Has(LogLevel::Warning, "is an effect, not a music track"));
  EXPECT_FALSE(audio.Music().IsPlaying());
}

TEST_F(SilentAudio, ReopeningKeepsTheClipsHandedOut) {
  const AudioClip* bin = audio.Clip("bin");
  // Copied before reopening, because bin points at the engine's own clip and would show any change
  // on both sides of the comparison.
  const double length = bin->length;
  audio.Music().SetVolume(0.3f);
  audio.Open({.headless = true, .soundFolder = KT_SOUND_DIR});
  EXPECT_EQ(audio.Clip("bin"), bin);
  EXPECT_DOUBLE_EQ(bin->length, length);
  EXPECT_FLOAT_EQ(audio.Music().Volume(), 0.3f);
  audio.Effects().Play(bin);
  EXPECT_EQ(audio.Effects().SoundingCount(), 1);

  // The track playing goes on from its start; a stopped one stays stopped.
  const std::vector<const AudioClip*> music = audio.Sounds().Music();
  ASSERT_FALSE(music.empty());
  audio.Music().SetClip(music.front());
  audio.Music().Play();
  // Moves the position to 1 s, so the 0 found after reopening proves a restart.
  audio.Update(1);
  audio.Open({.headless = true, .soundFolder = KT_SOUND_DIR});
  EXPECT_TRUE(audio.Music().IsPlaying());
  EXPECT_EQ(audio.Music().Clip(), music.front());
  EXPECT_DOUBLE_EQ(audio.Music().Position(), 0);
  audio.Music().Stop();
  audio.Open({.headless = true, .soundFolder = KT_SOUND_DIR});
  EXPECT_FALSE(audio.Music().IsPlaying());

  audio.Open({.headless = true, .soundFolder = ""});
  // The pointer stays valid even when the clip loses its sound; Play on it then adds nothing.
  EXPECT_FALSE(bin->Playable());
  audio.Effects().Play(bin);
  EXPECT_EQ(audio.Effects().SoundingCount(), 0);
}

// A sound folder with one good clip, one broken, one missing and names that must be refused.
TEST(SoundFolder, BadClipsAndBadIndexEntriesAreReportedAndNeverPlayed) {
  test::TempFolder folder;
  const auto good = FileSystem::ReadAll(FileSystem::Join(KT_SOUND_DIR, "bin.wav"));
  ASSERT_TRUE(good);
  ASSERT_TRUE(FileSystem::WriteAtomic(folder.File("good.wav"), *good));
  // The length is given because the text holds zero bytes. Without it the string would end after
  // five bytes, at the first zero, instead of 16.
  ASSERT_TRUE(FileSystem::WriteAtomic(folder.File("broken.wav"), std::string("RIFF\x10\0\0\0WAVEjunk", 16)));
  // Thirty bytes end before the samples of a WAV file can begin.
  ASSERT_TRUE(FileSystem::WriteAtomic(folder.File("truncated.wav"), good->substr(0, 30)));
  ASSERT_TRUE(FileSystem::WriteAtomic(
      folder.File("index.json"),
      R"({"effects": ["good", "broken", "missing", "truncated", "../bin", 7, "good"], "music": "x"})"));

  test::LogCapture log;
  AudioEngine audio;
  audio.Open({.headless = true, .soundFolder = folder.Path()});

  std::vector<std::string> listed;
  for (const AudioClip* clip : audio.Sounds().Effects()) listed.push_back(clip->name);
  // A well-formed name is listed in index order even if its file is bad. Only the path, the number
  // and the repeat are left out.
  EXPECT_EQ(listed, (std::vector<std::string>{"good", "broken", "missing", "truncated"}));
  EXPECT_TRUE(audio.Clip("good")->Playable());
  for (const char* name : {"broken", "missing", "truncated"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(log.Has(LogLevel::Warning, std::string(name) + ".wav"));
    EXPECT_FALSE(audio.Clip(name)->Playable());
  }
  EXPECT_TRUE(log.Has(LogLevel::Warning, "invalid sound name \"../bin\""));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "invalid sound name 7"));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "listed twice"));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "\"music\" is not a list"));
  EXPECT_TRUE(audio.Sounds().Music().empty());

  // Loading already warned about broken.wav, so the log is emptied to see the warning from playing
  // it.
  log.Clear();
  audio.PlayEffect("broken");
  EXPECT_TRUE(log.Has(LogLevel::Warning, "sound 'broken' has no playable clip"));
  audio.PlayEffect("good");
  EXPECT_EQ(audio.Effects().SoundingCount(), 1);
}

TEST(SoundFolder, AMissingOrUnreadableIndexLeavesEverySoundSilent) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {nullptr, "no sound index"}, {"{\"effects\": [", "not a JSON object"}, {"[1, 2]", "not a JSON object"}};
  for (const auto& [index, warning] : cases) {
    SCOPED_TRACE(warning);
    test::TempFolder folder;
    // The null case writes no index at all, which is different from one that fails to parse.
    if (index) {
      ASSERT_TRUE(FileSystem::WriteAtomic(folder.File("index.json"), index));
    }
    // A new capture per case, so one case's warning cannot satisfy the next.
    test::LogCapture log;
    AudioEngine audio;
    audio.Open({.headless = true, .soundFolder = folder.Path()});
    EXPECT_TRUE(log.Has(LogLevel::Warning, warning));
    EXPECT_TRUE(audio.Sounds().Effects().empty());
    audio.PlayEffect("bin");
    EXPECT_EQ(audio.Effects().SoundingCount(), 0);
  }
}

}  // namespace
}  // namespace kt
