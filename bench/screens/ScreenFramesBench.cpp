// The frames of each screen of the game as a child plays it: the whole game, headless, from a
// fresh data folder (or one holding a given record), driven by a play script of this folder
// through real taps, drags and typing. A script's frames are measured from its line
// `call MeasureFrames` on, so that what leads to the screen is left out.
//
// Time per frame:    <build>/bench/screens/screen_frames_bench [--benchmark_filter=Welcome]
//                    (the "busiest_us" counter is the slowest measured frame)
// Instructions:      valgrind --tool=callgrind --collect-atstart=no
//                      <build>/bench/screens/screen_frames_bench --benchmark_filter=Welcome
//                    dumps each measured frame on its own, named by its number and the script's
//                    last result before it (bench/frames reads them: the steady frame is their
//                    median, the busiest their largest).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/App.h"
#include "bench/support/CallgrindFrames.h"
#include "engine/platform/Log.h"

namespace kt {
namespace {

constexpr const char* kMeasure = "MeasureFrames";
constexpr size_t kLabelSize = 160;

// The script's results, kept whole for a failure's report, and the last one for naming frames.
class Results : public std::stringbuf {
 public:
  std::string Last() const {
    std::string_view text = view();
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    const size_t start = text.rfind('\n');
    return std::string(text.substr(start == std::string_view::npos ? 0 : start + 1, kLabelSize));
  }
};

// The game as the headless program runs it; once measuring has begun, each frame is timed and
// counted by callgrind, named by the script's last result before it.
class ScreenApp : public App {
 public:
  ScreenApp(CommandLine options, const Results& results) : App(std::move(options)), results_(results) {}

  void Frame() override {
    if (!measuring_) {
      App::Frame();
      return;
    }
    const std::string label = "after " + results_.Last();
    const auto start = std::chrono::steady_clock::now();
    measured_.Measure([this] { App::Frame(); }, label);
    frames_.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }

  bool Call(const std::string& operation, const std::vector<std::string>& arguments,
            std::string& error) override {
    if (operation != kMeasure) return App::Call(operation, arguments, error);
    measuring_ = true;
    return true;
  }

  // Seconds of each measured frame.
  const std::vector<double>& Frames() const { return frames_; }

 private:
  const Results& results_;
  bool measuring_ = false;
  CallgrindFrames measured_;
  std::vector<double> frames_;
};

// A data folder of its own, gone with it.
class DataFolder {
 public:
  DataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kindtown-screens-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : "";
  }
  ~DataFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

struct Screen {
  const char* script;  // in this folder
  const char* record;  // the player record the game starts from, in this folder; none for a first run
  const char* language;
};

void ScreenFrames(benchmark::State& state, const Screen& screen) {
  const std::filesystem::path folder = KT_SCREENS_DIR;
  for (auto _ : state) {
    DataFolder data;
    if (data.Path().empty()) {
      state.SkipWithError("no data folder could be made");
      return;
    }
    if (*screen.record) {
      std::filesystem::copy_file(folder / screen.record, std::filesystem::path(data.Path()) / "PlayerData");
    }
    CommandLine options;
    options.headless = true;
    options.offline = true;
    options.seed = 1;
    options.dataDir = data.Path();
    options.language = screen.language;
    options.contentDir = KT_CONTENT_DIR;
    options.script = (folder / screen.script).string();
    Log::SetMinimumLevel(LogLevel::Warning);
    // The script's results are one line each; only a failure is worth reading.
    Results results;
    ScreenApp app(options, results);
    std::streambuf* const out = std::cout.rdbuf(&results);
    const int code = app.Run();
    std::cout.rdbuf(out);
    if (code != 0) {
      std::cerr << results.str();
      state.SkipWithError("the screen's script failed");
      return;
    }
    const std::vector<double>& frames = app.Frames();
    if (frames.empty()) {
      state.SkipWithError("the script measured no frame");
      return;
    }
    double total = 0;
    for (double seconds : frames) total += seconds;
    state.SetIterationTime(total / static_cast<double>(frames.size()));
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["busiest_us"] = *std::max_element(frames.begin(), frames.end()) * 1e6;
  }
}

// Each time is that of the average measured frame.
#define KT_SCREEN(name, ...)                                              \
  BENCHMARK_CAPTURE(ScreenFrames, name, Screen{__VA_ARGS__}) /* NOLINT */ \
      ->Iterations(1)                                                     \
      ->UseManualTime()                                                   \
      ->Unit(benchmark::kMicrosecond)

KT_SCREEN(Welcome, "welcome.script", "", "en");
KT_SCREEN(Dressing, "dressing.script", "", "en");
KT_SCREEN(BuildingPanel, "panel.script", "after_tutorial.record", "en");
KT_SCREEN(Journal, "journal.script", "after_tutorial.record", "en");
KT_SCREEN(DayRollover, "day_rollover.script", "", "en");
KT_SCREEN(Recycling, "recycling.script", "after_tutorial.record", "en");
KT_SCREEN(Juice, "juice.script", "after_tutorial.record", "en");
KT_SCREEN(SandwichAndIceCream, "market_food.script", "after_tutorial.record", "en");
KT_SCREEN(AnimalCare, "animal_care.script", "after_tutorial.record", "en");
KT_SCREEN(KidRoom, "kid_room.script", "after_tutorial.record", "en");
KT_SCREEN(FoodBank, "food_bank.script", "after_tutorial.record", "en");
KT_SCREEN(FoodSorting, "food_sorting.script", "after_tutorial.record", "en");
KT_SCREEN(Quiz, "quiz.script", "after_tutorial.record", "en");

}  // namespace
}  // namespace kt

BENCHMARK_MAIN();
