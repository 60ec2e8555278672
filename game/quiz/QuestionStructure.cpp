/*
 * Maps a question's answers to the buttons that show them and describes its fields to the record
 * reader.
 */
#include "game/quiz/QuestionStructure.h"

#include "game/core/StringListCodec.h"

namespace kt {

size_t QuestionStructure::ButtonOf(size_t answer, size_t count, bool arabic) {
  // In Arabic, answer 2 of 4 goes to button 3 and answer 3 to button 2; with three answers, answer
  // 2 stays on button 2.
  if (!arabic || count != kMaxAnswers) return answer;
  if (answer == 2) return 3;
  if (answer == 3) return 2;
  return answer;
}

const RecordSchema<QuestionStructure>& QuestionStructure::Schema() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const auto schema = RecordSchema<QuestionStructure>()
                                 .Field("QuestionText", &QuestionStructure::QuestionText)
                                 .Field("answers", &QuestionStructure::answers, StringListCodec{})
                                 .Field("correctAnswer", &QuestionStructure::correctAnswer)
                                 .Field("QuestionReward", &QuestionStructure::QuestionReward)
                                 .Field("correctAnswerIndex", &QuestionStructure::correctAnswerIndex);
  return schema;
}

}  // namespace kt
