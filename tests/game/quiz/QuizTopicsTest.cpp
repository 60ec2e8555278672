/*
 * Checks the quiz content from its smallest rule up to the whole folder: which button an answer
 * lands on, how one JSON record is parsed, and how a folder of paired English and Arabic files is
 * loaded. Record and Question build record text for ParseRecord, which needs no files. QuizCopy
 * gives Load a scratch copy of the shipped folder, so a case can damage files without touching the
 * originals. Error texts are compared closely because they must lead an editor to the file and key
 * at fault. The last test carries the loaded topic names on into the check of content references.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "engine/flowchart/OperationRegistry.h"
#include "engine/layout/LayoutLoader.h"
#include "game/core/ContentReferences.h"
#include "game/core/PlayerData.h"
#include "game/core/RecordJson.h"
#include "game/core/Registrations.h"
#include "game/quiz/QuestionStructure.h"
#include "game/quiz/QuizRegistration.h"
#include "game/quiz/QuizTopics.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace kt {
namespace {

namespace fs = std::filesystem;

// Without KT_SOURCE_DIR the path is relative, so the tests then have to run from the source root.
std::string ShippedQuizzes() {
  const char* root = std::getenv("KT_SOURCE_DIR");
  return std::string(root ? root : ".") + "/content/quizzes";
}

// One Arabic letter anywhere is enough, so a text that mixes in digits or Latin words still counts
// as Arabic.
bool HasArabicLetters(const std::string& text) {
  // Arabic letters are encoded in UTF-8 with lead bytes 0xD8 to 0xDB.
  for (unsigned char byte : text) {
    // The byte must be unsigned: a signed char holds 0xD8 as -40 and the range would never match.
    // UTF-8 continuation bytes end at 0xBF, so they cannot be taken for these lead bytes.
    if (byte >= 0xD8 && byte <= 0xDB) return true;
  }
  return false;
}

TEST(QuizContent, TheShippedTopicsValidateAndEachTypeHasOneTopicOfFourQuestionsInBothLanguages) {
  QuizTopics topics;
  const auto error = topics.Load(ShippedQuizzes());
  // The message is streamed only when the assertion fails, so an empty error is not dereferenced
  // here. The assertion stops the test because the rest reads the loaded topics.
  ASSERT_FALSE(error) << *error;
  ASSERT_EQ(topics.Topics().size(), static_cast<size_t>(kTopicTypeCount));
  // The number of topics alone would not notice one type used twice and another left out. As many
  // distinct types as topics, checked at the end, means one topic for each type.
  std::set<TopicType> types;
  for (const QuizTopic& topic : topics.Topics()) {
    types.insert(topic.english.topicType);
    EXPECT_EQ(topic.english.questionStructures.size(), static_cast<size_t>(QuizTopics::kQuestionsPerQuiz));
    for (const auto& question : topic.english.questionStructures) {
      EXPECT_FALSE(HasArabicLetters(question.QuestionText)) << topic.name << ": " << question.QuestionText;
      EXPECT_GT(question.QuestionReward, 0) << topic.name;
    }
    for (const auto& question : topic.arabic.questionStructures) {
      EXPECT_TRUE(HasArabicLetters(question.QuestionText)) << topic.name << ": " << question.QuestionText;
    }
    EXPECT_GT(topic.english.topicCoinsReward, 0) << topic.name;
    // Star values run from 0 to 5, and the first joy quiz of the story is paid with one star.
    EXPECT_GT(topic.english.topicStarsCost, 0) << topic.name;
    EXPECT_LE(topic.english.topicStarsCost, 1) << topic.name;
  }
  EXPECT_EQ(types.size(), static_cast<size_t>(kTopicTypeCount));
}

// ButtonOf maps the stored position of an answer to the button that shows it. Positions 2 and 3
// trade places only when the question is Arabic and has exactly four answers.
TEST(QuizButtons, OnlyArabicFourAnswerQuestionsShowTheLastTwoAnswersTheOtherWayRound) {
  struct Case {
    size_t answer, count;
    bool arabic;
    size_t button;
  };
  // The row with answer 2 of 3 in Arabic keeps button 2, which shows that the swap depends on the
  // answer count and not just on the position.
  const Case cases[] = {
      {0, 4, true, 0}, {1, 4, true, 1},  {2, 4, true, 3},  {3, 4, true, 2}, {2, 3, true, 2},
      {1, 2, true, 1}, {2, 4, false, 2}, {3, 4, false, 3}, {0, 1, true, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QuestionStructure::ButtonOf(c.answer, c.count, c.arabic), c.button)
        << "answer " << c.answer << " of " << c.count << (c.arabic ? " in Arabic" : " in English");
  }
}

// A record whose first question is `first` and whose three others are sound.
std::string Record(const std::string& first, const std::string& topicType = "\"topic_Type_0\"",
                   const std::string& cost = "1") {
  // With only two answers the right one is on button 1 in both languages, so these filler
  // questions stay sound whichever language the record is parsed as.
  const std::string sound =
      R"({"QuestionText": "Q", "answers": ["a", "b"], "correctAnswer": "b", "QuestionReward": 3,
          "correctAnswerIndex": 1})";
  // The type and the cost are pasted in as raw JSON. A caller must therefore bring the quotes for
  // a text, as in "\"topic_Type_6\"", and leave them out for a number, as in "-1".
  return R"({"topicType": )" + topicType + R"(, "topicStarsCost": )" + cost +
         R"(, "topicCoinsReward": 10, "topicFinStarsReward": 1, "questionStructures": [)" + first + "," +
         sound + "," + sound + "," + sound + "]}";
}

// The answers are raw JSON, while the text and the correct answer are put between quotes without
// escaping, so those two must not contain a quote or a backslash. The index is the button of the
// right answer, which in Arabic can differ from its place in the list.
std::string Question(const std::string& answers, const std::string& correct, int index,
                     const std::string& text = "Q") {
  return R"({"QuestionText": ")" + text + R"(", "answers": )" + answers + R"(, "correctAnswer": ")" +
         correct + R"(", "QuestionReward": 3, "correctAnswerIndex": )" + std::to_string(index) + "}";
}

TEST(QuizRecord, SoundRecordsReadInBothLanguagesWithTheRightAnswerOnItsButton) {
  struct Case {
    const char* name;
    bool arabic;
    std::string question;
  };
  // In the second case "c" is stored at position 2 but the index is 3, because four Arabic answers
  // swap the last two. The third case is the mirror image: "d" is stored at 3 and sits on button
  // 2.
  const Case cases[] = {
      {"English four answers", false, Question(R"(["a", "b", "c", "d"])", "c", 2)},
      {"Arabic four answers, third stored answer", true, Question(R"(["a", "b", "c", "d"])", "c", 3)},
      {"Arabic four answers, fourth stored answer", true, Question(R"(["a", "b", "c", "d"])", "d", 2)},
      {"Arabic three answers", true, Question(R"(["a", "b", "c"])", "c", 2)},
      {"one answer", false, Question(R"(["a"])", "a", 0)},
  };
  for (const Case& c : cases) {
    Topic topic;
    const auto error = QuizTopics::ParseRecord(Record(c.question), "t.json", c.arabic, topic);
    EXPECT_FALSE(error) << c.name << ": " << *error;
    EXPECT_EQ(topic.questionStructures.size(), 4u) << c.name;
  }
}

// The whole message is compared, so a change of wording in ParseRecord has to be made here too.
TEST(QuizRecord, EachBrokenRecordIsRefusedNamingTheFileAndTheKey) {
  struct Case {
    bool arabic;
    std::string text;
    std::string error;
  };
  // The quote before the key is left open on purpose: each case adds the rest of the key and then
  // the closing quote.
  const std::string q0 = "t.json: key \"questionStructures[0]";
  // Except for the two cases about the record's shape, each text departs from a sound record in
  // one point, so the expected error is the only one due. "Yes " with its trailing space shows
  // that answers are matched exactly, without trimming.
  const Case cases[] = {
      {false, Record(Question(R"(["Yes", "No"])", "Yes ", 0)),
       q0 + ".correctAnswer\": \"Yes \" is none of the answers"},
      {true, Record(Question(R"(["a", "b", "c", "d"])", "c", 2)),
       q0 + ".correctAnswerIndex\": 2, but the right answer (answers[2]) is on button 3"},
      {false, Record(Question(R"(["a", "b", "c", "d"])", "c", 3)),
       q0 + ".correctAnswerIndex\": 3, but the right answer (answers[2]) is on button 2"},
      {true, Record(Question(R"(["a", "b", "c"])", "c", 3)),
       q0 + ".correctAnswerIndex\": 3, but the right answer (answers[2]) is on button 2"},
      {false, Record(Question("[]", "a", 0)), q0 + ".answers\": has 0 answers; a question has 1 to 4"},
      {false, Record(Question(R"(["a", "b", "c", "d", "e"])", "a", 0)),
       q0 + ".answers\": has 5 answers; a question has 1 to 4"},
      {false, Record(Question(R"(["a", "b", "a"])", "b", 1)),
       q0 + ".answers[2]\": repeats an earlier answer"},
      {false, Record(Question(R"(["a", ""])", "a", 0)), q0 + ".answers[1]\": is empty"},
      {false, Record(Question(R"(["a", "b"])", "a", 0, "")), q0 + ".QuestionText\": is empty"},
      {false, Record(Question(R"(["a", 2])", "a", 0)),
       q0 + ".answers\": expected a list of texts, found number"},
      {false, Record(R"({"QuestionText": "Q", "answers": ["a"], "correctAnswer": "a", "QuestionReward": 3})"),
       q0 + ".correctAnswerIndex\" is missing"},
      {false, Record(R"({"QuestionText": "Q", "answers": ["a"], "correctAnswer": "a", "QuestionReward": 3,
                  "correctAnswerIndex": 0, "hint": "x"})"),
       q0 + ".hint\" names nothing"},
      {false, Record(Question(R"(["a"])", "a", 0), "\"topic_Type_6\""),
       "t.json: key \"topicType\": unknown name \"topic_Type_6\""},
      {false, Record(Question(R"(["a"])", "a", 0), "\"topic_Type_0\"", "-1"),
       "t.json: key \"topicStarsCost\": must not be negative"},
      {false,
       R"({"topicType": "topic_Type_0", "topicStarsCost": 1, "topicCoinsReward": 10,
           "topicFinStarsReward": 1, "questionStructures": []})",
       "t.json: key \"questionStructures\": has no questions"},
      {false, "[1, 2]", "t.json: expected an object with the key \"questionStructures\""},
  };
  for (const Case& c : cases) {
    Topic topic;
    // The records here carry a reward of 10, so 77 survives only if ParseRecord leaves its output
    // alone until the record has passed.
    topic.topicCoinsReward = 77;
    const auto error = QuizTopics::ParseRecord(c.text, "t.json", c.arabic, topic);
    ASSERT_TRUE(error) << c.error;
    EXPECT_EQ(*error, c.error);
    EXPECT_EQ(topic.topicCoinsReward, 77) << "a refused record leaves the topic as it was: " << c.error;
  }
  // The second holds a number too large for any number type.
  for (const char* text : {"{\"topicType\": ", "{\"topicStarsCost\": 1e999}"}) {
    Topic topic;
    const auto error = QuizTopics::ParseRecord(text, "t.json", false, topic);
    ASSERT_TRUE(error) << text;
    // Searching backwards from position 0 can only match at the start, so this tests the prefix
    // and leaves the rest of the message open.
    EXPECT_EQ(error->rfind("t.json: not valid JSON", 0), 0u) << *error;
  }
}

// A copy of the shipped topics to break one file at a time.
class QuizCopy {
 public:
  // The temporary folder is a member and so exists before this body runs. The recursive copy
  // creates the quizzes folder inside it, and every QuizCopy starts from undamaged files.
  QuizCopy() { fs::copy(ShippedQuizzes(), Folder(), fs::copy_options::recursive); }
  std::string Folder() const { return folder_.File("quizzes"); }
  std::string File(const std::string& name) const { return Folder() + "/" + name; }
  // The file is read completely before it is opened again for writing, since truncating it first
  // would lose the record. Both streams are temporaries that close at the end of their statements,
  // so the change is on disk when Edit returns.
  void Edit(const std::string& name, const std::function<void(RecordJson&)>& change) const {
    std::stringstream text;
    text << std::ifstream(File(name)).rdbuf();
    RecordJson record = RecordJson::parse(text.str());
    change(record);
    std::ofstream(File(name), std::ios::trunc) << record.dump(2);
  }
  // The load's error, or "" when it loads.
  std::string LoadError() const {
    QuizTopics topics;
    const auto error = topics.Load(Folder());
    return error ? *error : std::string();
  }

 private:
  test::TempFolder folder_;
};

TEST(QuizFolder, TopicsThatDisagreeOrAreMissingAreRefusedNamingTheFileAndTheKey) {
  // Index 3 is the last of the four shipped questions, so three remain.
  auto dropQuestion = [](RecordJson& record) { record["questionStructures"].erase(3); };
  struct Case {
    const char* name;
    std::function<void(QuizCopy&)> breakIt;
    std::string error;
  };
  const Case cases[] = {
      {"no Arabic record", [](QuizCopy& f) { fs::remove(f.File("joy_feelings.ar.json")); },
       "/joy_feelings.ar.json: is missing; every topic has both languages"},
      {"another cost in Arabic",
       [](QuizCopy& f) { f.Edit("joy_feelings.ar.json", [](RecordJson& r) { r["topicStarsCost"] = 2; }); },
       "/joy_feelings.ar.json: key \"topicStarsCost\": 2, but 1 in joy_feelings.en.json"},
      {"another type in Arabic",
       [](QuizCopy& f) {
         f.Edit("money_saving.ar.json", [](RecordJson& r) { r["topicType"] = "topic_Type_4"; });
       },
       "/money_saving.ar.json: key \"topicType\": topic_Type_4, but topic_Type_2 in money_saving.en.json"},
      {"one question fewer in Arabic", [&](QuizCopy& f) { f.Edit("joy_feelings.ar.json", dropQuestion); },
       "/joy_feelings.ar.json: key \"questionStructures\": 3 questions, but 4 in joy_feelings.en.json"},
      {"one question fewer in both",
       [&](QuizCopy& f) {
         // Both languages lose the question so that they still agree. With only one of them
         // changed, the mismatch between the files would be reported instead, as in the case
         // before.
         f.Edit("joy_feelings.en.json", dropQuestion);
         f.Edit("joy_feelings.ar.json", dropQuestion);
       },
       "/joy_feelings.en.json: key \"questionStructures\": has 3 questions; the quiz asks 4"},
      {"a broken record",
       [](QuizCopy& f) {
         // The right answer is stored at position 2, so 2 would be its button in English, but
         // among four Arabic answers it is shown on button 3.
         f.Edit("money_needs_prices.ar.json",
                [](RecordJson& r) { r["questionStructures"][1]["correctAnswerIndex"] = 2; });
       },
       "/money_needs_prices.ar.json: key \"questionStructures[1].correctAnswerIndex\": 2, but the right "
       "answer (answers[2]) is on button 3"},
      {"a name without its language",
       [](QuizCopy& f) { fs::copy(f.File("joy_feelings.en.json"), f.File("extra.json")); },
       "/extra.json: a quiz file is named <topic>.en.json or <topic>.ar.json"},
      {"two topics of one type",
       [](QuizCopy& f) {
         // Both languages are copied, or the missing partner would be the error. The message
         // expects joy_again to hold the type first and joy_feelings, later in name order, to be
         // the one refused.
         fs::copy(f.File("joy_feelings.en.json"), f.File("joy_again.en.json"));
         fs::copy(f.File("joy_feelings.ar.json"), f.File("joy_again.ar.json"));
       },
       "/joy_feelings.en.json: key \"topicType\": topic_Type_0 is the topic joy_again already"},
      {"a type without a topic",
       [](QuizCopy& f) {
         // Removing the pair avoids the error about a missing language and leaves only the gap in
         // the types.
         fs::remove(f.File("joy_play_health.en.json"));
         fs::remove(f.File("joy_play_health.ar.json"));
       },
       "quizzes: no topic has the type topic_Type_3"},
  };
  for (const Case& c : cases) {
    QuizCopy copy;
    c.breakIt(copy);
    const std::string error = copy.LoadError();
    // A search is used instead of equality because the path of the temporary folder comes before
    // the expected part.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.name << ": one error only: " << error;
  }
}

// One name is a loaded topic and the other differs from it by a single letter. Exactly one
// complaint shows that the good name passes and the bad one does not.
TEST(QuizReferences, ContentNamingAMissingTopicFailsTheStartUpCheckWithWhereItStands) {
  QuizTopics topics;
  ASSERT_FALSE(topics.Load(ShippedQuizzes()));
  LayoutLoader layouts;
  OperationRegistry operations;
  ContentReferences references;
  PlayerData record;
  Registrations registrations{layouts, operations, references, record};
  // The topics must be loaded and registered before Check runs, because the names it compares with
  // come from them.
  RegisterQuiz(registrations, topics);
  references.Use("quiz topic", "money_saving", "quiz.json, object Topics/Saving");
  references.Use("quiz topic", "money_savings", "quiz.json, object Topics/Savings");
  test::LogCapture log;
  const auto missing = references.Check();
  // The size is asserted because the lines below read the first entry.
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_NE(missing[0].find("quiz.json, object Topics/Savings"), std::string::npos) << missing[0];
  EXPECT_NE(missing[0].find("money_savings"), std::string::npos) << missing[0];
}

}  // namespace
}  // namespace kt
