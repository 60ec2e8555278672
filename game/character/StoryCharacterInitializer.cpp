/*
 * Passes the record's stored outfit, or one part picked for the record's gender, on to the figure
 * built at creation.
 */
#include "game/character/StoryCharacterInitializer.h"

#include "engine/scene/GameObject.h"
#include "game/core/PlayerData.h"

namespace kt {

void StoryCharacterInitializer::OnShown() {
  figure_.ShowStored(record_, false, "StoryCharacterInitializer on " + Owner().Path());
}

void StoryCharacterInitializer::Select(TypeOfTab part, int index) {
  figure_.Select(record_.GenderType(), part, index);
}

}  // namespace kt
