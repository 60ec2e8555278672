/*
 * Loads the level tables from a folder of JSON files into the vectors that listeners and games
 * read. Load takes five known files in turn, each through ReadFile and a TableReader that clamps
 * or replaces unusable values and warns with the file's name. Each table is cleared before it is
 * filled, so loading again replaces the earlier levels. The other .json files that hold an object
 * then become entries of targets_, which TargetLevels finds by file name without the extension.
 */
#include "game/progress/ProgressionTables.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"

namespace kt {
namespace {

using Json = nlohmann::json;

// Reads the values of one table file, warning with the file's name about each one it cannot use.
class TableReader {
 public:
  explicit TableReader(std::string file) : file_(std::move(file)) {}

  void Warn(const std::string& message) const { Log::Warning("Progression table " + file_ + ": " + message); }

  // A whole number within [min, max]; outside it, clamped; not a number, fallback.
  int Int(const Json& object, const char* key, int min, int max, int fallback,
          const std::string& where) const {
    // In nlohmann::json, find on a value that is not an object gives end(), so a bare number or
    // text in the list of levels takes the fallback too.
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number()) {
      Warn(where + " has no number \"" + key + "\"; " + std::to_string(fallback) + " is used");
      return fallback;
    }
    const double value = found->get<double>();
    // The range is checked on the double, so the conversion below only sees a value that fits an
    // int. With the building buttons' range of 0 to 7, 9 becomes 7 and -2 becomes 0.
    if (!std::isfinite(value) || value < min || value > max) {
      const int clamped = !std::isfinite(value) || value > max ? max : min;
      Warn(where + " \"" + key + "\" is outside " + std::to_string(min) + " to " + std::to_string(max) +
           "; " + std::to_string(clamped) + " is used");
      return clamped;
    }
    // Halves round away from zero, so 2.5 becomes 3. The bounds are whole numbers, so rounding
    // cannot leave the range.
    return static_cast<int>(std::lround(value));
  }

  // A level, day.fraction, not below 0.
  float Level(const Json& value, const std::string& where) const {
    // The type is tested first because get<double> throws on a value that is not a number.
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0 ||
        value.get<double>() > 1e6) {
      Warn(where + " is no level (a day.fraction number from 0); 0 is used");
      return 0;
    }
    return value.get<float>();
  }

  float LevelOf(const Json& object, const char* key, const std::string& where) const {
    const auto found = object.find(key);
    // A missing key is passed on as null, which Level refuses, so a missing level and one of the
    // wrong type both give a warning and 0.
    return Level(found == object.end() ? Json() : *found, where + " \"" + key + "\"");
  }

  // The entries of the array at key; empty, with a warning, when there is none.
  const Json& Array(const Json& root, const char* key) const {
    // Static because the function returns a reference; a local array would be gone before the
    // caller loops over it.
    static const Json none = Json::array();
    const auto found = root.find(key);
    if (found == root.end() || !found->is_array()) {
      Warn(std::string("has no list \"") + key + "\"");
      return none;
    }
    return *found;
  }

  static std::string Entry(size_t index) { return "entry " + std::to_string(index); }

  // Only warns and keeps the authored order. The order matters to ProgressionLevel::Selected,
  // which counts the reached entries: with levels 1, 5 and 3 on day 4, two are reached, so it
  // picks index 1, the entry for level 5. Equal neighbours are accepted.
  template <typename Level>
  void WarnUnlessAscending(const std::vector<Level>& levels, float Level::*target) const {
    for (size_t i = 1; i < levels.size(); ++i) {
      if (levels[i].*target < levels[i - 1].*target) {
        Warn(Entry(i) + " comes before the level above it; the highest level reached may open less");
      }
    }
  }

  // Pads the table up to count entries with copies of its last (or an empty entry).
  template <typename Level>
  void PadTo(std::vector<Level>& levels, size_t count) const {
    if (levels.size() >= count) return;
    Warn("has " + std::to_string(levels.size()) + " levels where " + std::to_string(count) +
         " are needed; the last one is repeated");
    // A market table of 6 levels gets entries 6 to 8 as copies of entry 5, with the same target
    // level and counts. An empty table is filled with entries that are all zero.
    const Level last = levels.empty() ? Level{} : levels.back();
    levels.resize(count, last);
  }

 private:
  std::string file_;
};

// The parsed file, or null (with a warning) when it is missing or not a JSON object.
Json ReadFile(const std::string& path, const TableReader& reader) {
  const std::optional<std::string> text = FileSystem::ReadAll(path);
  if (!text) {
    reader.Warn("cannot be read; its listeners open only their first level");
    return Json();
  }
  // The last argument turns exceptions off, so malformed text comes back as a discarded value and
  // is handled below.
  Json parsed = Json::parse(*text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    reader.Warn("is not a JSON object; its listeners open only their first level");
    return Json();
  }
  return parsed;
}

}  // namespace

