/*
 * Runs the questions page from payment to the last answer. Pay takes the cost and swaps the
 * panels, after which ViewQuestion puts up the question at questionIndex and moves the index on,
 * and AnsweringCorrect counts and sets the finish screen's parts. topic and _question are plain
 * pointers into records held elsewhere, so those records must outlive their use here.
 * FollowLanguage moves both pointers together to the other record.
 */
#include "game/quiz/TopicController.h"

#include <algorithm>
#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenParts.h"
#include "game/core/PlayerData.h"
#include "game/journal/ActivityLog.h"
#include "game/language/LanguageController.h"
#include "game/progress/StarsManager.h"
#include "game/quiz/QuizParts.h"
#include "game/quiz/TopicValues.h"

namespace kt {

void TopicController::OnCreated() {
  const ScreenParts parts(Owner(), "TopicController");
  parts.Fill(topicsPanel, "Topics");
  parts.Fill(questionsPanel, "Questions");
  parts.Fill(question, "Questions/Question/English");
  parts.Fill(questionArabic, "Questions/Question/Arabic");
  for (size_t k = 0; k < kButtons; ++k) {
    const std::string button = "Questions/Answers/Answer" + std::to_string(k);
    parts.Fill(answerBtns[k], button);
    parts.Fill(answers[k], button + "/English");
    parts.Fill(answersArabic[k], button + "/Arabic");
  }
  parts.Fill(wellDonePanel, "Finish/WellDone");
  parts.Fill(betterNextTime, "Finish/BetterNextTime");
  parts.Fill(rewardUIObject, "Finish/Reward");
}

void TopicController::OnShown() {
  if (LanguageController* language = LanguageController::Instance) {
    onEnglish_ = language->OnChangeToEnglish.Subscribe([this] { FollowLanguage(false); });
    onArabic_ = language->OnChangeToArabic.Subscribe([this] { FollowLanguage(true); });
  }
}

void TopicController::OnHidden() {
  onEnglish_.Reset();
  onArabic_.Reset();
}

void TopicController::FollowLanguage(bool arabic) {
  const Topic* other = arabic ? topicArabic : topicEnglish;
  if (!topic || !other || other == topic || !_question) return;
  // questionIndex already points at the following question, so the place is taken from _question's
  // offset: on the third question questionIndex is 3 and shown is 2. The index is left alone, so
  // the quiz goes on in step.
  const size_t shown = static_cast<size_t>(_question - topic->questionStructures.data());
  if (shown >= other->questionStructures.size()) return;
  topic = other;
  _question = &other->questionStructures[shown];
  ShowQuestion();
}

void TopicController::Pay(StarType value) {
  PlayerData* record = QuizRecord();
  StarsManager* stars = StarsManager::Instance;
  if (!topic || !record || !stars) {
    Log::Warning("TopicController: no topic, record or star manager; nothing is paid");
    return;
  }
  // Having exactly the cost is enough: with a cost of 5, 5 stars pay and 4 change nothing.
  if (TopicStars(*record, static_cast<int>(value)) < topic->topicStarsCost) return;
  stars->UpdateStars(value, -topic->topicStarsCost, true, true);
  paid_ = true;
  SetShown(topicsPanel, false);
  SetShown(questionsPanel, true);
  OnQuestionsShown();
}

void TopicController::OnQuestionsShown() {
  numberOfCorrectQuestions = 0;
  ViewQuestion();
  if (ActivityLog* journal = ActivityLog::Instance) {
    journal->AddActivity("You Started A Quiz Activity.");
    journal->AddActivity_Arabic("لقد بدأت لعبةالأسئلة");
  }
}

void TopicController::ViewQuestion() {
  if (!topic || topic->questionStructures.empty()) {
    Log::Warning("TopicController: no topic with questions to show");
    return;
  }
  // Past the end it starts over: after the last of 4 questions the index is 4, and a further call
  // shows question 0.
  if (questionIndex < 0 || static_cast<size_t>(questionIndex) >= topic->questionStructures.size()) {
    questionIndex = 0;
  }
  _question = &topic->questionStructures[static_cast<size_t>(questionIndex)];
  questionIndex += 1;
  ShowQuestion();
}

void TopicController::ShowQuestion() {
  const size_t count = std::min(_question->answers.size(), kButtons);
  // All buttons are hidden first because the previous question may have had more answers; going
  // from 4 to 2 must leave buttons 2 and 3 hidden.
  for (const auto& button : answerBtns) SetShown(button, false);
  for (size_t k = 0; k < count; ++k) SetShown(answerBtns[k], true);

  const PlayerData* record = QuizRecord();
  // The record picks the labels, so it must already hold the new language when FollowLanguage gets
  // here.
  const bool arabic = record && record->isArabic;
  SetText(arabic ? questionArabic : question, _question->QuestionText);
  for (size_t k = 0; k < count; ++k) {
    const size_t button = QuestionStructure::ButtonOf(k, count, arabic);
    SetText(arabic ? answersArabic[button] : answers[button], _question->answers[k]);
  }
}

void TopicController::AnsweringCorrect(bool correct) {
  answered_ = true;
  if (correct) numberOfCorrectQuestions += 1;
  // Judged again after every answer, so the last one decides what the finish screen shows. With 4
  // questions, 3 right is not perfect, and the reward comes on the answer that brings the count to
  // 4.
  const bool perfect =
      topic && static_cast<size_t>(numberOfCorrectQuestions) == topic->questionStructures.size();
  if (perfect) GrantTopicReward();
  SetShown(wellDonePanel, perfect);
  SetShown(rewardUIObject, perfect);
  SetShown(betterNextTime, !perfect);
}

// Called only when the answers were perfect, which implies that topic is set; hence no null check.
void TopicController::GrantTopicReward() {
  if (PlayerData* record = QuizRecord()) record->UpdatePlayerCoins(topic->topicCoinsReward);
  if (StarsManager::Instance) StarsManager::Instance->UpdateStars(StarType::Finantial, 1, true, true);
}

}  // namespace kt
