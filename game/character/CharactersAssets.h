#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/character/CustomCharacter.h"

namespace kt {

// The boy's and the girl's pictures, read from content/characters.json:
//   {"maleCharacter": {"fullBodies": [...], "topBodies": [...], "hair": [...], "pants": [...],
//    "shoes": [...]}, "femaleCharacter": {...}}
class CharactersAssets {
 public:
  CharactersAssets() { femaleCharacter.genderType = kt::GenderType::Girl; }

  CustomCharacter maleCharacter;
  CustomCharacter femaleCharacter;

  const CustomCharacter& Of(kt::GenderType gender) const {
    return gender == kt::GenderType::Girl ? femaleCharacter : maleCharacter;
  }

  // Each picture named is told to used(name, where). A file that cannot be read, or a list that
  // is missing or holds a non-text entry, is an error naming the file and the key; the lists
  // read before it are kept and the others stay empty.
  using PictureSink = std::function<void(const std::string& name, const std::string& where)>;
  std::optional<std::string> Load(const std::string& path, const PictureSink& used);
  std::optional<std::string> Parse(std::string_view text, const std::string& source, const PictureSink& used);
};

}  // namespace kt
