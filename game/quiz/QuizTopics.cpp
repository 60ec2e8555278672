/*
 * Reads a folder of quiz records, two language files to a topic, and keeps them only if the whole
 * set passes. Load sorts the files into pairs by name, passes each text through ParseRecord, which
 * checks one record and its questions, then compares the pair and notes which topic owns each
 * type. Problems are gathered as text along the way, so one run can report many. The stored list
 * changes only at the very end, and Find hands out pointers into it.
 */
#include "game/quiz/QuizTopics.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>

#include "engine/platform/FileSystem.h"
#include "game/quiz/TopicValues.h"

namespace kt {
namespace {

// Both suffixes are 8 characters long, which Load relies on when it cuts either one off with the
// English length.
constexpr std::string_view kEnglishSuffix = ".en.json";
constexpr std::string_view kArabicSuffix = ".ar.json";

std::string Key(const std::string& source, const std::string& key) {
  return source + ": key \"" + key + "\"";
}

std::string Joined(const std::vector<std::string>& errors) {
  std::string text;
  for (const auto& error : errors) text += (text.empty() ? "" : "\n") + error;
  return text;
}

// The text in at arrives with its quotation mark still open, as in key "questionStructures[2].
// Each message therefore adds its own field and the closing quote, giving key
// "questionStructures[2].answers[0]": is empty.
void CheckQuestion(const QuestionStructure& question, const std::string& at, bool arabic,
                   std::vector<std::string>& errors) {
  if (question.QuestionText.empty()) errors.push_back(at + ".QuestionText\": is empty");
  if (question.QuestionReward < 0) errors.push_back(at + ".QuestionReward\": must not be negative");
  const size_t count = question.answers.size();
  // With no answers or too many there is no valid button to work out, so the remaining checks are
  // skipped.
  if (count < 1 || count > QuestionStructure::kMaxAnswers) {
    errors.push_back(at + ".answers\": has " + std::to_string(count) + " answers; a question has 1 to 4");
    return;
  }
  for (size_t i = 0; i < count; ++i) {
    const std::string& answer = question.answers[i];
    if (answer.empty()) errors.push_back(at + ".answers[" + std::to_string(i) + "]\": is empty");
    // Only the answers before this one are searched, so for A, B, A the error falls on answers[2]
    // alone and the first A is not blamed.
    if (std::find(question.answers.begin(), question.answers.begin() + static_cast<long>(i), answer) !=
        question.answers.begin() + static_cast<long>(i)) {
      errors.push_back(at + ".answers[" + std::to_string(i) + "]\": repeats an earlier answer");
    }
  }
  const auto found = std::find(question.answers.begin(), question.answers.end(), question.correctAnswer);
  if (found == question.answers.end()) {
    errors.push_back(at + ".correctAnswer\": \"" + question.correctAnswer + "\" is none of the answers");
    return;
  }
  const size_t answer = static_cast<size_t>(found - question.answers.begin());
  // The button can depend on the language and the number of answers, so the authored index is
  // compared with what ButtonOf gives, the same mapping TopicController uses to place the texts.
  const size_t button = QuestionStructure::ButtonOf(answer, count, arabic);
  if (question.correctAnswerIndex != static_cast<std::int32_t>(button)) {
    errors.push_back(at + ".correctAnswerIndex\": " + std::to_string(question.correctAnswerIndex) +
                     ", but the right answer (answers[" + std::to_string(answer) + "]) is on button " +
                     std::to_string(button));
  }
}

// What both language records of a topic must share; the English one holds the quiz's questions.
void CheckPair(const QuizTopic& topic, const std::string& englishSource, const std::string& arabicSource,
               size_t questionsPerQuiz, std::vector<std::string>& errors) {
  const Topic& en = topic.english;
  const Topic& ar = topic.arabic;
  const std::string english = topic.name + std::string(kEnglishSuffix);
  // Only the English count is held against the quiz; the Arabic one is compared with the English
  // below, which ties it to the same number.
  if (en.questionStructures.size() != questionsPerQuiz) {
    errors.push_back(Key(englishSource, "questionStructures") + ": has " +
                     std::to_string(en.questionStructures.size()) + " questions; the quiz asks " +
                     std::to_string(questionsPerQuiz));
  }
  auto differs = [&](const std::string& key, const std::string& arabicValue,
                     const std::string& englishValue) {
    errors.push_back(Key(arabicSource, key) + ": " + arabicValue + ", but " + englishValue + " in " +
                     english);
  };
  if (ar.topicType != en.topicType) {
    differs("topicType", std::string(EnumName(ar.topicType)), std::string(EnumName(en.topicType)));
  }
  if (ar.topicStarsCost != en.topicStarsCost) {
    differs("topicStarsCost", DecimalText(ar.topicStarsCost), DecimalText(en.topicStarsCost));
  }
  if (ar.topicCoinsReward != en.topicCoinsReward) {
    differs("topicCoinsReward", std::to_string(ar.topicCoinsReward), std::to_string(en.topicCoinsReward));
  }
  if (ar.topicFinStarsReward != en.topicFinStarsReward) {
    differs("topicFinStarsReward", DecimalText(ar.topicFinStarsReward), DecimalText(en.topicFinStarsReward));
  }
  if (ar.questionStructures.size() != en.questionStructures.size()) {
    differs("questionStructures", std::to_string(ar.questionStructures.size()) + " questions",
            std::to_string(en.questionStructures.size()));
  }
}

}  // namespace

// Works in three stages, and a failure ends the call at that stage: JSON syntax, then the fields
// by schema, then the content. The content stage goes through all the questions before it returns,
// so its errors come together.
std::optional<std::string> QuizTopics::ParseRecord(std::string_view text, const std::string& source,
                                                   bool arabic, Topic& out) {
  ParsedJson parsed;
  try {
    parsed = ParsedJson::parse(text);
  } catch (const ParsedJson::exception& error) {
    return source + ": not valid JSON: " + error.what();
  }
  if (!parsed.is_object()) return source + ": expected an object with the key \"questionStructures\"";

  JsonReadContext context(source, JsonReadContext::Mode::Strict);
  Topic read;
  Topic::Schema().Read(read, parsed, context);
  if (context.Failed()) return context.ErrorText();

  std::vector<std::string> errors;
  if (read.topicStarsCost < 0) errors.push_back(Key(source, "topicStarsCost") + ": must not be negative");
  if (read.topicCoinsReward < 0) errors.push_back(Key(source, "topicCoinsReward") + ": must not be negative");
  if (read.questionStructures.empty())
    errors.push_back(Key(source, "questionStructures") + ": has no questions");
  for (size_t i = 0; i < read.questionStructures.size(); ++i) {
    const std::string at = source + ": key \"questionStructures[" + std::to_string(i) + "]";
    CheckQuestion(read.questionStructures[i], at, arabic, errors);
  }
  if (!errors.empty()) return Joined(errors);
  out = std::move(read);
  return std::nullopt;
}

std::optional<std::string> QuizTopics::Load(const std::string& folder, int questionsPerQuiz) {
  const auto listed = FileSystem::ListFiles(folder);
  if (!listed) return folder + ": cannot be read";
  std::vector<std::string> files;
  for (const std::string& path : *listed) {
    if (std::filesystem::path(path).extension() == ".json") files.push_back(path);
  }

  std::vector<std::string> errors;
  struct Pair {
    QuizTopic topic;
    std::string englishSource, arabicSource;  // set once the record was read cleanly
    bool englishFile = false, arabicFile = false;
  };
  // Ordered by topic name, so the errors of the pair stage and the finished list come in the same
  // order however the folder is listed.
  std::map<std::string, Pair, std::less<>> pairs;
  for (const std::string& path : files) {
    const std::string file = std::filesystem::path(path).filename().string();
    const bool english = file.ends_with(kEnglishSuffix);
    const bool arabic = file.ends_with(kArabicSuffix);
    if (!english && !arabic) {
      errors.push_back(path + ": a quiz file is named <topic>.en.json or <topic>.ar.json");
      continue;
    }
    // For example, joy_feelings.ar.json has 20 characters, so 20 - 8 = 12 are kept: joy_feelings.
    const std::string name = file.substr(0, file.size() - kEnglishSuffix.size());
    Pair& pair = pairs[name];
    // The file is marked as present before it is read, so a broken one is reported for its own
    // fault and not as missing too.
    pair.topic.name = name;
    (arabic ? pair.arabicFile : pair.englishFile) = true;
    const auto text = FileSystem::ReadAll(path);
    if (!text) {
      errors.push_back(path + ": cannot be read");
      continue;
    }
    Topic& record = arabic ? pair.topic.arabic : pair.topic.english;
    if (auto problem = ParseRecord(*text, path, arabic, record)) {
      errors.push_back(*problem);
      continue;
    }
    (arabic ? pair.arabicSource : pair.englishSource) = path;
  }

  std::vector<QuizTopic> read;
  std::array<std::string, kTopicTypeCount> owners;
  for (auto& [name, pair] : pairs) {
    if (!pair.englishFile || !pair.arabicFile) {
      const std::string_view missing = pair.englishFile ? kArabicSuffix : kEnglishSuffix;
      errors.push_back(FileSystem::Join(folder, name + std::string(missing)) +
                       ": is missing; every topic has both languages");
      continue;
    }
    // An empty source means the record failed and was already reported; comparing its default
    // values would only add false errors.
    if (pair.englishSource.empty() || pair.arabicSource.empty()) continue;
    CheckPair(pair.topic, pair.englishSource, pair.arabicSource, static_cast<size_t>(questionsPerQuiz),
              errors);
    std::string& owner = owners[static_cast<size_t>(pair.topic.english.topicType)];
    if (!owner.empty()) {
      errors.push_back(Key(pair.englishSource, "topicType") + ": " +
                       std::string(EnumName(pair.topic.english.topicType)) + " is the topic " + owner +
                       " already");
    } else {
      owner = name;
    }
    read.push_back(std::move(pair.topic));
  }
  // A topic rejected above never claimed its type, so this check waits for a run without other
  // errors; else the same fault would show again as a type without a topic.
  if (errors.empty()) {
    for (int type = 0; type < kTopicTypeCount; ++type) {
      if (owners[static_cast<size_t>(type)].empty()) {
        errors.push_back(folder + ": no topic has the type " +
                         std::string(EnumName(static_cast<TopicType>(type))));
      }
    }
  }
  if (!errors.empty()) return Joined(errors);
  // Frees the old topics, so pointers that Find gave out earlier must not be used after a
  // successful Load.
  topics_ = std::move(read);
  return std::nullopt;
}

const QuizTopic* QuizTopics::Find(std::string_view name) const {
  for (const QuizTopic& topic : topics_) {
    if (topic.name == name) return &topic;
  }
  return nullptr;
}

}  // namespace kt
