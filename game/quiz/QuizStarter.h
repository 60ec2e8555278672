#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace kt {

// Sits on the school's panel: each opening sets the town's mode to Education and asks the
// mini-game launcher for a fresh quiz; the quiz's end closes the panel, which frees the town.
class QuizStarter : public Component {
 protected:
  void OnShown() override;
  void OnHidden() override;

 private:
  Subscription finished_;
};

}  // namespace kt
