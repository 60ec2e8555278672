#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/character/TypeOfTab.h"
#include "game/core/GenderType.h"

namespace kt {

class CharactersAssets;
class GameObject;
class PlayerData;

// A layered figure of the player's character. Under its object stands a holder per gender
// ("Boy", "Girl"), each with a layer per part (the body first, the hair last) holding one
// picture per position of that part's list, each stretched over the holder; one picture of a
// layer is shown at a time.
class CharacterFigure {
 public:
  static constexpr const char* kBoyHolder = "Boy";
  static constexpr const char* kGirlHolder = "Girl";

  // Builds the holders under the object, or takes the ones already there (a copy of a figure).
  void Build(GameObject& under, const CharactersAssets& assets);

  GameObject* Holder(kt::GenderType gender) const;
  // The pictures of a part, by position; empty for Empty.
  const std::vector<Ref<GameObject>>& Targets(kt::GenderType gender, TypeOfTab part) const;
  // Shows the holder of the gender and hides the other.
  void ShowGender(kt::GenderType gender);
  // Shows picture index of the part and hides the others; -1 hides them all. An index outside
  // the list changes nothing and gives false.
  bool Select(kt::GenderType gender, TypeOfTab part, int index);
  // The record's gender and its five stored positions. A position outside its list is a
  // warning naming who and the part; that part then shows its first picture, or, without
  // firstOnMissing, stays as it was.
  void ShowStored(const PlayerData& record, bool firstOnMissing, const std::string& who);

  // The record's field for the part: fullBodyIndex, bodyIndex, headIndex, pantsIndex, shoeIndex.
  static int StoredIndex(const PlayerData& record, TypeOfTab part);

 private:
  struct Figure {
    Ref<GameObject> object;
    std::array<std::vector<Ref<GameObject>>, 6> targets;  // by TypeOfTab
  };
  const Figure& Of(kt::GenderType gender) const { return gender == kt::GenderType::Girl ? girl_ : boy_; }
  Figure& Of(kt::GenderType gender) { return gender == kt::GenderType::Girl ? girl_ : boy_; }

  Figure boy_;
  Figure girl_;
};

}  // namespace kt
