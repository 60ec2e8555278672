#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kt {

class GameObject;

// Shows the object at `_go` (a path below its own object) exactly while the day clock runs, and
// hides it while the clock is stopped.
class AppearControl : public Component {
 public:
  std::string _go;

 protected:
  void OnFirstFrame() override;
  void OnUpdate(float dt) override;

 private:
  Ref<GameObject> target_;
};

}  // namespace kt
