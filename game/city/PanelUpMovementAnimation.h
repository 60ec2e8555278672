#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Ref.h"

namespace kt {

class CanvasGroup;
class GameObject;

// Brings a panel up from below whenever it is shown: its own CanvasGroup fades in over half a
// second while the main panel rises from one screen height lower to its place, with a little
// bounce. The place is the main panel's position the first time it is shown. Parts, found by
// name under its object unless set in code:
//   (itself)    a CanvasGroup
//   MainPanel   the part that rises
class PanelUpMovementAnimation : public Component {
 public:
  static constexpr const char* kMainPanel = "MainPanel";

  Ref<CanvasGroup> canvasAll;
  Ref<GameObject> canvasMainPanel;
  Vec2 initPosition;

 protected:
  void OnShown() override;
};

}  // namespace kt
