/*
 * Tells the layout loader which quiz components a layout may name and which of their fields it may
 * set. Each field table pairs a key with a member and the kind of value accepted, and RegisterQuiz
 * hands the tables to the component registry. It also adds the reference kind under which topic
 * names are looked up in the loaded topics.
 */
#include "game/quiz/QuizRegistration.h"

#include <string_view>

#include "engine/layout/LayoutLoader.h"
#include "game/core/ContentReferences.h"
#include "game/core/Registrations.h"
#include "game/quiz/AnswerCheck.h"
#include "game/quiz/QuestionsTracker.h"
#include "game/quiz/QuizStarter.h"
#include "game/quiz/QuizTopics.h"
#include "game/quiz/TopicController.h"
#include "game/quiz/TopicInitializer.h"

namespace kt {
namespace {

// Built on the first call and kept for the program's life, so the returned reference stays good;
// the other tables do the same. The number of questions has a lower bound of 1, the counters 0.
const ComponentFields<QuestionsTracker>& TrackerFields() {
  using T = QuestionsTracker;
  static const auto fields = ComponentFields<T>()
                                 .Field("numberOfQuestions", &T::numberOfQuestions, IntValue{1, 100})
                                 .Field("questionsCounter", &T::questionsCounter, IntValue{0, 100})
                                 .Field("numOfCorrects", &T::numOfCorrects, IntValue{0, 100})
                                 .Field("quizFinished", &T::quizFinished, BoolValue{});
  return fields;
}

const ComponentFields<TopicController>& ControllerFields() {
  using T = TopicController;
  static const auto fields =
      ComponentFields<T>()
          .Field("questionIndex", &T::questionIndex, IntValue{0, 100})
          .Field("numberOfCorrectQuestions", &T::numberOfCorrectQuestions, IntValue{0, 100});
  return fields;
}

const ComponentFields<TopicInitializer>& TopicFields() {
  using T = TopicInitializer;
  // The index's upper bound follows kTopicTypeCount, so it moves with the number of topic types.
  // The value kind "quiz topic" must match the name RegisterQuiz gives to AddKind.
  static const auto fields = ComponentFields<T>()
                                 .Field("index", &T::index, IntValue{0, kTopicTypeCount - 1})
                                 .Field("topicName", &T::topicName, TextValue{"quiz topic"})
                                 .Field("titleEng", &T::titleEng, TextValue{})
                                 .Field("titleArabic", &T::titleArabic, TextValue{})
                                 .Field("icon", &T::icon, TextValue{"picture"})
                                 .Field("costIcon", &T::costIcon, TextValue{"picture"});
  return fields;
}

const ComponentFields<AnswerCheck>& AnswerFields() {
  using T = AnswerCheck;
  // Four buttons, 0 to 3, to match QuestionStructure::kMaxAnswers; raising that limit means
  // changing this bound as well.
  static const auto fields = ComponentFields<T>()
                                 .Field("index", &T::index, IntValue{0, 3})
                                 .Field("idle", &T::idle, TextValue{"picture"})
                                 .Field("correct", &T::correct, TextValue{"picture"})
                                 .Field("wrong", &T::wrong, TextValue{"picture"});
  return fields;
}

}  // namespace

void RegisterQuiz(Registrations& registrations, const QuizTopics& topics) {
  // The lookup runs at each check instead of copying the names, so it sees whatever topics a later
  // Load has put in place.
  registrations.references.AddKind("quiz topic",
                                   [&topics](std::string_view name) { return topics.Find(name) != nullptr; });
  ComponentRegistry& components = registrations.layouts.Components();
  components.Register<QuestionsTracker>("questionsTracker", TrackerFields());
  components.Register<TopicController>("topicController", ControllerFields());
  components.Register<TopicInitializer>("topicInitializer", TopicFields());
  components.Register<AnswerCheck>("answerCheck", AnswerFields());
  components.Register<QuizStarter>("quizStarter");
}

}  // namespace kt
