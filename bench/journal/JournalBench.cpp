// The journal screen with 5,000 entries: opening it (rows for the viewport only), scrolling it a
// row at a time, and, for scale, what building every row at once would cost. Also the save of
// such a journal, which follows every frame that writes to it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/SoundLibrary.h"
#include "engine/flowchart/OperationRegistry.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Platform.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Scene.h"
#include "game/core/ContentReferences.h"
#include "game/core/PlayerData.h"
#include "game/core/Registrations.h"
#include "game/daycycle/DaycycleRegistration.h"
#include "game/daycycle/TimeManager.h"
#include "game/journal/ActivityData.h"
#include "game/journal/ActivityLog.h"
#include "game/journal/ActivityRowWindow.h"
#include "game/journal/JournalRegistration.h"
#include "game/language/LanguageController.h"
#include "game/language/LanguageRegistration.h"
#include "game/sound/SoundRegistration.h"

namespace kt {
namespace {

constexpr int kEntries = 5000;
constexpr float kFrame = 1.0f / 60.0f;

// KT_SOURCE_DIR overrides the tree the benchmark was built from.
std::string Content() {
  const char* source = std::getenv("KT_SOURCE_DIR");
  return source ? std::string(source) + "/content" : std::string(KT_CONTENT_DIR);
}

// A data folder of its own for the journal's file.
class DataFolder {
 public:
  DataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kindtown-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
    platform_ = Platform(PlatformOverrides{.dataFolder = path_, .language = "en"});
    Platform::SetCurrent(&platform_);
  }
  ~DataFolder() {
    Platform::SetCurrent(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

 private:
  std::string path_;
  Platform platform_;
};

// The shipped journal screen over a scene, its journal holding kEntries entries written as play
// writes them: a purchase is a joy line, a community line and the text.
struct Journal {
  explicit Journal(bool arabic) {
    record.isArabic = arabic;
    LayoutLoader loader;
    OperationRegistry operations;
    ContentReferences references;
    SoundLibrary sounds;
    Registrations registrations{loader, operations, references, record, 1};
    RegisterLanguage(registrations);
    RegisterJournal(registrations, data);
    RegisterSound(registrations, sounds);
    RegisterDaycycle(registrations);
    scene.Root().AddChild("Clock").AddComponent<TimeManager>().playerData = &record;
    scene.Root().AddChild("Language").AddComponent<LanguageController>(record);
    loader.LoadFile(Content() + "/layouts/journal.json", scene.Root());
    scene.Start();
    log = ActivityLog::Instance;
    for (int i = 0; i < kEntries; i += 3) {
      log->ViewJoyStarActivity(false, 0.5f);
      log->ViewCommStarActivity(false, 1);
      log->AddActivity("You Bought An Apple with " + std::to_string(i % 50) + "LE.");
      log->AddActivity_Arabic("لقد اشتريت تفاحة مقابل " + std::to_string(i % 50) + " جنية");
    }
    scene.Step(kFrame);  // the journal's save
  }
  ActivityRowWindow& Window() { return *log->activityLogContent->GetComponent<ActivityRowWindow>(); }

  DataFolder folder;
  PlayerData record;
  ActivityData data;
  Scene scene;
  ActivityLog* log = nullptr;
};

void BM_OpenJournal(benchmark::State& state) {
  Journal journal(state.range(0) != 0);
  size_t rows = 0;
  for (auto _ : state) {
    journal.log->Open();
    journal.scene.Step(kFrame);
    state.PauseTiming();
    rows = journal.Window().RowCount();
    journal.log->Close();
    journal.scene.Step(kFrame);
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.SetLabel(state.range(0) ? "Arabic" : "English");
}
BENCHMARK(BM_OpenJournal)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One frame in which the list moves by a row, down to the end and back up.
void BM_ScrollJournal(benchmark::State& state) {
  Journal journal(false);
  journal.log->Open();
  journal.scene.Step(kFrame);
  ActivityRowWindow& window = journal.Window();
  const float step = 100.0f / window.ContentHeight();
  float position = 0, direction = 1;
  for (auto _ : state) {
    position += direction * step;
    if (position > 1 || position < 0) {
      direction = -direction;
      position += 2 * direction * step;
    }
    window.SetScrollPosition(position);
    journal.scene.Step(kFrame);
  }
  state.counters["live rows"] = static_cast<double>(journal.log->activityLogContent->ChildCount());
}
BENCHMARK(BM_ScrollJournal)->Unit(benchmark::kMicrosecond);

// What opening would cost with a row object for every entry, as a plain list would make them.
void BM_SpawnEveryRow(benchmark::State& state) {
  Journal journal(false);
  ObjectPool& pool = journal.scene.System<ObjectPool>();
  GameObject& content = *journal.log->activityLogContent;
  const ObjectTemplate row = ObjectTemplate::CopyOf(*journal.log->activityTextElement);
  for (auto _ : state) {
    for (int i = 0; i < kEntries; ++i) pool.Spawn(row, content);
    journal.scene.Step(kFrame);
    state.PauseTiming();
    for (size_t i = content.ChildCount(); i-- > 0;) pool.Release(*content.Child(i));
    journal.scene.Step(kFrame);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SpawnEveryRow)->Unit(benchmark::kMillisecond);

void BM_SaveJournal(benchmark::State& state) {
  Journal journal(false);
  for (auto _ : state) benchmark::DoNotOptimize(journal.data.SaveData());
  state.counters["bytes"] = static_cast<double>(journal.data.SaveText().size());
}
BENCHMARK(BM_SaveJournal)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kt

BENCHMARK_MAIN();
