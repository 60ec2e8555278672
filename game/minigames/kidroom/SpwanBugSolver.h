#pragma once
#include <memory>

#include "engine/fields/ComponentFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace kt {

class GameObject;

// Restarts the kid room when the Button on its own object is pressed: the running room game
// ends and the room's panel opens anew with a fresh one, both lists rebuilt from the record.
class SpwanBugSolver : public Component {
 public:
  // The room game's object, set when the game is prepared.
  Ref<GameObject> targetObject;

  void RestartObject();

  static const ComponentFields<SpwanBugSolver>& Fields();
  std::unique_ptr<Component> Clone() const override;

 protected:
  void OnCreated() override;

 private:
  Subscription click_;
};

}  // namespace kt
