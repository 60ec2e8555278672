#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/flowchart/Flowchart.h"
#include "engine/flowchart/StoryLoader.h"
#include "engine/scene/Scene.h"
#include "game/core/ItemList.h"
#include "game/core/PlayerData.h"
#include "game/daycycle/TimeManager.h"
#include "game/economy/TransactionManager.h"
#include "game/progress/ProgressionTracker.h"
#include "game/progress/StarsManager.h"
#include "game/story/HousesTutorialHelper.h"
#include "game/story/StoryManager.h"

namespace kt::test {

// The shipped story's files, read once, as the game loads them (sorted by name).
const std::vector<StorySource>& ShippedStory();
std::string SourceFolder();
// The registry the town gives the story: the clock's, the tracker's, the story's and the
// journal's operations (handlers that act on the live managers).
void RegisterTownOperations(OperationRegistry& operations);
// The story checked as the town loads it; null, with the errors, when it does not load.
std::shared_ptr<const Story> ParseStory(const std::vector<StorySource>& sources,
                                        std::vector<StoryError>* errors = nullptr);

// A town scene cut down to what the story touches: the game manager over the test's record, the
// clock, the progression tracker, the stars, the transactions, the six arrows, the houses tutorial, the
// flowchart with its manager and the dialogue box. The record is read from its save file when the game
// manager is created, as in the game.
class StoryTown {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  struct Options {
    bool housesFinished = false;
    bool startsFirstRun = true;
    float dayLength = TimeManager::kDefaultDayLength;
    // A flowchart that has loaded the story already: shared instead of loading it again.
    const Flowchart* loaded = nullptr;
  };

  StoryTown(PlayerData& record, ItemList& items, const std::vector<StorySource>& story, Options options);
  ~StoryTown();

  void Frames(int count);
  // Taps through every line (and picks the first option of a menu) until no block runs, at
  // most the given number of frames. Notes each block that showed a line.
  void Settle(int maxFrames = 3000);

  Scene scene;
  Flowchart* story = nullptr;
  StoryManager* manager = nullptr;
  TimeManager* clock = nullptr;
  ProgressionTracker* tracker = nullptr;
  StarsManager* stars = nullptr;
  TransactionManager* transactions = nullptr;
  HousesTutorialHelper* houses = nullptr;
  std::function<void()> onLine;         // called as each new line comes up
  std::vector<std::string> linesShown;  // "block@file:line" of each line shown, in order
};

}  // namespace kt::test
