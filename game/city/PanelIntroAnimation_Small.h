#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kt {

class CanvasGroup;
class GameObject;
class Tweener;

// Brings a small panel in whenever it is shown: the fader behind it and the panel fade in over
// half a second, and the panel grows from half its size with a little bounce. Parts, found by
// name under its object unless set in code:
//   Fader       a CanvasGroup
//   MainPanel   a CanvasGroup
class PanelIntroAnimation_Small : public Component {
 public:
  static constexpr const char* kFader = "Fader";
  static constexpr const char* kMainPanel = "MainPanel";

  Ref<CanvasGroup> canvasFader;
  Ref<CanvasGroup> canvasMainPanel;

 protected:
  void OnShown() override;
  // What moves after the fades; the small panel's main panel grows.
  virtual void Animate(Tweener& tweener);

  // From transparent to opaque and from half size to whole, after delay seconds; the tweens
  // running on the object are cancelled first.
  static void FadeIn(Tweener& tweener, CanvasGroup& group, float delay);
  static void GrowIn(Tweener& tweener, GameObject& object, float delay);
};

}  // namespace kt
