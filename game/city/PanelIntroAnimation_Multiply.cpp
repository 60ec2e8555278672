/*
 * Replaces the small intro's growing main panel with a staggered entrance of many parts; the
 * inherited OnShown runs the two common fades and then calls Animate.
 */
#include "game/city/PanelIntroAnimation_Multiply.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScreenParts.h"

namespace kt {
namespace {

constexpr float kStagger = 0.1f;  // seconds between two parts

}  // namespace

void PanelIntroAnimation_Multiply::Animate(Tweener& tweener) {
  if (canvasAnimatedPanels.empty()) {
    if (const auto* animated =
            ScreenParts(Owner(), "PanelIntroAnimation_Multiply").Find<GameObject>(kAnimated)) {
      for (size_t i = 0; i < animated->ChildCount(); ++i) {
        if (const GameObject* child = animated->Child(i))
          canvasAnimatedPanels.emplace_back(child->GetComponent<CanvasGroup>());
      }
    }
  }
  for (size_t k = 0; k < canvasAnimatedPanels.size(); ++k) {
    CanvasGroup* part = canvasAnimatedPanels[k].Get();
    if (!part) continue;
    // A child without a CanvasGroup keeps its slot, so parts 0, 1 and 3 start at 0, 0.1 and 0.3
    // seconds.
    const float delay = static_cast<float>(k) * kStagger;
    FadeIn(tweener, *part, delay);
    GrowIn(tweener, part->Owner(), delay);
  }
}

}  // namespace kt
