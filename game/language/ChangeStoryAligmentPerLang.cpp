#include "game/language/ChangeStoryAligmentPerLang.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/core/PlayerData.h"

namespace kt {

void ChangeStoryAligmentPerLang::OnShown() {
  Label* label = Owner().GetComponent<Label>();
  if (!label) {
    Log::Warning("ChangeStoryAligmentPerLang on " + Owner().Path() + " has no label to align");
    return;
  }
  const bool arabic = playerData.isArabic;
  label->SetVAlign(TextVAlign::Top);
  label->SetAlign(arabic ? TextAlign::Right : TextAlign::Left);
  label->SetRightToLeft(arabic);
  // A new font family makes the label lay its text out again.
  label->SetFont(arabic ? arabicFontAsset : engFontAsset);
}

}  // namespace kt
