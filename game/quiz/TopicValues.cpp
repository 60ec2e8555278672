/*
 * Maps a topic slot to its kind of star, its star balance and its done flag in the player record,
 * and formats star amounts. The kind repeats every three slots, whereas a flag belongs to one
 * slot, so the two lookups treat slots out of range differently.
 */
#include "game/quiz/TopicValues.h"

#include "game/core/PlayerData.h"

namespace kt {

StarType TopicStarType(int slot) {
  // The second modulo keeps negative slots in 0 to 2: -1 gives -1, then 2, then 2. Slot 4 gives 1,
  // community.
  switch (((slot % 3) + 3) % 3) {
    case 0:
      return StarType::joy;
    case 1:
      return StarType::community;
    default:
      return StarType::Finantial;
  }
}

float TopicStars(const PlayerData& record, int slot) {
  switch (TopicStarType(slot)) {
    case StarType::joy:
      return record.JoyBar();
    case StarType::community:
      return record.CommunityEngagementBar();
    default:
      return record.FinancialAwarenessBar();
  }
}

namespace {

// One switch serves both const and mutable records: the return type follows the record's
// constness. TopicDone reads the null of an unknown slot as not done.
template <typename Record>
auto FlagOf(Record& record, int slot) -> decltype(&record.firstQuiz) {
  switch (slot) {
    case 0:
      return &record.firstQuiz;
    case 1:
      return &record.secQuiz;
    case 2:
      return &record.thirQuiz;
    case 3:
      return &record.forthQuiz;
    case 4:
      return &record.fifthQuiz;
    case 5:
      return &record.sixthQuiz;
    default:
      return nullptr;
  }
}

}  // namespace

bool* TopicDoneFlag(PlayerData& record, int slot) {
  return FlagOf(record, slot);
}

bool TopicDone(const PlayerData& record, int slot) {
  const bool* flag = FlagOf(record, slot);
  return flag && *flag;
}

std::string DecimalText(float value) {
  // std::to_string writes six decimals: 0.5 becomes "0.500000", then "0.5". For 10 the point stops
  // the trimming at "10.", so the whole number keeps its own zero.
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace kt
