#pragma once
#include <vector>

#include "game/city/PanelIntroAnimation_Small.h"

namespace kt {

// Brings a panel of several parts in whenever it is shown: the fader and the main panel fade in
// as with the small intro, without growing, and each animated part k fades in and grows from
// half its size k tenths of a second after the first. Parts, found by name under its object
// unless set in code: Fader and MainPanel as the small intro's, and
//   Animated/*   the parts, in child order, each a CanvasGroup
class PanelIntroAnimation_Multiply : public PanelIntroAnimation_Small {
 public:
  static constexpr const char* kAnimated = "Animated";

  std::vector<Ref<CanvasGroup>> canvasAnimatedPanels;

 protected:
  void Animate(Tweener& tweener) override;
};

}  // namespace kt
