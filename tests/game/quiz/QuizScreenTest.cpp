/*
 * Plays the shipped quiz screen from its layout file with the shipped topics, a player record, the
 * star manager and sound. Build wires these together; the tests then tap cards, answers and
 * buttons by their path below the quiz object and read pages, labels, coins and stars. A card
 * costs one star of its value and opens four questions, each answer is followed by a pause before
 * the next one, and a finish page sums up. Leaving reports a single end, which the fixture
 * collects in a list. Some tests call the controller or tracker directly to reach states that taps
 * cannot.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/flowchart/OperationRegistry.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/ContentReferences.h"
#include "game/core/Registrations.h"
#include "game/language/LanguageController.h"
#include "game/language/LanguageRegistration.h"
#include "game/progress/StarsManager.h"
#include "game/quiz/AnswerCheck.h"
#include "game/quiz/QuestionsTracker.h"
#include "game/quiz/QuizRegistration.h"
#include "game/quiz/QuizTopics.h"
#include "game/quiz/TopicController.h"
#include "game/quiz/TopicInitializer.h"
#include "game/quiz/TopicValues.h"
#include "game/sound/SoundRegistration.h"
#include "tests/game/progress/ProgressFixture.h"
#include "tests/support/PointerTap.h"
#include "tests/support/SourceTree.h"

namespace kt {
namespace {

constexpr int kPauseFrames = 121;  // the 2 s after an answer, and the frame that ends them

// The shipped quiz screen and topics over a record, the star manager and the sound, as the
// school's panel builds it; taps go through the scene's input routing.
class QuizScreen : public test::ProgressFixture {
 protected:
  // Can be called several times in one test and gives a new scene each time, but leaves the
  // collected ends as they are. It returns void because the ASSERT macros can only be used in such
  // functions.
  void Build(const std::string& record, bool withLanguage = false) {
    // The record object outlives a single Build, so a topic marked done earlier in the test would
    // otherwise still dim its card.
    for (int slot = 0; slot < kTopicTypeCount; ++slot) *TopicDoneFlag(record_, slot) = false;
    SetRecord(record);
    NewScene();
    scene_->Root().AddComponent<Canvas>();
    AddStars();
    // Each scene has its own loader, as the town's has.
    LayoutLoader& loader = scene_->System<LayoutLoader>();
    // Kept as members because the registrations refer to them, so they have to live on after Build
    // returns.
    operations_ = std::make_unique<OperationRegistry>();
    references_ = std::make_unique<ContentReferences>();
    Registrations registrations{loader, *operations_, *references_, record_, 1};
    auto& topics = scene_->System<QuizTopics>();
    ASSERT_FALSE(topics.Load(test::SourcePath("content/quizzes")).has_value());
    // Registration comes before the template is built: the layout names components that the loader
    // must already know how to create.
    RegisterLanguage(registrations);
    RegisterSound(registrations, audio_->Sounds());
    RegisterQuiz(registrations, topics);
    // Added before the quiz, so the language controller is already in the scene when the quiz
    // joins it.
    if (withLanguage)
      language_ = &scene_->Root().AddChild("Language").AddComponent<LanguageController>(record_);
    Frames(1);
    // Built whole before it joins the scene, as the school's panel builds it.
    auto built = loader.Template(test::SourcePath("content/layouts/quiz/quiz.json")).Build();
    ASSERT_NE(built, nullptr);
    GameObject* quiz = &scene_->Root().AddChild(std::move(built));
    tracker_ = quiz->GetComponent<QuestionsTracker>();
    controller_ = quiz->GetComponent<TopicController>();
    ASSERT_TRUE(tracker_ && controller_);
    // Opens the quiz for play. The subscription follows, and assigning it to ends_ replaces the
    // one from an earlier Build.
    tracker_->PrepareTheGame(true);
    ends_ =
        tracker_->OnGameFinished.Subscribe([this](MiniGameBase::GameEndStat end) { ends.push_back(end); });
    Frames(1);
  }

  GameObject& Part(const std::string& path) const {
    // Paths start at the quiz object. A wrong path fails the test but returns the scene root, so
    // the calling line can go on without a null reference.
    GameObject* object = tracker_->Owner().Find(path);
    EXPECT_NE(object, nullptr) << path;
    return object ? *object : scene_->Root();
  }
  // Takes the parents into account: an object that is active itself does not count as shown on a
  // hidden page.
  bool Shown(const std::string& path) const { return Part(path).ActiveInHierarchy(); }
  std::string Text(const std::string& path) const {
    const Label* label = Part(path).GetComponent<Label>();
    // The placeholder differs from any text the tests expect, so a missing label shows up as a
    // readable mismatch.
    return label ? label->Text() : "<no label>";
  }
  void Tap(const std::string& path) {
    // Goes through the pointer like a player's tap, so a button that is not interactable ignores
    // it. The frame afterwards lets the result reach the screen; tests that count frames must
    // include it.
    TapMiddleOf(*scene_, Part(path));
    Frames(1);
  }
  static std::string Card(int slot) { return "Topics/Grid/Topic" + std::to_string(slot); }
  // Shares its name with the method that answers a question. The argument type decides: a size_t
  // gives a path, a bool plays an answer.
  static std::string Answer(size_t button) { return "Questions/Answers/Answer" + std::to_string(button); }

  // The button the question on screen has its right answer on, in the record's language.
  size_t RightButton() const {
    // Finds the right answer by its text, then asks ButtonOf for its place, because Arabic swaps
    // the last two of four answers: answer 2 is then on button 3. If no text matches it returns 0.
    const QuestionStructure& question = *controller_->_question;
    for (size_t k = 0; k < question.answers.size(); ++k) {
      if (question.answers[k] == question.correctAnswer) {
        return QuestionStructure::ButtonOf(k, question.answers.size(), record_.isArabic);
      }
    }
    return 0;
  }
  // Needs a question with at least two answers, since it picks button 1 whenever button 0 is
  // right.
  size_t WrongButton() const { return RightButton() == 0 ? 1 : 0; }
  // Taps the right or a wrong answer and waits for the next question.
  void Answer(bool right) {
    Tap(Answer(right ? RightButton() : WrongButton()));
    // Runs out the pause, so after this the next question or the finish page is up.
    Frames(kPauseFrames);
  }

  std::unique_ptr<OperationRegistry> operations_;
  std::unique_ptr<ContentReferences> references_;
  LanguageController* language_ = nullptr;
  QuestionsTracker* tracker_ = nullptr;
  TopicController* controller_ = nullptr;
  std::vector<MiniGameBase::GameEndStat> ends;
  // Declared after ends, so it is destroyed before the list its callback writes to.
  Subscription ends_;
};

TEST_F(QuizScreen, TopicCardsOpenWithEnoughStarsOfTheirValueUntilTheTopicIsDone) {
  struct Case {
    const char* record;
    std::vector<bool> usable;  // slots 0 to 5
  };
  // Slots 0 and 3 cost joy, 1 and 4 community, 2 and 5 financial. Half a star is too little, and a
  // done topic stays closed however many stars there are: in the last case firstQuiz closes slot 0
  // and fifthQuiz slot 4. The financial value stays at 4 because a full row of 5 would be cashed
  // in at the start and leave no star to pay with.
  const Case cases[] = {
      {R"({})", {false, false, false, false, false, false}},
      {R"({"joyBar":1})", {true, false, false, true, false, false}},
      {R"({"joyBar":0.5,"communityEngagementBar":1})", {false, true, false, false, true, false}},
      {R"({"financialAwarenessBar":4,"firstQuiz":true})", {false, false, true, false, false, true}},
      {R"({"joyBar":5,"communityEngagementBar":5,"financialAwarenessBar":4,"firstQuiz":true,"fifthQuiz":true})",
       {false, true, true, true, false, true}},
  };
  for (const Case& c : cases) {
    Build(c.record);
    for (int slot = 0; slot < 6; ++slot) {
      SCOPED_TRACE(std::string(c.record) + " slot " + std::to_string(slot));
      EXPECT_EQ(Part(Card(slot)).GetComponent<Button>()->interactable, c.usable[static_cast<size_t>(slot)]);
      EXPECT_EQ(Shown(Card(slot) + "/Dim"), !c.usable[static_cast<size_t>(slot)]);
      EXPECT_EQ(Text(Card(slot) + "/Cost"), "-1");
      EXPECT_EQ(Text(Card(slot) + "/Coins"), "+10");
      EXPECT_EQ(Text(Card(slot) + "/Stars"), "+1");
    }
  }
}

TEST_F(QuizScreen, PayingShowsTheFirstQuestionAndTooFewStarsLeaveTheTopicsPage) {
  Build(R"({"joyBar":1.5,"communityEngagementBar":0.5})");
  EXPECT_TRUE(Shown("Topics"));
  EXPECT_FALSE(Shown("Questions"));
  EXPECT_FALSE(Shown("Finish"));
  EXPECT_EQ(Text("Questions/Number"), "1");

  // A dimmed card takes no tap; the payment checks the stars again when called anyway.
  Tap(Card(1));
  auto* community = Part(Card(1)).GetComponent<TopicInitializer>();
  // Calls the same steps without the button, so the payment itself has to refuse half a star and
  // leave the page and the value unchanged.
  community->OnTopicSelect();
  controller_->UpdateStarscomm();
  EXPECT_TRUE(Shown("Topics"));
  EXPECT_FALSE(Shown("Questions"));
  EXPECT_FLOAT_EQ(stars_->CommStars(), 0.5f);

  Tap(Card(0));
  // 1.5 - 1 = 0.5, both in the star manager and in the record.
  EXPECT_FLOAT_EQ(stars_->JoyStars(), 0.5f);
  EXPECT_FLOAT_EQ(record_.JoyBar(), 0.5f);
  EXPECT_FALSE(Shown("Topics"));
  EXPECT_TRUE(Shown("Questions"));
  const Topic& topic = scene_->System<QuizTopics>().Find("joy_feelings")->english;
  // Compares addresses: the controller points into the loaded topics and holds no copy, so those
  // topics have to outlive the quiz.
  EXPECT_EQ(controller_->topic, &topic);
  EXPECT_EQ(Text("Questions/Question/English"), topic.questionStructures[0].QuestionText);
  EXPECT_EQ(Text("Finish/Reward/Amount"), "+10");
}

TEST_F(QuizScreen, APerfectTopicPaysEachAnswerTheBonusAndAFinancialStar) {
  // Run in both languages because they judge answers by different rules but must pay the same.
  for (const bool arabic : {false, true}) {
    SCOPED_TRACE(arabic ? "Arabic" : "English");
    Build(arabic ? R"({"joyBar":1,"currentCoins":5,"isArabic":true})" : R"({"joyBar":1,"currentCoins":5})");
    Tap(Card(0));
    for (int question = 1; question <= 4; ++question) {
      EXPECT_EQ(Text("Questions/Number"), std::to_string(question));
      Answer(true);
    }
    // Four right answers at 3 coins each and the bonus of 10, on top of the 5 at the start, make
    // 27.
    EXPECT_EQ(record_.CurrentCoins(), 5 + 4 * 3 + 10);
    EXPECT_FLOAT_EQ(stars_->FinancialStars(), 1);
    EXPECT_TRUE(tracker_->quizFinished);
    EXPECT_TRUE(Shown("Finish"));
    EXPECT_FALSE(Shown("Questions"));
    EXPECT_TRUE(Shown("Finish/WellDone"));
    EXPECT_TRUE(Shown("Finish/Reward"));
    EXPECT_FALSE(Shown("Finish/BetterNextTime"));
    // The finish page keeps its 4 while the counters behind it are already back at zero, as the
    // next two checks show. The label therefore has to be filled before the reset.
    EXPECT_EQ(Text("Finish/Corrects"), "4");
    EXPECT_EQ(Text("Questions/Number"), "0");
    EXPECT_EQ(tracker_->numOfCorrects, 0);
    // The next question is already on the page under the finish screen.
    EXPECT_EQ(controller_->_question, &controller_->topic->questionStructures[0]);
  }
}

TEST_F(QuizScreen, AWrongAnswerKeepsTheCoinsOfTheRightOnesAndEndsWithEncouragement) {
  Build(R"({"communityEngagementBar":1,"currentCoins":0})");
  Tap(Card(1));
  Answer(true);
  Answer(false);
  Answer(true);
  Answer(true);
  // Three right answers at 3 coins each. One wrong answer costs the bonus of 10 and the financial
  // star, but the quiz still goes on to its last question.
  EXPECT_EQ(record_.CurrentCoins(), 3 * 3);
  EXPECT_FLOAT_EQ(stars_->FinancialStars(), 0);
  EXPECT_TRUE(Shown("Finish/BetterNextTime"));
  EXPECT_FALSE(Shown("Finish/WellDone"));
  EXPECT_FALSE(Shown("Finish/Reward"));
  EXPECT_EQ(Text("Finish/Corrects"), "3");
}

TEST_F(QuizScreen, ATapMarksEveryButtonAndTakesNoOtherTapUntilTheNextQuestion) {
  Build(R"({"joyBar":1,"currentCoins":0})");
  Tap(Card(0));
  const QuestionStructure* first = controller_->_question;
  // Taken before the tap and kept, since the question on screen changes once the pause is over.
  const size_t right = RightButton();
  Tap(Answer(right));
  for (size_t button = 0; button < first->answers.size(); ++button) {
    SCOPED_TRACE(button);
    auto* check = Part(Answer(button)).GetComponent<AnswerCheck>();
    EXPECT_EQ(Shown(Answer(button) + "/Right"), button == right);
    EXPECT_EQ(Shown(Answer(button) + "/Wrong"), button != right);
    // Each button takes the picture for its own verdict, so the right one is shown even when a
    // wrong one is tapped.
    EXPECT_EQ(Part(Answer(button)).GetComponent<Image>()->picture,
              button == right ? check->correct : check->wrong);
    EXPECT_FALSE(Part(Answer(button)).GetComponent<Button>()->interactable);
  }
  EXPECT_EQ(record_.CurrentCoins(), 3);
  // Neither the same button nor another may count during the pause, or one question could pay
  // twice.
  Tap(Answer(right));
  Tap(Answer(WrongButton()));
  EXPECT_EQ(record_.CurrentCoins(), 3);
  EXPECT_EQ(controller_->numberOfCorrectQuestions, 1);

  // Each of the three taps above has already run one frame, so 118 more complete the 121 of the
  // pause.
  Frames(kPauseFrames - 3);
  EXPECT_NE(controller_->_question, first);
  // The counter starts at 0 while the label starts at 1, so a counter of 1 reads as question 2.
  EXPECT_EQ(tracker_->questionsCounter, 1);
  EXPECT_EQ(Text("Questions/Number"), "2");
  for (size_t button = 0; button < 4; ++button) {
    SCOPED_TRACE(button);
    EXPECT_FALSE(Shown(Answer(button) + "/Right"));
    EXPECT_FALSE(Shown(Answer(button) + "/Wrong"));
    EXPECT_EQ(Part(Answer(button)).GetComponent<Image>()->picture, "quiz/answer_idle");
    EXPECT_TRUE(Part(Answer(button)).GetComponent<Button>()->interactable);
  }
}

TEST_F(QuizScreen, EnglishIsJudgedByTextAndArabicByButtonIndex) {
  // Gives a made-up question with the labels its buttons should carry and the verdict of each. In
  // English a button is right if its text equals correctAnswer exactly, so "b " with a space
  // matches nothing. In Arabic the button's position is compared with correctAnswerIndex, which
  // counts buttons, not answers: with four answers "c" is answer 2 but sits on button 3, hence
  // index 3.
  struct Case {
    bool arabic;
    std::vector<std::string> answers;
    std::string correctAnswer;
    int correctAnswerIndex;
    std::vector<std::string> labels;  // buttons in order; "" for a hidden one
    std::vector<bool> right;
  };
  const Case cases[] = {
      {false, {"a", "b", "c", "d"}, "c", 2, {"a", "b", "c", "d"}, {false, false, true, false}},
      // A right answer no button shows exactly: every button is wrong.
      {false, {"a", "b"}, "b ", 1, {"a", "b", "", ""}, {false, false, false, false}},
      // Arabic four-answer questions show answers 2 and 3 the other way round.
      {true, {"a", "b", "c", "d"}, "c", 3, {"a", "b", "d", "c"}, {false, false, false, true}},
      {true, {"a", "b", "c"}, "c", 2, {"a", "b", "c", ""}, {false, false, true, false}},
      // The index decides whatever the text says.
      {true, {"a", "b", "c"}, "no such answer", 1, {"a", "b", "c", ""}, {false, true, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.correctAnswer + (c.arabic ? " in Arabic" : " in English"));
    Build(c.arabic ? R"({"isArabic":true})" : R"({})");
    Topic topic;
    topic.questionStructures.push_back({"?", c.answers, c.correctAnswer, 3, c.correctAnswerIndex});
    controller_->topic = &topic;
    // No topic has been paid for, so the page is opened by hand; without that its buttons would
    // not count as shown.
    Part("Questions").SetActive(true);
    controller_->ViewQuestion();
    const std::string language = c.arabic ? "/Arabic" : "/English";
    EXPECT_EQ(Text("Questions/Question" + language), "?");
    for (size_t button = 0; button < 4; ++button) {
      SCOPED_TRACE(button);
      const bool shown = !c.labels[button].empty();
      EXPECT_EQ(Shown(Answer(button)), shown);
      if (shown) EXPECT_EQ(Text(Answer(button) + language), c.labels[button]);
      // Asks for the verdict without a tap, so all four buttons can be checked on one question.
      EXPECT_EQ(Part(Answer(button)).GetComponent<AnswerCheck>()->IsRight(), c.right[button]);
    }
    // The topic is a local of this loop round, so the controller must let go of it before it is
    // destroyed.
    controller_->topic = nullptr;
  }
}

TEST_F(QuizScreen, ASwitchOfLanguageShowsTheQuestionOnScreenInTheNewLanguage) {
  Build(R"({"joyBar":1,"currentCoins":0})", true);
  Tap(Card(0));
  Answer(true);
  const QuizTopic& topic = *scene_->System<QuizTopics>().Find("joy_feelings");
  // The change takes two calls: the first picks the language and ApplyChange puts it into effect,
  // after which one frame brings the screen up to date.
  language_->ChangeToArabic();
  language_->ApplyChange();
  Frames(1);
  EXPECT_EQ(controller_->topic, &topic.arabic);
  // One question is answered, so the quiz stays at index 1 and shows that question's Arabic form
  // instead of starting over.
  EXPECT_EQ(controller_->_question, &topic.arabic.questionStructures[1]);
  EXPECT_TRUE(Shown("Questions/Question/Arabic"));
  EXPECT_EQ(Text("Questions/Question/Arabic"), topic.arabic.questionStructures[1].QuestionText);
  Answer(true);
  Answer(true);
  language_->ChangeToEnglish();
  language_->ApplyChange();
  Frames(1);
  EXPECT_EQ(Text("Questions/Question/English"), topic.english.questionStructures[3].QuestionText);
  Answer(true);
  // Right answers add up across the switches: 4 * 3 + 10 = 22 coins, as in a quiz played in one
  // language.
  EXPECT_EQ(record_.CurrentCoins(), 4 * 3 + 10);
  EXPECT_TRUE(Shown("Finish/WellDone"));
}

TEST_F(QuizScreen, LeavingGivesTheStarsBackOnlyForAPaidQuizWithNoAnswerYet) {
  struct Case {
    const char* name;
    int answers;          // taken before leaving; -1: no topic paid
    bool waitForNext;     // after the last answer, the pause runs out first
    const char* leaveBy;  // the button tapped
    float joyAfter;
    int coinsAfter;
    MiniGameBase::GameEndStat end;
  };
  // Paying takes the joy value from 1 to 0, and Back returns that star only if no question has
  // been answered. A single answer forfeits it, even during its pause, but its 3 coins stay. Close
  // on the topics page has nothing to return and ends as Cancelled, while Back ends as Success
  // although the quiz was not completed.
  const Case cases[] = {
      {"back from the first question", 0, false, "Questions/Back", 1, 0, MiniGameBase::GameEndStat::Success},
      {"back during the first pause", 1, false, "Questions/Back", 0, 3, MiniGameBase::GameEndStat::Success},
      {"back at the second question", 1, true, "Questions/Back", 0, 3, MiniGameBase::GameEndStat::Success},
      {"close on the topics page", -1, false, "Topics/Close", 1, 0, MiniGameBase::GameEndStat::Cancelled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(R"({"joyBar":1,"currentCoins":0})");
    if (c.answers >= 0) Tap(Card(0));
    for (int i = 0; i < c.answers; ++i) {
      Tap(Answer(RightButton()));
      // Waits between answers, but after the last one only if the case asks for it, which is how a
      // case leaves in the middle of a pause.
      if (c.waitForNext || i + 1 < c.answers) Frames(kPauseFrames);
    }
    Tap(c.leaveBy);
    // Lets a pause that was running when the player left come to its end, which must neither pay
    // again nor report a second end.
    Frames(kPauseFrames);
    EXPECT_FLOAT_EQ(stars_->JoyStars(), c.joyAfter);
    EXPECT_EQ(record_.CurrentCoins(), c.coinsAfter);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], c.end);
    // Build does not empty this list, and the next case expects exactly one end in it.
    ends.clear();
  }
}

TEST_F(QuizScreen, AChosenTopicThatWasNotPaidGivesNothingBack) {
  Build(R"({"joyBar":0.5})");
  Part(Card(0)).GetComponent<TopicInitializer>()->OnTopicSelect();
  // Half a star cannot pay the price of one, so the topic is chosen but not paid. Giving a star
  // back on leaving would raise 0.5 to 1.5.
  controller_->UpdateStarsJoy();
  tracker_->GameFinished();
  EXPECT_FLOAT_EQ(stars_->JoyStars(), 0.5f);
  EXPECT_EQ(ends.size(), 1u);
  // Only one way out is taken.
  tracker_->OnCloseClicked();
  tracker_->GameFinished();
  EXPECT_EQ(ends.size(), 1u);
}

TEST_F(QuizScreen, TheFinishButtonMarksTheTopicDoneAndItsCardStaysDimmed) {
  Build(R"({"joyBar":2,"currentCoins":0})");
  Tap(Card(3));
  // The third answer is wrong, so this also shows that a topic counts as done without a perfect
  // score.
  for (int i = 0; i < 4; ++i) Answer(i != 2);
  Tap("Finish/Ok");
  // Slot 3 sets forthQuiz and nothing else; slot 0 costs joy as well, so a mix-up of the two would
  // show in firstQuiz.
  EXPECT_TRUE(record_.forthQuiz);
  EXPECT_FALSE(record_.firstQuiz);
  // A finished quiz gives nothing back.
  EXPECT_FLOAT_EQ(stars_->JoyStars(), 1);
  ASSERT_EQ(ends.size(), 1u);

  // A new scene with the flag in the record: card 3 is dimmed although 2 joy stars would pay for
  // it, and card 0, which costs the same, stays open.
  Build(R"({"joyBar":2,"forthQuiz":true})");
  EXPECT_TRUE(Shown(Card(3) + "/Dim"));
  EXPECT_FALSE(Part(Card(3)).GetComponent<Button>()->interactable);
  EXPECT_TRUE(Part(Card(0)).GetComponent<Button>()->interactable);
}

}  // namespace
}  // namespace kt
