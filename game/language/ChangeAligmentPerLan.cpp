#include "game/language/ChangeAligmentPerLan.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "game/core/PlayerData.h"

namespace kt {

void ChangeAligmentPerLan::OnShown() {
  const bool arabic = playerData.isArabic;
  if (auto* horizontalLayoutGroup = Owner().GetComponent<HorizontalLayoutGroup>()) {
    horizontalLayoutGroup->reverseArrangement = arabic;
  }
  if (!scrollRect) return;
  Tweener& tweener = GetScene()->System<Tweener>();
  tweener.Cancel(Owner());
  tweener.DelayedCall(Owner(), kScrollDelay, [this, arabic] {
    if (ScrollView* scroll = scrollRect.Get()) scroll->SetHorizontalNormalizedPosition(arabic ? 1.0f : 0.0f);
  });
}

}  // namespace kt
