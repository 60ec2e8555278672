#pragma once
#include <string>

#include "engine/fields/ComponentFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace kt {

class CanvasGroup;
class GameObject;

// The opening of the town: two curtain panels slide apart and a veil fades while the town
// grows to its full size; input is held off until the town has arrived. Parts, found by name
// under its object when it is created:
//   Panel1, Panel2   the right and the left curtain, each moved outwards by the canvas width / 1.3
//   Veil             a CanvasGroup over the town, faded out
//   Blocker          swallows taps while shown
// and, from the scene's root, cityPanel (the town picture, "Town/City" unless set).
class GameIntroAnimation : public Component {
 public:
  static constexpr float kDelay = 0.25f;
  static constexpr float kOpenSeconds = 2.5f;
  static constexpr float kZoomSeconds = 2;
  static constexpr float kStartScale = 0.75f;
  static constexpr float kWidthShare = 1.3f;

  Ref<GameObject> rectTransformPanel1;
  Ref<GameObject> rectTransformPanel2;
  Ref<CanvasGroup> canvasPanel;
  Ref<GameObject> cityPanel;
  Ref<GameObject> rayCastBlocker;
  std::string cityPath = "Town/City";
  // Once the curtains have gone.
  Event<> OnOpened;

  void StartAnimation();

  static const ComponentFields<GameIntroAnimation>& Fields();

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
};

}  // namespace kt
