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
};

// Assembles the one town scene: the game manager first (its creation loads the record that
// every later creation reads), then the town layout (content/layouts/town.json) whose
// components find their parts by name, the story with its dialogue box, and the popup overlay
// on top. The story is loaded once the scene has started, after every screen registered the
// operations it calls.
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
