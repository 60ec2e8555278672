/*
 * Runs one answer button through a full round: tap, verdict, pause, next question. OnChooseAction
 * marks and locks the whole group, reports the result to the topic controller, pays and saves the
 * coins, then schedules the rest. After the pause the tracker counts the answer and WaitAndGo
 * brings the next question and lets the tracker decide whether the quiz is over. The buttons share
 * the question on screen through topicController, so each can judge itself without being tapped.
 */
#include "game/quiz/AnswerCheck.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenParts.h"
#include "game/core/PlayerData.h"
#include "game/quiz/QuestionsTracker.h"
#include "game/quiz/QuizParts.h"
#include "game/quiz/TopicController.h"
#include "game/sound/AudioControl.h"

namespace kt {

void AnswerCheck::OnCreated() {
  const ScreenParts parts(Owner(), "AnswerCheck");
  parts.Fill(answer, kEnglish);
  parts.Fill(correctSign, kRight);
  parts.Fill(wrongSign, kWrong);
  if (!image) image = Owner().GetComponent<Image>();
  button_ = Owner().GetComponent<Button>();
  click_ = parts.OnClick(&Owner(), "its own object", [this] { OnChooseAction(); });
}

void AnswerCheck::OnShown() {
  ShowIdle(idle);
}

bool AnswerCheck::IsRight() const {
  const QuestionStructure* question = topicController ? topicController->_question : nullptr;
  if (!question) return false;
  const PlayerData* record = QuizRecord();
  if (record && record->isArabic) return index == question->correctAnswerIndex;
  // The comparison is exact, so the label has to hold the answer's text unchanged; a difference in
  // case or spacing makes the right button count as wrong.
  return answer && answer->Text() == question->correctAnswer;
}

void AnswerCheck::CheckForAnswer() {
  const bool right = IsRight();
  if (image) image->picture = right ? correct : wrong;
  SetShown(correctSign, right);
  SetShown(wrongSign, !right);
}

void AnswerCheck::ShowIdle(const std::string& picture) {
  if (image) image->picture = picture;
  SetShown(correctSign, false);
  SetShown(wrongSign, false);
}

// Marks every button as well as switching it. Turning taps back on therefore also judges the
// buttons against the question then on screen, which is why WaitAndGo calls ShowIdle afterwards.
void AnswerCheck::ControlButtonsInteractibilty(bool interactable) {
  for (const auto& check : buttons) {
    if (!check) continue;
    check->CheckForAnswer();
    if (check->button_) check->button_->interactable = interactable;
  }
}

void AnswerCheck::OnChooseAction() {
  if (!topicController || !topicController->_question || !questionsTracker) return;
  ControlButtonsInteractibilty(false);
  const bool right = IsRight();
  topicController->AnsweringCorrect(right);
  if (right) {
    // Coins won are kept even if the game ends before the topic does.
    if (PlayerData* record = QuizRecord()) {
      record->UpdatePlayerCoins(topicController->_question->QuestionReward);
      record->SaveData();
    }
  }
  if (AudioControl::Instance) {
    AudioControl::Instance->PlaySFXClip(right ? AudioEnum::correctAnswer : AudioEnum::wrongAnswer);
  }
  ControlButtonsInteractibilty(false);
  Scene* scene = Owner().GetScene();
  if (!scene) return;
  // The verdict is captured by value because it belongs to the question just answered. The tracker
  // has to count it before WaitAndGo, whose FinishQuiz call reads the new count.
  scene->System<Scheduler>().After(Owner(), kPause, [this, right] {
    if (questionsTracker) questionsTracker->QuestionIncreament(right);
    WaitAndGo();
  });
}

void AnswerCheck::WaitAndGo() {
  if (topicController) topicController->ViewQuestion();
  ControlButtonsInteractibilty(true);
  for (const auto& check : buttons) {
    if (check) check->ShowIdle(idle);
  }
  // Called after every answer; it returns early until the count reaches numberOfQuestions.
  if (questionsTracker) questionsTracker->FinishQuiz();
}

}  // namespace kt
