#pragma once
#include <string>

namespace kt {

class GameData;
class GameManager;
class Scene;

// The developer's playground (kindtown --demo): the demo screen with the sample story, for
// trying text, pictures, taps, drags, tweens, sounds and the dialogue box in isolation.
class DemoBuilder {
 public:
  static GameManager& Build(Scene& scene, GameData& data, const std::string& contentFolder);
};

}  // namespace kt
