#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneSystem.h"
#include "game/quiz/Topic.h"

namespace kt {

class Scene;

// A topic in both its languages, named by its files: <name>.en.json and <name>.ar.json.
struct QuizTopic {
  std::string name;
  Topic english;
  Topic arabic;
};

// The quiz topics of the content folder's quizzes/, read and checked whole when the game
// starts, so that a question whose right answer no button shows fails there and not in play.
// The town's are a system of its scene (Scene::System<QuizTopics>()), so they live as long as
// the screens that show them.
class QuizTopics : public SceneSystem {
 public:
  QuizTopics() = default;
  explicit QuizTopics(Scene& /*scene*/) {}

  // How many questions a quiz asks. A topic holds exactly that many: the topic's reward is won
  // when the right answers reach its own count.
  static constexpr int kQuestionsPerQuiz = 4;

  // Reads every record of the folder and checks each on its own, both languages of a topic
  // together (the same type, cost, rewards, and the quiz's number of questions in each), and
  // that each topic type has exactly one topic. Returns the errors, each naming the file and the key; the
  // topics are replaced only when there are none.
  std::optional<std::string> Load(const std::string& folder, int questionsPerQuiz = kQuestionsPerQuiz);

  // One record: at least one question, 1 to 4 answers a question, none repeated; the
  // right-answer text is one of them and the right-answer index is the button that shows it in
  // the record's language. `out` is replaced only when there are no errors.
  static std::optional<std::string> ParseRecord(std::string_view text, const std::string& source, bool arabic,
                                                Topic& out);

  const QuizTopic* Find(std::string_view name) const;
  const std::vector<QuizTopic>& Topics() const { return topics_; }

  void Update(float /*dt*/) override {}

 private:
  std::vector<QuizTopic> topics_;
};

}  // namespace kt
