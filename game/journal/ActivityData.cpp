/*
 * Keeps the two journal lists in marker and payload pairs, capped in length, and maps them to
 * their saved fields.
 */
#include "game/journal/ActivityData.h"

#include "game/core/StringListCodec.h"

namespace kt {

const RecordSchema<ActivityData>& ActivityData::Schema() {
  using A = ActivityData;
  // Built once, on first use, and shared by reading and writing.
  static const auto schema =
      RecordSchema<A>()
          .Field("activityListData", &A::activityListData, StringListCodec{})
          .Field("activityListData_Arabic", &A::activityListData_Arabic, StringListCodec{});
  return schema;
}

void ActivityData::Trim(std::vector<std::string>& list) {
  constexpr size_t kMaxStrings = 2 * kMaxEntries;  // a marker and its payload each
  if (list.size() <= kMaxStrings) return;
  // With 10003 strings the excess is 3, rounded up to 4, so 9999 remain. Removing 3 would leave a
  // payload at the front, and every later pair would be read out of step.
  size_t excess = list.size() - kMaxStrings;
  excess += excess % 2;  // whole entries, so the list still starts with a marker
  list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(excess));
}

void ActivityData::AddEnglish(std::string_view marker, std::string payload) {
  activityListData.emplace_back(marker);
  activityListData.push_back(std::move(payload));
  Trim(activityListData);
}

void ActivityData::AddArabic(std::string_view marker, std::string payload) {
  activityListData_Arabic.emplace_back(marker);
  activityListData_Arabic.push_back(std::move(payload));
  Trim(activityListData_Arabic);
}

void ActivityData::AddToBoth(std::string_view marker, const std::string& payload) {
  AddEnglish(marker, payload);
  AddArabic(marker, payload);
}

void ActivityData::Open() {
  if (opened_) return;
  // Set before loading, so the file is not read a second time in the same run, whatever the load
  // gave.
  opened_ = true;
  Activate();
  LoadData();
}

}  // namespace kt
