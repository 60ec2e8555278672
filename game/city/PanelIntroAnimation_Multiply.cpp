#include "game/city/PanelIntroAnimation_Multiply.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScreenParts.h"

namespace kt {
namespace {

constexpr float kStagger = 0.1f;  // seconds between two parts

}  // namespace

void PanelIntroAnimation_Multiply::Animate(Tweener& tweener) {
  ScreenParts(Owner(), "PanelIntroAnimation_Multiply").FillChildren(canvasAnimatedPanels, kAnimated);
  for (size_t k = 0; k < canvasAnimatedPanels.size(); ++k) {
    CanvasGroup* part = canvasAnimatedPanels[k].Get();
    if (!part) continue;
    const float delay = static_cast<float>(k) * kStagger;
    FadeIn(tweener, *part, delay);
    GrowIn(tweener, part->Owner(), delay);
  }
}

}  // namespace kt
