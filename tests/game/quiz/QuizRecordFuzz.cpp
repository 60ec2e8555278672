// Feeds arbitrary bytes to the quiz record reader (the first byte picks the language), then
// checks that a record it accepts can be played: every right answer is on the button its index
// names, so neither judging rule can go wrong.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/Log.h"
#include "game/quiz/QuizTopics.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    kt::Log::SetSink([](kt::LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;
  if (size == 0) return 0;

  const bool arabic = (data[0] & 1) != 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  kt::Topic topic;
  if (kt::QuizTopics::ParseRecord(text, "quiz", arabic, topic)) return 0;

  if (topic.questionStructures.empty()) __builtin_trap();
  for (const kt::QuestionStructure& question : topic.questionStructures) {
    const size_t count = question.answers.size();
    if (count < 1 || count > kt::QuestionStructure::kMaxAnswers) __builtin_trap();
    if (question.correctAnswerIndex < 0 || static_cast<size_t>(question.correctAnswerIndex) >= count)
      __builtin_trap();
    size_t rightButtons = 0;
    for (size_t answer = 0; answer < count; ++answer) {
      if (question.answers[answer] != question.correctAnswer) continue;
      ++rightButtons;
      const size_t button = kt::QuestionStructure::ButtonOf(answer, count, arabic);
      if (button != static_cast<size_t>(question.correctAnswerIndex)) __builtin_trap();
    }
    if (rightButtons != 1) __builtin_trap();
  }
  return 0;
}
