#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/minigames/MiniGameBase.h"

namespace kt {

class GameObject;
class Label;
class ScrollView;
class TopicController;
class TopicInitializer;

// The quiz as one game: it counts the answers and the right ones, ends the quiz after
// numberOfQuestions answers with the finish screen and the story's praise or comfort, sets the
// topic's done flag, and leaves through one of two ways out. The launcher builds it fresh from
// its layout each time the school opens, so every quiz starts at the first question with all
// counters at 0, and destroys it when it ends.
//
// Parts, found by path below its object when it is created unless set before:
//   Questions           currentScreen: the questions page, hidden until a topic is paid
//   Questions/Number    numOfQuestionsText: a Label, the number of the question on screen
//   Finish              finishScreen, hidden until the quiz ends
//   Finish/Corrects     numOfCorrectQuestionsText: a Label
//   Topics/Scroll       scrollRect: a ScrollView over the topic buttons (optional)
//   Topics/Close        a Button: OnCloseClicked
//   Questions/Back      a Button: GameFinished
//   Finish/Ok           a Button: DimFinishedQuiz, then GameFinished
//   Finish/Reward/Amount  a Label, the topic buttons' rewardTextEndWindow
// Every TopicInitializer below Topics is a topic button and every AnswerCheck below Questions an
// answer button; the TopicController is on its object.
class QuestionsTracker : public MiniGameBase {
 public:
  static constexpr const char* kQuestions = "Questions";
  static constexpr const char* kNumber = "Questions/Number";
  static constexpr const char* kFinish = "Finish";
  static constexpr const char* kCorrects = "Finish/Corrects";
  static constexpr const char* kTopics = "Topics";
  static constexpr const char* kScroll = "Topics/Scroll";
  static constexpr const char* kClose = "Topics/Close";
  static constexpr const char* kBack = "Questions/Back";
  static constexpr const char* kOk = "Finish/Ok";
  static constexpr const char* kRewardText = "Finish/Reward/Amount";

  std::int32_t questionsCounter = 0;
  std::int32_t numberOfQuestions = 4;
  std::int32_t numOfCorrects = 0;
  bool quizFinished = false;
  Ref<GameObject> finishScreen;
  Ref<GameObject> currentScreen;
  Ref<Label> numOfQuestionsText;
  Ref<Label> numOfCorrectQuestionsText;
  Ref<TopicController> topicController;
  Ref<ScrollView> scrollRect;
  std::vector<Ref<TopicInitializer>> topicInitializers;

  // Hides the questions page, so the topics page is what shows; with autoStart it starts too.
  void PrepareTheGame(bool isAutoStartAfterPrepareing) override;
  void StartTheGame() override;
  void DefineGameMode();
  void QuestionIncreament(bool correct);
  void FinishQuiz();
  void DimFinishedQuiz();
  // A quiz left unfinished gives its stars back only when they were paid and no answer was
  // taken yet: coins already won for right answers stay won, so paying and leaving again and
  // again brings nothing.
  void GameFinished();
  void OnCloseClicked();

 protected:
  void OnCreated() override;

 private:
  // Once, by the way out taken.
  void Leave(GameEndStat end);

  std::vector<Subscription> clicks_;
  bool ended_ = false;
};

}  // namespace kt
