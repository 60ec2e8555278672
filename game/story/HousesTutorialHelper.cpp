/*
 * Switches the houses picture and the dialogue panel's fade together; panelAlpha_ holds the
 * original alpha and doubles as the sign that the fade is on.
 */
#include "game/story/HousesTutorialHelper.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"

namespace kt {

void HousesTutorialHelper::TurnHousesTutorialOn() {
  Owner().SetActive(true);
  Image* panel = Panel();
  // A second call must not store the already faded alpha as the original.
  if (!panel || panelAlpha_) return;
  panelAlpha_ = panel->color.a;
  // An alpha of 1 becomes about 0.22; one below 0.78 stops at 0.
  panel->color.a = std::max(0.0f, panel->color.a - kPanelFade);
}

void HousesTutorialHelper::TurnHousesTutorialOFF() {
  Owner().SetActive(false);
  Image* panel = Panel();
  if (panel && panelAlpha_) panel->color.a = *panelAlpha_;
  panelAlpha_.reset();
}

Image* HousesTutorialHelper::Panel() {
  if (!dialogueBox && GetScene()) dialogueBox = GetScene()->FindComponent<DialogueBox>();
  GameObject* box = dialogueBox ? dialogueBox->Owner().Find("Box") : nullptr;
  GameObject* first = box ? box->Child(0) : nullptr;
  Image* image = first ? first->GetComponent<Image>() : nullptr;
  if (!image) Log::Warning("HousesTutorialHelper: no dialogue box panel to fade");
  return image;
}

}  // namespace kt
