#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/RecordSchema.h"

namespace kt {

// One authored quiz question.
struct QuestionStructure {
  std::string QuestionText;
  std::vector<std::string> answers;     // in the order the record lists them
  std::string correctAnswer;            // the English check compares the tapped text with it
  std::int32_t QuestionReward = 0;      // coins for a right answer
  std::int32_t correctAnswerIndex = 0;  // a button index; the Arabic check compares with it

  static constexpr size_t kMaxAnswers = 4;

  // The button that shows answer `answer` of `count`: Arabic four-answer questions show the
  // last two answers the other way round, so they read in order from the right.
  static size_t ButtonOf(size_t answer, size_t count, bool arabic);

  static const RecordSchema<QuestionStructure>& Schema();
};

}  // namespace kt
