#pragma once

namespace kt {

class QuizTopics;
struct Registrations;

// The quizzes' part of a scene: the quiz screen's components and the names of quiz topics
// content may use ("quiz topic": the name of a topic's files, e.g. "joy_feelings"). The topics
// must live as long as the scene (they are its system in the town).
void RegisterQuiz(Registrations& registrations, const QuizTopics& topics);

}  // namespace kt
