// The stars' and the HUD's share of a town frame, from the shipped layouts: an idle frame with
// the clock ticking the dial, the tint and the street lights; one star award refreshing the three
// rows with its pops; and a whole cash-in, from the fifth financial star to the last flying star
// reaching the coin counter.
//
//   <build>/bench/progress/progress_bench
#include <benchmark/benchmark.h>

#include <string>

#include "engine/audio/SoundLibrary.h"
#include "engine/flowchart/OperationRegistry.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/ContentReferences.h"
#include "game/core/PlayerData.h"
#include "game/core/Registrations.h"
#include "game/daycycle/TimeManager.h"
#include "game/journal/ActivityData.h"
#include "game/journal/JournalRegistration.h"
#include "game/language/LanguageRegistration.h"
#include "game/progress/ProgressRegistration.h"
#include "game/progress/StarsManager.h"
#include "game/sound/SoundRegistration.h"

namespace kt {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct ProgressScene {
  ProgressScene() {
    Log::SetMinimumLevel(LogLevel::Error);
    LayoutLoader loader;
    OperationRegistry operations;
    ContentReferences references;
    SoundLibrary sounds;
    Registrations registrations{loader, operations, references, record, 1u};
    RegisterProgress(registrations);
    RegisterLanguage(registrations);
    RegisterJournal(registrations, journal);
    RegisterSound(registrations, sounds);
    scene.Root().AddChild("TimeManager").AddComponent<TimeManager>().playerData = &record;
    // The tint and the street lights the HUD colours belong to the map's night layer.
    GameObject& city = scene.Root().AddChild("City");
    city.Transform().Stretch();
    loader.LoadFile(std::string(KT_CONTENT_DIR) + "/layouts/night.json", city);
    loader.LoadFile(std::string(KT_CONTENT_DIR) + "/layouts/hud.json", scene.Root());
    loader.LoadFile(std::string(KT_CONTENT_DIR) + "/layouts/stars.json", scene.Root());
    scene.Start();
    stars = StarsManager::Instance;
    stars->playerData = &record;  // no game manager: the record is never saved
    for (int frame = 0; frame < 240; ++frame) scene.Step(kFrame);
  }
  PlayerData record;
  ActivityData journal;
  Scene scene;
  StarsManager* stars = nullptr;
};

void IdleFrame(benchmark::State& state) {
  ProgressScene town;
  for (auto _ : state) town.scene.Step(kFrame);
}
BENCHMARK(IdleFrame);

void StarAward(benchmark::State& state) {
  ProgressScene town;
  float amount = 0.5f;
  for (auto _ : state) {
    town.stars->UpdateStars(StarType::joy, amount, false, false);
    amount = -amount;  // keeps the row moving without reaching its ends
    town.scene.Step(kFrame);
  }
}
BENCHMARK(StarAward);

void WholeCashIn(benchmark::State& state) {
  ProgressScene town;
  for (auto _ : state) {
    town.stars->UpdateStars(StarType::Finantial, 5, false, false);
    for (int frame = 0; frame < 300; ++frame) town.scene.Step(kFrame);
  }
  state.counters["coins"] = static_cast<double>(town.record.CurrentCoins());
}
BENCHMARK(WholeCashIn)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kt

BENCHMARK_MAIN();