void ProgressionTables::Load(const std::string& folder) {
  const auto path = [&folder](const char* name) { return FileSystem::Join(folder, name); };

  {
    const std::string file = path("buildings.json");
    const TableReader reader(file);
    const Json root = ReadFile(file, reader);
    buildings.clear();
    if (!root.is_null()) {
      // Refers into root or to the reader's shared empty list, so root has to outlive the loop.
      const Json& levels = reader.Array(root, "levels");
      for (size_t i = 0; i < levels.size(); ++i) {
        const std::string where = TableReader::Entry(i);
        // The day is a whole number here, unlike the day.fraction targets of the other tables; 2.5
        // would be stored as day 3.
        buildings.push_back({reader.Int(levels[i], "day", 0, 1000000, 0, where),
                             reader.Int(levels[i], "buttons", 0, kMaxBuildingButtons, 0, where)});
      }
    }
  }
  {
    const std::string file = path("market.json");
    const TableReader reader(file);
    const Json root = ReadFile(file, reader);
    market.clear();
    if (!root.is_null()) {
      const Json& levels = reader.Array(root, "levels");
      for (size_t i = 0; i < levels.size(); ++i) {
        const std::string where = TableReader::Entry(i);
        market.push_back({reader.LevelOf(levels[i], "targetLevels", where),
                          reader.Int(levels[i], "edibleItems", 0, 1000, 0, where),
                          reader.Int(levels[i], "inventoryItems", 0, 1000, 0, where)});
      }
    }
    reader.WarnUnlessAscending(market, &LevelInventoryElements::targetLevels);
    // Stands outside the null check, so even an unreadable file leaves nine entries, and index 8,
    // the value of kMarketLockLevel, exists.
    reader.PadTo(market, kMarketLevels);
  }
  {
    const std::string file = path("gift_shop.json");
    const TableReader reader(file);
    const Json root = ReadFile(file, reader);
    giftShop.clear();
    if (!root.is_null()) {
      const Json& levels = reader.Array(root, "levels");
      for (size_t i = 0; i < levels.size(); ++i) {
        const std::string where = TableReader::Entry(i);
        giftShop.push_back({reader.LevelOf(levels[i], "targetLevels", where),
                            reader.Int(levels[i], "inventoryItems", 0, 1000, 0, where)});
      }
    }
    reader.WarnUnlessAscending(giftShop, &LevelGiftsElements::targetLevels);
    // Five entries in the same way, so that index 4, the value of kGiftLockLevel, exists.
    reader.PadTo(giftShop, kGiftLevels);
  }
  {
    const std::string file = path("donation.json");
    const TableReader reader(file);
    const Json root = ReadFile(file, reader);
    donation.clear();
    // Set back together with the list, so a goal from an earlier load does not remain when the
    // file can no longer be read.
    firstDonationTarget = kFirstDonationTarget;
    if (!root.is_null()) {
      // A goal of 0 would complete a target with the first coin and leave the bar nothing to show.
      firstDonationTarget = reader.Int(root, "firstTarget", 1, 1000000, kFirstDonationTarget, "the list");
      const Json& levels = reader.Array(root, "levels");
      for (size_t i = 0; i < levels.size(); ++i) {
        const std::string where = TableReader::Entry(i);
        // A level without a targetDonation takes the file's own first target, so that one must be
        // read before this loop.
        donation.push_back({reader.LevelOf(levels[i], "targetLevels", where),
                            reader.Int(levels[i], "targetDonation", 1, 1000000, firstDonationTarget, where)});
      }
    }
    reader.WarnUnlessAscending(donation, &DonationLevel::targetLevels);
  }
  {
    const std::string file = path("recycling.json");
    const TableReader reader(file);
    const Json root = ReadFile(file, reader);
    recycling.clear();
    garbageTemplates = kMaxGarbage;
    if (!root.is_null()) {
      garbageTemplates = reader.Int(root, "garbageTemplates", 1, 1000, kMaxGarbage, "the list");
      // The game plays the templates less the level's count: at least one piece must be left.
      const int mostLeftOut = std::min(kMaxGarbage, garbageTemplates - 1);
      const Json& levels = reader.Array(root, "levels");
      for (size_t i = 0; i < levels.size(); ++i) {
        const std::string where = TableReader::Entry(i);
        // With 6 templates, mostLeftOut is 5, so a garbage of 8 is clamped to 5 and one piece
        // remains. With 10 templates the limit is 9.
        recycling.push_back({reader.LevelOf(levels[i], "targetLevels", where),
                             reader.Int(levels[i], "garbage", 0, mostLeftOut, 0, where),
                             reader.Int(levels[i], "baskets", 0, kMaxBaskets, 0, where)});
      }
    }
  }

  targets_.clear();
  const auto files = FileSystem::ListFiles(folder);
  // When the folder cannot be listed, the loop runs over an empty list and the warning follows at
  // the end.
  for (const std::string& file : files.value_or(std::vector<std::string>())) {
    const std::filesystem::path path(file);
    const std::string name = path.stem().string();
    // The five tables read above have their own layout; taken here, they would be searched for a
    // "targetLevels" list at their root.
    if (path.extension() != ".json" || (name == "buildings" || name == "market" || name == "gift_shop" ||
                                        name == "donation" || name == "recycling")) {
      continue;
    }
    const TableReader reader(file);
    const Json root = ReadFile(file, reader);
    if (root.is_null()) continue;
    std::vector<float> levels;
    const Json& list = reader.Array(root, "targetLevels");
    // An unusable entry becomes level 0 instead of being dropped, so the later ones keep their
    // index.
    for (size_t i = 0; i < list.size(); ++i) levels.push_back(reader.Level(list[i], TableReader::Entry(i)));
    for (size_t i = 1; i < levels.size(); ++i) {
      if (levels[i] < levels[i - 1]) reader.Warn(TableReader::Entry(i) + " comes before the level above it");
    }
    // An object without the list still gets an empty entry, so TargetLevels returns a pointer to
    // an empty vector for it, and null only for a name with no entry.
    targets_[name] = std::move(levels);
  }
  if (!files) Log::Warning("Progression tables: the folder " + folder + " cannot be read");
}

const std::vector<float>* ProgressionTables::TargetLevels(std::string_view name) const {
  // The pointer returned leads into targets_, so it must not be kept across a Load, which clears
  // the map.
  const auto found = targets_.find(name);
  return found == targets_.end() ? nullptr : &found->second;
}

void ProgressionTables::SetTargetLevels(std::string name, std::vector<float> levels) {
  targets_[std::move(name)] = std::move(levels);
}

}  // namespace kt
