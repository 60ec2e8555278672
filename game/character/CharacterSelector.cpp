/*
 * Keeps a figure in step with the player's record by building it on creation and redrawing it from
 * the record at the first frame and after each change signal.
 */
#include "game/character/CharacterSelector.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/character/CharacterChange.h"
#include "game/core/PlayerData.h"

namespace kt {

Event<>& CharacterSelector::OnCharacterChange(Scene& scene) {
  return scene.System<CharacterChange>().OnCharacterChange;
}

void CharacterSelector::OnCreated() {
  figure_.Build(Owner(), assets_);
}

void CharacterSelector::OnFirstFrame() {
  SelectCharacterType();
  // Subscribing after the first drawing loses nothing, since that drawing already reads any
  // earlier save from the record.
  if (Scene* scene = GetScene())
    changed_ = OnCharacterChange(*scene).Subscribe([this] { SelectCharacterType(); });
}

void CharacterSelector::SelectCharacterType() {
  Log::Info("CharacterSelector on " + Owner().Path() + ": " + std::string(EnumName(record_.GenderType())));
  figure_.ShowStored(record_, true, "CharacterSelector on " + Owner().Path());
}

}  // namespace kt
