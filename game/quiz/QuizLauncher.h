#pragma once
#include <string>

#include "engine/pool/ObjectTemplate.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace kt {

class QuestionsTracker;

// Sits on the school's panel: each opening builds a fresh quiz from its layout file (found in
// the layouts' folder) as the panel's last child, and the quiz's end destroys it and closes the
// panel, which frees the town, lets the clock run and saves. A panel closed another way takes
// its quiz with it.
class QuizLauncher : public Component {
 public:
  // A layout file, relative to the layouts' folder.
  std::string layout = "quiz/quiz.json";

  QuestionsTracker* Quiz() const { return quiz_.Get(); }

 protected:
  void OnShown() override;
  void OnHidden() override;

 private:
  void Launch();
  void Finished();

  ObjectTemplate template_;
  Ref<QuestionsTracker> quiz_;
  Subscription finished_;
};

}  // namespace kt
