#pragma once
#include <array>
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/progress/StarType.h"
#include "game/quiz/QuestionStructure.h"
#include "game/quiz/Topic.h"

namespace kt {

class GameObject;
class Label;

// The questions page: takes the payment for a topic, puts its questions on the page one after
// another in their stored order, and counts the right answers, granting the topic's reward
// (its coins and one financial star) when all of them were right. A switch of language during
// the quiz puts the question on screen in the new language, from the topic's record in it.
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

  // The topic being played, in the language in force; none until a topic is chosen.
  const Topic* topic = nullptr;
  // Both language records of that topic, for a switch of language; none when unset.
  const Topic* topicEnglish = nullptr;
  const Topic* topicArabic = nullptr;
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
  // The next question.
  void ViewQuestion();
  void AnsweringCorrect(bool correct);

  // True once the current topic's cost was taken.
  bool Paid() const { return paid_; }
  // True once an answer of this quiz was judged.
  bool Answered() const { return answered_; }

 protected:
  void OnCreated() override;
  void OnShown() override;
  void OnHidden() override;

 private:
  void OnQuestionsShown();
  // The question on screen, in the record's language.
  void ShowQuestion();
  void FollowLanguage(bool arabic);
  void GrantTopicReward();

  bool paid_ = false;
  bool answered_ = false;
  Subscription onEnglish_;
  Subscription onArabic_;
};

}  // namespace kt
