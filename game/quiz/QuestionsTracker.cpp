/*
 * Runs a quiz from wiring to exit. At creation it finds its screens and links the topics and
 * answer buttons to itself and to one TopicController. Each answer then arrives through
 * QuestionIncreament, followed by FinishQuiz, which swaps the question screen for the finish
 * screen once enough are counted. The close, back and OK buttons all end in Leave, which frees the
 * game mode and finishes the game once only.
 */
#include "game/quiz/QuestionsTracker.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenParts.h"
#include "engine/ui/ScrollView.h"
#include "game/core/PlayerData.h"
#include "game/daycycle/TimeManager.h"
#include "game/journal/ActivityLog.h"
#include "game/minigames/MiniGameMode.h"
#include "game/progress/StarsManager.h"
#include "game/quiz/AnswerCheck.h"
#include "game/quiz/QuizParts.h"
#include "game/quiz/TopicController.h"
#include "game/quiz/TopicInitializer.h"
#include "game/quiz/TopicValues.h"
#include "game/sound/AudioControl.h"
#include "game/story/StoryManager.h"

namespace kt {
namespace {

void SetNumber(const Ref<Label>& label, std::int32_t number) {
  if (label) label->SetText(std::to_string(number));
}

}  // namespace

void QuestionsTracker::OnCreated() {
  const ScreenParts parts(Owner(), "QuestionsTracker");
  parts.Fill(currentScreen, kQuestions);
  parts.Fill(numOfQuestionsText, kNumber);
  parts.Fill(finishScreen, kFinish);
  parts.Fill(numOfCorrectQuestionsText, kCorrects);
  parts.Fill(scrollRect, kScroll, true);
  if (!topicController) topicController = Owner().GetComponent<TopicController>();
  if (!topicController) Log::Warning("QuestionsTracker on " + Owner().Path() + ": no TopicController");
  // A list set beforehand is kept, and the loops below fill only links that are still empty, so
  // links set by hand survive.
  if (topicInitializers.empty()) {
    if (const GameObject* topics = parts.Find<GameObject>(kTopics)) {
      std::vector<TopicInitializer*> found;
      topics->GetComponentsInChildren(found);
      topicInitializers.assign(found.begin(), found.end());
    }
  }
  GameObject* rewardText = Owner().Find(kRewardText);
  for (const auto& topic : topicInitializers) {
    if (!topic) continue;
    if (!topic->questionsTracker) topic->questionsTracker = this;
    if (!topic->topicController) topic->topicController = topicController.Get();
    if (!topic->rewardTextEndWindow && rewardText)
      topic->rewardTextEndWindow = rewardText->GetComponent<Label>();
  }
  std::vector<AnswerCheck*> checks;
  if (currentScreen) currentScreen->GetComponentsInChildren(checks);
  for (AnswerCheck* check : checks) {
    if (!check->questionsTracker) check->questionsTracker = this;
    if (!check->topicController) check->topicController = topicController.Get();
    if (check->buttons.empty()) check->buttons.assign(checks.begin(), checks.end());
  }
  clicks_.push_back(parts.OnClick(kClose, [this] { OnCloseClicked(); }));
  clicks_.push_back(parts.OnClick(kBack, [this] { GameFinished(); }));
  // The topic is marked done before the game ends, and only on this button; back and close leave
  // the flag as it was.
  clicks_.push_back(parts.OnClick(kOk, [this] {
    DimFinishedQuiz();
    GameFinished();
  }));
}

void QuestionsTracker::PrepareTheGame(bool isAutoStartAfterPrepareing) {
  SetShown(currentScreen, false);
  if (isAutoStartAfterPrepareing) StartTheGame();
}

void QuestionsTracker::StartTheGame() {
  // The counter starts at 0 while the label counts from 1, so the first question shows 1.
  SetNumber(numOfQuestionsText, questionsCounter + 1);
  if (scrollRect) scrollRect->SetHorizontalNormalizedPosition(0);
}

void QuestionsTracker::DefineGameMode() {
  MiniGameMode::Set(*this, MiniGameType::Education);
}

// The label is written before the counter is capped. With numberOfQuestions at 5, the fifth answer
// raises the counter from 4 to 5 and writes 6, which FinishQuiz replaces with 0 when it runs right
// after.
void QuestionsTracker::QuestionIncreament(bool correct) {
  questionsCounter += 1;
  SetNumber(numOfQuestionsText, questionsCounter + 1);
  if (questionsCounter > numberOfQuestions) questionsCounter = numberOfQuestions;
  if (correct) numOfCorrects += 1;
}

void QuestionsTracker::FinishQuiz() {
  Log::Info("FinishQuiz");
  if (questionsCounter < numberOfQuestions) return;
  if (ActivityLog* journal = ActivityLog::Instance) {
    journal->AddActivity("You Finished A Quiz Activity.");
    journal->AddActivity_Arabic("لقد انهيت لعبة الأسئلة");
  }
  quizFinished = true;
  SetShown(finishScreen, true);
  SetShown(currentScreen, false);
  // With the counter back at 0, another call stops at the check above instead of writing the
  // journal and raising the story event again.
  questionsCounter = 0;
  if (numOfQuestionsText) numOfQuestionsText->SetText("0");
  SetNumber(numOfCorrectQuestionsText, numOfCorrects);
  if (AudioControl::Instance) AudioControl::Instance->PlaySFXClip(AudioEnum::EndPanel);
  if (StoryManager::Instance) {
    // Only a perfect score counts as correct: 5 of 5 raises QuizFinishedCorrect, 4 of 5
    // QuizFinishedWrong. The score is cleared after this comparison, not before.
    StoryManager::Instance->ForcePlayStoryBlock(numOfCorrects == numberOfQuestions
                                                    ? StoryEventType::QuizFinishedCorrect
                                                    : StoryEventType::QuizFinishedWrong);
  }
  numOfCorrects = 0;
}

void QuestionsTracker::DimFinishedQuiz() {
  const Topic* topic = topicController ? topicController->topic : nullptr;
  if (!topic || topicInitializers.empty()) return;
  PlayerData* record = QuizRecord();
  if (!record) return;
  // A topic type without a flag yields null and leaves the record unchanged.
  if (bool* done = TopicDoneFlag(*record, static_cast<int>(topic->topicType))) *done = true;
}

void QuestionsTracker::GameFinished() {
  // Leave has the same check, but the refund below comes before it, so without this one a second
  // tap would give the stars back twice.
  if (ended_) return;
  const Topic* topic = topicController ? topicController->topic : nullptr;
  // The topic's cost is returned only if it was paid and the player backs out before answering
  // anything. One answer, right or wrong, forfeits it, and so does a finished quiz.
  if (!quizFinished && topic && topicController->Paid() && !topicController->Answered()) {
    if (StarsManager* stars = StarsManager::Instance) {
      stars->UpdateStars(TopicStarType(static_cast<int>(topic->topicType)), topic->topicStarsCost, true,
                         true);
    } else {
      Log::Warning("QuestionsTracker: no star manager; the quiz's stars are not given back");
    }
  }
  Leave(GameEndStat::Success);
}

void QuestionsTracker::OnCloseClicked() {
  Leave(GameEndStat::Cancelled);
}

void QuestionsTracker::Leave(GameEndStat end) {
  if (ended_) return;
  // Set before the calls below, so that if one of them leads back here nothing runs a second time.
  ended_ = true;
  // The rollover waits for a free town.
  MiniGameMode::Set(*this, MiniGameType::Empty);
  if (TimeManager::Instance) TimeManager::Instance->ResetDayTime();
  FinishGame(end);
}

}  // namespace kt
