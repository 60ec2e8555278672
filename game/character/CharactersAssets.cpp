/*
 * Reads the picture lists of both characters from JSON. Load fetches the text and Parse walks the
 * two characters and the lists in kLists, storing each through its member pointer. Problems inside
 * the object are gathered, so one run reports them together; unreadable or malformed text ends the
 * work at once.
 */
#include "game/character/CharactersAssets.h"

#include <nlohmann/json.hpp>

#include "engine/platform/FileSystem.h"

namespace kt {
namespace {

struct ListKey {
  const char* key;
  std::vector<std::string> CustomCharacter::*list;
};
constexpr ListKey kLists[] = {{"fullBodies", &CustomCharacter::fullBodies},
                              {"topBodies", &CustomCharacter::topBodies},
                              {"hair", &CustomCharacter::hair},
                              {"pants", &CustomCharacter::pants},
                              {"shoes", &CustomCharacter::shoes}};

}  // namespace

std::optional<std::string> CharactersAssets::Load(const std::string& path, const PictureSink& used) {
  const auto text = FileSystem::ReadAll(path);
  if (!text) return path + ": cannot be read";
  return Parse(*text, path, used);
}

std::optional<std::string> CharactersAssets::Parse(std::string_view text, const std::string& source,
                                                   const PictureSink& used) {
  // The false turns off exceptions, so malformed text comes back as a discarded value and is
  // tested below.
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return source + ": not a JSON object";
  std::string errors;
  for (auto [key, character] :
       {std::pair{"maleCharacter", &maleCharacter}, {"femaleCharacter", &femaleCharacter}}) {
    const auto found = json.find(key);
    if (found == json.end() || !found->is_object()) {
      errors += source + ": no object \"" + key + "\"\n";
      continue;
    }
    for (const ListKey& list : kLists) {
      const std::string where = source + ": " + key + "." + list.key;
      const auto entries = found->find(list.key);
      if (entries == found->end() || !entries->is_array()) {
        errors += where + ": not a list of pictures\n";
        continue;
      }
      std::vector<std::string> pictures;
      for (const auto& entry : *entries) {
        if (!entry.is_string()) {
          errors += where + ": an entry that is not a picture's name\n";
          // One bad entry empties the whole list: ["a", 3, "b"] is stored as no pictures, although
          // "a" has already been told to used.
          pictures.clear();
          break;
        }
        pictures.push_back(entry.get<std::string>());
        if (used) used(pictures.back(), where);
      }
      character->*list.list = std::move(pictures);
    }
  }
  if (errors.empty()) return std::nullopt;
  // Each message ends with a line break; the last one is dropped.
  errors.pop_back();
  return errors;
}

}  // namespace kt
