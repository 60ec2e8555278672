#pragma once
#include <array>
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/progress/StarType.h"
#include "game/quiz/QuestionStructure.h"
#include "game/quiz/Topic.h"

namespace kt {

class GameObject;
class Label;

// The questions page: takes the payment for a topic, puts its questions on the page one after
// another in their stored order, and counts the right answers, granting the topic's reward
// (its coins and one financial star) when all of them were right.
//
// Parts, found by path below its object (the quiz's root) when it is created unless set before:
//   Topics                           topicsPanel
//   Questions                        questionsPanel
//   Questions/Question/English       question: a Label
//   Questions/Question/Arabic        questionArabic: a Label
//   Questions/Answers/Answer<k>      answerBtns, k 0 to 3
//   Questions/Answers/Answer<k>/English, .../Arabic   answer_k and answer_k_Arabic: Labels
//   Finish/WellDone, Finish/BetterNextTime, Finish/Reward   wellDonePanel, betterNextTime,
//                                                           rewardUIObject
class TopicController : public Component {
 public:
  static constexpr size_t kButtons = QuestionStructure::kMaxAnswers;

  // The topic being played, in the language it was chosen in; none until a topic is chosen.
  const Topic* topic = nullptr;
  const QuestionStructure* _question = nullptr;
  std::int32_t questionIndex = 0;
  Ref<Label> question;
  Ref<Label> questionArabic;
  std::array<Ref<Label>, kButtons> answers;
  std::array<Ref<Label>, kButtons> answersArabic;
  std::array<Ref<GameObject>, kButtons> answerBtns;
  Ref<GameObject> topicsPanel;
  Ref<GameObject> questionsPanel;
  Ref<GameObject> wellDonePanel;
  Ref<GameObject> betterNextTime;
  Ref<GameObject> rewardUIObject;
  std::int32_t numberOfCorrectQuestions = 0;

  // Payment with the stars of one value: with enough of them the cost is taken (with sound and
  // saving) and the questions page replaces the topics page; without, nothing changes.
  void UpdateStarsJoy() { Pay(StarType::joy); }
  void UpdateStarscomm() { Pay(StarType::community); }
  void UpdateStarsFinanical() { Pay(StarType::Finantial); }
  void Pay(StarType value);
  void ViewQuestion();
  void AnsweringCorrect(bool correct);

  // True once the current topic's cost was taken.
  bool Paid() const { return paid_; }
  // True once an answer of this quiz was judged.
  bool Answered() const { return answered_; }

 protected:
  void OnCreated() override;

 private:
  void OnQuestionsShown();
  void GrantTopicReward();

  bool paid_ = false;
  bool answered_ = false;
};

}  // namespace kt
