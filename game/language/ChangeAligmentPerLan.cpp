/*
 * Lays a row out for the record's language when it is shown, then follows the controller's two
 * events until it is hidden.
 */
#include "game/language/ChangeAligmentPerLan.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "game/core/PlayerData.h"
#include "game/language/LanguageController.h"

namespace kt {
namespace {

// The same alignment seen in a mirror: left and right trade places.
ChildAlignment Mirrored(ChildAlignment alignment) {
  // Counts on the alignments being numbered row by row, three columns each: 3 is in column 0 and
  // becomes 5, 5 becomes 3, and 4 in the middle stays 4.
  const int index = static_cast<int>(alignment), column = index % 3;
  return static_cast<ChildAlignment>(index - column + (2 - column));
}

}  // namespace

void ChangeAligmentPerLan::OnShown() {
  Apply(playerData.isArabic);
  // A switch while the row is up lays it out again at once.
  if (LanguageController* language = LanguageController::Instance) {
    onEnglish_ = language->OnChangeToEnglish.Subscribe([this] { Apply(false); });
    onArabic_ = language->OnChangeToArabic.Subscribe([this] { Apply(true); });
  }
}

void ChangeAligmentPerLan::OnHidden() {
  onEnglish_.Reset();
  onArabic_.Reset();
}

void ChangeAligmentPerLan::Apply(bool arabic) {
  if (auto* horizontalLayoutGroup = Owner().GetComponent<HorizontalLayoutGroup>()) {
    horizontalLayoutGroup->reverseArrangement = arabic;
    // Mirroring starts from the current value, so a repeated notification for the same language
    // would turn it back without this check.
    if (arabic != alignmentMirrored_) {
      horizontalLayoutGroup->childAlignment = Mirrored(horizontalLayoutGroup->childAlignment);
      alignmentMirrored_ = arabic;
    }
  }
  if (!scrollRect) return;
  Tweener& tweener = GetScene()->System<Tweener>();
  // Drops a scroll still waiting from an earlier call, so after two quick switches only the last
  // language sets the position.
  tweener.Cancel(Owner());
  tweener.DelayedCall(Owner(), kScrollDelay, [this, arabic] {
    if (ScrollView* scroll = scrollRect.Get()) scroll->SetHorizontalNormalizedPosition(arabic ? 1.0f : 0.0f);
  });
}

}  // namespace kt
