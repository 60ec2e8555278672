#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kt {

// One level of the building buttons: from that day on, the first `buttons` of them respond.
struct BuildingLevel {
  int day = 0;
  int buttons = 0;
};

// One level of the market: how many food buttons and how many other goods it opens.
struct LevelInventoryElements {
  float targetLevels = 0;
  int edibleItems = 0;
  int inventoryItems = 0;
};

// One level of the gift shop: how many gift buttons it opens.
struct LevelGiftsElements {
  float targetLevels = 0;
  int inventoryItems = 0;
};

// One level of the charity: the goal of every target from then on.
struct DonationLevel {
  float targetLevels = 0;
  int targetDonation = 0;
};

// One level of the recycling booth: how many of its rubbish templates it leaves out, and how
// many of its baskets it leaves hidden.
struct RecyclingLevel {
  float targetLevels = 0;
  int garbage = 0;
  int baskets = 0;
};

// The authored level tables, one JSON file each in a folder: buildings.json, market.json,
// gift_shop.json, donation.json, recycling.json, and for any other listener (a game's) a file
// of its own name holding {"targetLevels": [...]}. Every table is checked as it loads: a value
// that cannot be used is clamped or dropped with a warning naming the file, so the game always
// has tables it can run on.
class ProgressionTables {
 public:
  // The market and the gift shop lock their buttons by the counts of these entries, so their
  // tables are padded up to them.
  static constexpr size_t kMarketLevels = 9;
  static constexpr size_t kGiftLevels = 5;
  static constexpr int kMarketLockLevel = 8;
  static constexpr int kGiftLockLevel = 4;
  // Never more building buttons than the town has unlock flags.
  static constexpr int kMaxBuildingButtons = 7;
  static constexpr int kMaxGarbage = 10;
  static constexpr int kMaxBaskets = 5;
  static constexpr int kFirstDonationTarget = 40;

  // Reads the folder's tables; a missing or broken file leaves that table empty (or, for the
  // charity, at its first target), with a warning.
  void Load(const std::string& folder);

  std::vector<BuildingLevel> buildings;
  std::vector<LevelInventoryElements> market;
  std::vector<LevelGiftsElements> giftShop;
  // The goal until the first level is reached.
  int firstDonationTarget = kFirstDonationTarget;
  std::vector<DonationLevel> donation;
  // How many rubbish templates the recycling game has; no level may leave out all of them.
  int garbageTemplates = kMaxGarbage;
  std::vector<RecyclingLevel> recycling;

  // A game's levels by the name of its file (without .json); null when there is none.
  const std::vector<float>* TargetLevels(std::string_view name) const;
  void SetTargetLevels(std::string name, std::vector<float> levels);

 private:
  std::map<std::string, std::vector<float>, std::less<>> targets_;
};

}  // namespace kt
