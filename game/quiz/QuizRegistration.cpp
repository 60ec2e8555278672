#include "game/quiz/QuizRegistration.h"

#include <string_view>

#include "game/core/ContentReferences.h"
#include "game/core/Registrations.h"
#include "game/quiz/QuizTopics.h"

namespace kt {

void RegisterQuiz(Registrations& registrations, const QuizTopics& topics) {
  registrations.references.AddKind("quiz topic",
                                   [&topics](std::string_view name) { return topics.Find(name) != nullptr; });
}

}  // namespace kt
