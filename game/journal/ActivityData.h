#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/RecordSchema.h"
#include "game/core/SaveDataRuntimeBase.h"

namespace kt {

// The journal: what the player did and the stars it brought, kept in English and in Arabic at
// once as two flat lists in which every entry is a one-letter marker followed by its payload.
// Like the player record it outlives the game scene, and it is saved beside it in the data
// folder under its type name.
class ActivityData : public SaveDataRuntimeBase {
 public:
  static constexpr std::string_view kActivity = "A";
  static constexpr std::string_view kJoyStars = "J";
  static constexpr std::string_view kCommunityStars = "C";
  static constexpr std::string_view kFinancialStars = "F";

  // Entries kept in each language: years of play must keep the journal quick to open and
  // save, so past this the oldest entries go first. The totals live in the player record and
  // lose nothing.
  static constexpr size_t kMaxEntries = 5000;

  ActivityData() : SaveDataRuntimeBase("ActivityData") {}

  const std::vector<std::string>& ActivityListData() const { return activityListData; }
  const std::vector<std::string>& ActivityListData_Arabic() const { return activityListData_Arabic; }
  // Strings of the English list, markers and payloads counted.
  std::int32_t GetActivityDataLength() const { return static_cast<std::int32_t>(activityListData.size()); }

  void AddEnglish(std::string_view marker, std::string payload);
  void AddArabic(std::string_view marker, std::string payload);
  void AddToBoth(std::string_view marker, const std::string& payload);

  // The first call of a run points the journal at its file and reads it; later calls (a scene
  // started again) change nothing, so what is in memory stands.
  void Open();

  static const RecordSchema<ActivityData>& Schema();

 protected:
  RecordJson ToJson() const override { return Schema().Write(*this); }
  void FromJson(const ParsedJson& object, JsonReadContext& context) override {
    Schema().Read(*this, object, context);
    Trim(activityListData);
    Trim(activityListData_Arabic);
  }

 private:
  static void Trim(std::vector<std::string>& list);

  std::vector<std::string> activityListData;
  std::vector<std::string> activityListData_Arabic;
  bool opened_ = false;
};

}  // namespace kt
