#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace kt {

class Button;
class GameObject;
class Image;
class Label;
class QuestionsTracker;
class TopicController;

// One answer button. A tap shows on every answer button at once whether it is the right one
// and takes no more taps; the tapped answer is judged (in English by its text, in Arabic by its
// index), a right one pays the question's coins, the sound plays, and 2 s later the next
// question comes with neutral buttons.
//
// Settings: index (the button's place, 0 to 3), idle, correct, wrong (pictures).
// Parts, found by path below its object when it is created unless set before:
//   English     answer: the English Label
//   Right       correctSign
//   Wrong       wrongSign
// and its own Image and Button. The quiz's root sets questionsTracker, topicController and
// buttons (every answer button, this one too).
class AnswerCheck : public Component {
 public:
  static constexpr float kPause = 2;
  static constexpr const char* kEnglish = "English";
  static constexpr const char* kRight = "Right";
  static constexpr const char* kWrong = "Wrong";

  std::int32_t index = 0;
  std::string idle;
  std::string correct;
  std::string wrong;
  Ref<QuestionsTracker> questionsTracker;
  Ref<TopicController> topicController;
  Ref<Label> answer;
  Ref<Image> image;
  std::vector<Ref<AnswerCheck>> buttons;
  Ref<GameObject> correctSign;
  Ref<GameObject> wrongSign;

  void OnChooseAction();
  void WaitAndGo();
  // Whether this button holds the right answer of the question on screen.
  bool IsRight() const;

 protected:
  void OnCreated() override;
  void OnShown() override;

 private:
  void CheckForAnswer();
  void ShowIdle(const std::string& picture);
  void ControlButtonsInteractibilty(bool interactable);

  Ref<Button> button_;
  Subscription click_;
};

}  // namespace kt
