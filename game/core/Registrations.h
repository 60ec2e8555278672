#pragma once
#include <cstdint>

namespace kt {

class ContentReferences;
class LayoutLoader;
class OperationRegistry;
class PlayerData;

// What a subsystem fills in when a scene is assembled. Each subsystem offers one function,
// Register<Subsystem>(Registrations&, ...), that adds its layout keys and components, the story
// operations it offers and the story blocks it runs by name, and the kinds of names its content
// uses, so that only the scene's builder sees every subsystem. Register every subsystem before
// the story and the layouts load: both are checked against what is registered here.
struct Registrations {
  LayoutLoader& layouts;
  OperationRegistry& operations;
  ContentReferences& references;
  // The record outlives the scene.
  PlayerData& record;
  // Seeds every random choice of the scene.
  std::uint32_t seed = 0;
};

}  // namespace kt
