#pragma once

namespace kt {

class CharactersAssets;
struct Registrations;

// The character's layout keys: "characterCustomization" (the dressing screen),
// "bodyPartController" (its picture buttons), "characterSelector" (a figure that follows every
// save) and "storyCharacter" (a figure that takes the stored outfit when shown). The assets are
// kept for the scene's life.
void RegisterCharacter(Registrations& registrations, const CharactersAssets& assets);

}  // namespace kt
