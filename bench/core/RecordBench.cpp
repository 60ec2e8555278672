// Saving and loading the player record against the floor of doing the same file work by hand:
// writing the same bytes the same way (temporary file, flush, rename), and reading plus parsing
// the same file. The budgets are save <= 1.5x and load <= 2x of those floors.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"
#include "game/core/PlayerData.h"

namespace kt {
namespace {

// A data folder of its own for the whole run.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kindtown-bench-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : ".";
    PlatformOverrides overrides;
    overrides.dataFolder = path_;
    platform_ = Platform(overrides);
    Platform::SetCurrent(&platform_);
  }
  ~BenchFolder() {
    Platform::SetCurrent(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
  Platform platform_;
};

BenchFolder& Folder() {
  static BenchFolder folder;
  return folder;
}

// Every holder full: each category in the inventory, quest items, shelf, donated and gallery.
void FillRecord(PlayerData& record) {
  record.Activate();
  record.SetPlayerName("سارة الصغيرة");
  record.UnlockedBuilding.assign(11, true);
  record.UnlockedCommunityService.assign(3, true);
  for (int index = 0; index < kItemCategoryCount; ++index) {
    const auto category = static_cast<ItemCategory>(index);
    for (int n = 0; n <= index; ++n) record.PlayerInventory().AddItem(category, false);
    record.PlayerInventory().AddItem(category, true);
    record.PlayerShelf().AddItem(category, false);
    record.PlayerDonatedItems().AddItem(category, false);
    record.PlayerGalleryItems().AddItem(category, false);
  }
  record.SavePlayerStars(2.5f, 1.5f, 0.1f);
  record.CurrentTime = 73.3f;
}

void SaveRecord(benchmark::State& state) {
  Folder();
  PlayerData record;
  FillRecord(record);
  for (auto _ : state) benchmark::DoNotOptimize(record.SaveData());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * record.SaveText().size()));
}
BENCHMARK(SaveRecord)->Unit(benchmark::kMicrosecond);

void WriteSameBytes(benchmark::State& state) {
  PlayerData record;
  FillRecord(record);
  const std::string text = record.SaveText();
  const std::string path = Folder().File("Floor");
  for (auto _ : state) benchmark::DoNotOptimize(FileSystem::WriteAtomic(path, text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(WriteSameBytes)->Unit(benchmark::kMicrosecond);

void LoadRecord(benchmark::State& state) {
  Folder();
  PlayerData record;
  FillRecord(record);
  record.SaveData();
  for (auto _ : state) {
    record.LoadData();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(LoadRecord)->Unit(benchmark::kMicrosecond);

void ReadAndParse(benchmark::State& state) {
  PlayerData record;
  FillRecord(record);
  record.SaveData();
  for (auto _ : state) {
    const auto text = FileSystem::ReadAll(record.SavedFilePath());
    benchmark::DoNotOptimize(ParsedJson::parse(*text));
  }
}
BENCHMARK(ReadAndParse)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kt

BENCHMARK_MAIN();
