/*
 * Reflects an object's rectangle, fill, picture and label alignment in place, once per change of
 * language. No original values are stored: the same steps applied a second time restore them.
 */
#include "game/language/MirrorForArabic.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/PlayerData.h"
#include "game/language/LanguageController.h"

namespace kt {

void MirrorForArabic::OnShown() {
  Apply(playerData.isArabic);
  if (LanguageController* language = LanguageController::Instance) {
    onEnglish_ = language->OnChangeToEnglish.Subscribe([this] { Apply(false); });
    onArabic_ = language->OnChangeToArabic.Subscribe([this] { Apply(true); });
  }
}

void MirrorForArabic::OnHidden() {
  onEnglish_.Reset();
  onArabic_.Reset();
}

void MirrorForArabic::Apply(bool arabic) {
  // The controller may announce the language already in force; without this check that would undo
  // the mirror.
  if (arabic == mirrored_) return;
  mirrored_ = arabic;
  RectTransform& rect = Owner().Transform();
  // Kept because the next line overwrites it: anchors 0.1 to 0.4 become 0.6 to 0.9.
  const float left = rect.anchorMin.x;
  rect.anchorMin.x = 1 - rect.anchorMax.x;
  rect.anchorMax.x = 1 - left;
  rect.pivot.x = 1 - rect.pivot.x;
  rect.anchoredPosition.x = -rect.anchoredPosition.x;
  if (Image* image = Owner().GetComponent<Image>()) {
    if (image->fillMethod == FillMethod::Horizontal) image->fillOrigin = image->fillOrigin == 1 ? 0 : 1;
    if (image->fillMethod == FillMethod::Radial360) image->fillClockwise = !image->fillClockwise;
    // Flipped rather than set, so a picture that starts out mirrored gets its own state back in
    // English.
    if (picture) image->mirrored = !image->mirrored;
  }
  if (Label* label = Owner().GetComponent<Label>()) {
    // Any other alignment, such as centred, is left alone.
    if (label->Align() == TextAlign::Left) {
      label->SetAlign(TextAlign::Right);
    } else if (label->Align() == TextAlign::Right) {
      label->SetAlign(TextAlign::Left);
    }
  }
}

}  // namespace kt
