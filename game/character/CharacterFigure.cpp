/*
 * Builds and switches the layered figure of the character. Build makes or adopts the objects and
 * records them per gender and part, and the other methods work on those records, so it has to run
 * first. Select is the one place where pictures are switched; ShowStored drives it from the
 * player's record and decides what happens when a position does not fit.
 */
#include "game/character/CharacterFigure.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/character/CharactersAssets.h"
#include "game/core/PlayerData.h"

namespace kt {

void CharacterFigure::Build(GameObject& under, const CharactersAssets& assets) {
  for (const kt::GenderType gender : {kt::GenderType::Boy, kt::GenderType::Girl}) {
    const char* name = gender == kt::GenderType::Girl ? kGirlHolder : kBoyHolder;
    GameObject* holder = under.Find(name);
    if (!holder) {
      holder = &under.AddChild(name);
      holder->Transform().Stretch();
    }
    Figure& built = Of(gender);
    built.object = holder;
    const CustomCharacter& character = assets.Of(gender);
    for (const TypeOfTab part : kCharacterParts) {
      const std::string layerName(EnumName(part));
      GameObject* layer = holder->Find(layerName);
      // Pictures are created just for a new layer. One that already exists keeps its children and
      // whichever of them is shown.
      if (!layer) {
        layer = &holder->AddChild(layerName);
        layer->Transform().Stretch();
        const auto& pictures = character.Pictures(part);
        for (size_t i = 0; i < pictures.size(); ++i) {
          GameObject& target = layer->AddChild(std::to_string(i));
          target.Transform().Stretch();
          auto& image = target.AddComponent<Image>(pictures[i]);
          image.preserveAspect = true;
          // The figure is for show and must not catch taps meant for what lies beneath it.
          image.raycastTarget = false;
          target.SetActive(i == 0);
        }
      }
      auto& targets = built.targets[static_cast<size_t>(part)];
      // Without this a second Build would append the same children again, and positions would no
      // longer match the list.
      targets.clear();
      for (size_t i = 0; i < layer->ChildCount(); ++i) targets.emplace_back(layer->Child(i));
    }
  }
}

GameObject* CharacterFigure::Holder(kt::GenderType gender) const {
  return Of(gender).object.Get();
}

const std::vector<Ref<GameObject>>& CharacterFigure::Targets(kt::GenderType gender, TypeOfTab part) const {
  return Of(gender).targets[static_cast<size_t>(part)];
}

void CharacterFigure::ShowGender(kt::GenderType gender) {
  if (boy_.object) boy_.object->SetActive(gender == kt::GenderType::Boy);
  if (girl_.object) girl_.object->SetActive(gender == kt::GenderType::Girl);
}

bool CharacterFigure::Select(kt::GenderType gender, TypeOfTab part, int index) {
  const auto& targets = Targets(gender, part);
  // Checked before anything is switched, so a refused index leaves the layer as it was. With 5
  // pictures, -1 to 4 pass; -1 equals no position in the loop and so hides them all.
  if (index < -1 || index >= static_cast<int>(targets.size())) return false;
  for (size_t i = 0; i < targets.size(); ++i) {
    if (targets[i]) targets[i]->SetActive(static_cast<int>(i) == index);
  }
  return true;
}

void CharacterFigure::ShowStored(const PlayerData& record, bool firstOnMissing, const std::string& who) {
  const kt::GenderType gender = record.GenderType();
  ShowGender(gender);
  for (const TypeOfTab part : kCharacterParts) {
    const int index = StoredIndex(record, part);
    // Select would accept -1 and hide the part, so a negative stored position is caught here and
    // treated as missing.
    if (index >= 0 && Select(gender, part, index)) continue;
    Log::Warning(who + ": the stored " + std::string(EnumName(part)) + " " + std::to_string(index) +
                 " is not one of the " + std::to_string(Targets(gender, part).size()) + " pictures" +
                 (firstOnMissing ? "; the first is shown" : "; the part stays as it was"));
    if (firstOnMissing) Select(gender, part, 0);
  }
}

int CharacterFigure::StoredIndex(const PlayerData& record, TypeOfTab part) {
  switch (part) {
    case TypeOfTab::FullBody:
      return record.FullBodyIndex();
    case TypeOfTab::TopBody:
      return record.BodyIndex();
    case TypeOfTab::Hair:
      return record.HeadIndex();
    case TypeOfTab::pants:
      return record.PantsIndex();
    case TypeOfTab::Shoes:
      return record.ShoeIndex();
    case TypeOfTab::Empty:
      break;
  }
  return 0;
}

}  // namespace kt
