#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kt {

class ActivityData;
class GameData;
class GameManager;
class Scene;

struct TownSettings {
  std::string contentFolder;
  std::uint32_t seed = 0;  // every random choice of the scene (the music's order)
  bool developerKeys = false;
  std::string serverUrl;  // the game backend; empty: the game stays offline
};

// Assembles the one town scene: the game manager first (its creation loads the record that
// every later creation reads), the story, then the town layout (content/layouts/town.json) whose
// components find their parts by name, the dialogue box and the popup overlay on top. Every
// subsystem registers its part first; the story loads before the scene starts, so the language
// block run by the first creation finds it; every name the content uses is checked before the
// scene starts, each missing one an error.
class TownBuilder {
 public:
  TownBuilder(GameData& data, ActivityData& journal, TownSettings settings);

  GameManager& Build(Scene& scene);

 private:
  std::vector<std::string> StoryFiles() const;

  GameData& data_;
  ActivityData& journal_;
  TownSettings settings_;
};

}  // namespace kt
