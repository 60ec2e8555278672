/*
 * Makes the character components available to layouts by key. Those that need the pictures and the
 * player's record get a factory that passes both to the constructor, while the picture button
 * needs neither and is registered without one.
 */
#include "game/character/CharacterRegistration.h"

#include <memory>

#include "engine/layout/LayoutLoader.h"
#include "game/character/BodyPartController.h"
#include "game/character/CharacterCustomizationManager.h"
#include "game/character/CharacterSelector.h"
#include "game/character/CharactersAssets.h"
#include "game/character/StoryCharacterInitializer.h"
#include "game/core/Registrations.h"

namespace kt {

void RegisterCharacter(Registrations& registrations, const CharactersAssets& assets) {
  ComponentRegistry& components = registrations.layouts.Components();
  PlayerData& record = registrations.record;
  // The components keep plain references to the assets, so one shared copy is made here and held
  // by the factories; the caller's object may go after this call. The record is not copied and
  // must outlive the components.
  auto kept = std::make_shared<const CharactersAssets>(assets);
  components.Register<CharacterCustomizationManager>(
      "characterCustomization", CharacterCustomizationManager::Fields(),
      [kept, &record](GameObject& object) -> CharacterCustomizationManager& {
        return object.AddComponent<CharacterCustomizationManager>(*kept, record);
      });
  components.Register<BodyPartController>("bodyPartController", BodyPartController::Fields());
  components.Register<CharacterSelector>("characterSelector",
                                         [kept, &record](GameObject& object) -> CharacterSelector& {
                                           return object.AddComponent<CharacterSelector>(*kept, record);
                                         });
  components.Register<StoryCharacterInitializer>(
      "storyCharacter", [kept, &record](GameObject& object) -> StoryCharacterInitializer& {
        return object.AddComponent<StoryCharacterInitializer>(*kept, record);
      });
}

}  // namespace kt
