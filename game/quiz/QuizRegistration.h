#pragma once

namespace kt {

class QuizTopics;
struct Registrations;

// The quizzes' part of a scene: the names of quiz topics content may use ("quiz topic": the
// name of a topic's files, e.g. "joy_feelings"). The topics outlive the scene's start-up check.
void RegisterQuiz(Registrations& registrations, const QuizTopics& topics);

}  // namespace kt
