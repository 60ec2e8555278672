/*
 * Turns the player's level into a limit on the spawner's templates and a set of visible bins. It
 * writes the limit first, then reads it back through SpawnableCount to find which kinds can appear
 * and need a bin.
 */
#include "game/minigames/recycling/RecyclingProgressionListener.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "game/minigames/recycling/GarbageCollecting.h"
#include "game/minigames/recycling/GarbageSpawner.h"
#include "game/minigames/recycling/GarbageTypeController.h"
#include "game/progress/ProgressionLevel.h"
#include "game/progress/ProgressionTables.h"

namespace kt {

void RecyclingProgressionListener::ControlCategories(int level, float fractionLevel) {
  const GameObject& game = Owner();
  GameObject* spawnerObject = game.Find(GarbageCollecting::kSpawner);
  auto* spawner = spawnerObject ? spawnerObject->GetComponent<GarbageSpawner>() : nullptr;
  GameObject* templates = game.Find(GarbageSpawner::kTemplates);
  GameObject* bins = game.Find(GarbageCollecting::kBins);
  if (!spawner || !templates || !bins) return;
  const int templateCount = static_cast<int>(templates->ChildCount());
  const int binCount = static_cast<int>(bins->ChildCount());
  int pieces = templateCount;
  int shownBins = binCount;
  for (const RecyclingLevel& entry : Tables().recycling) {
    // Unreached entries are skipped without ending the loop, so the last reached entry in table
    // order decides. Its numbers are subtracted: 10 templates with garbage 4 leave 6 pieces, and 5
    // bins with baskets 2 leave 3.
    if (!ProgressionLevel::Reached(entry.targetLevels, level, fractionLevel)) continue;
    pieces = templateCount - entry.garbage;
    shownBins = binCount - entry.baskets;
  }
  // The lower bound is 1 because the spawner reads 0 as all templates.
  spawner->targetGarbageLengthBasedOnProgression = std::clamp(pieces, 1, std::max(templateCount, 1));
  // The bins stand in the order of the kinds.
  std::vector<bool> shown(static_cast<size_t>(binCount), false);
  for (int i = 0; i < binCount; ++i) shown[static_cast<size_t>(i)] = i < shownBins;
  // With 3 bins shown, a Metal piece (4) among the allowed templates still turns on the fifth bin.
  for (int i = 0; i < spawner->SpawnableCount(); ++i) {
    const auto* piece = templates->Child(static_cast<size_t>(i))->GetComponent<GarbageTypeController>();
    const auto kind = piece ? static_cast<size_t>(piece->garbageType) : 0;
    if (kind < shown.size()) shown[kind] = true;
  }
  for (int i = 0; i < binCount; ++i)
    bins->Child(static_cast<size_t>(i))->SetActive(shown[static_cast<size_t>(i)]);
}

}  // namespace kt
