#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/flowchart/Flowchart.h"
#include "engine/flowchart/StoryLoader.h"
#include "engine/platform/Platform.h"
#include "game/core/ItemList.h"
#include "game/core/PlayerData.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace kt::test {

class StoryTown;

// A search of what a child can do with a story, played by the real story manager, flowchart,
// tracker and day clock. From a new game it tries, in every state reached: the events of each
// building the two locks open (its unlock flag, and the building buttons' day levels, which
// open at most the first seven), the food-bank wait running out, the day ending through the
// clock's own gate, the new day's story one second later, and closing the app, after any step
// or at any line of a dialogue (the record then comes back as last saved).
//
// It proves, for every state reached, that the tutorial can still reach FinishTutorial, and
// that a day the clock holds can still end, without closing the app: a restart may happen, but
// a child must never need one. Every gated day must be seen ending.
class TutorialModel {
 public:
  struct Result {
    bool passed = false;
    std::string failure;  // what is stuck, where the story is, and the steps that lead there
    size_t states = 0;
  };

  explicit TutorialModel(std::vector<StorySource> story);
  ~TutorialModel();

  Result Explore(size_t maxStates = 20000);

 private:
  struct State {
    std::string memory;  // the record in memory
    std::string saved;   // the record's save file
    bool housesFinished = false;
    std::string storyEvent;
    bool dayStoryPending = false;

    std::string Key() const;
  };
  struct Action {
    std::string name;
    std::function<void(StoryTown&)> run;
  };
  struct Edge {
    size_t to;
    bool restart;
    std::string action;
  };
  struct Outcome {
    State next;
    std::vector<std::string> savedAtLines;  // the save file at each line shown
    std::string lastLine;
    bool held = false;  // the day end was refused
  };

  std::vector<Action> Actions(const State& state);
  Outcome Run(const State& from, const Action& action, bool restart);
  State Capture(StoryTown& town, bool pending);
  size_t Add(State state, size_t parent, const std::string& how);
  std::string Describe(size_t node) const;
  std::string Trace(size_t node) const;
  std::string BlockWhere(const std::string& block) const;
  static std::string Normalise(const std::string& recordText);

  // Keeps its saves in memory: the search saves thousands of times, and a save file on disk is
  // written and flushed each time.
  class ModelRecord : public PlayerData {
   public:
    bool SaveData() override {
      saved = SaveText();
      return true;
    }
    std::string saved;
  };

  std::vector<StorySource> story_;
  std::unique_ptr<Flowchart> loaded_;  // the story, read and checked once
  LogCapture log_;
  std::string firstError_;  // the first error the game logged while playing, with its step
  TempFolder folder_;
  Platform platform_;
  ModelRecord record_;
  ItemList items_;
  std::vector<State> states_;
  std::map<std::string, size_t> index_;
  std::vector<std::vector<Edge>> edges_;
  std::vector<std::pair<size_t, std::string>> parent_;
  std::vector<std::string> lastLine_;
  std::map<int, bool> gateOpened_;
};

}  // namespace kt::test
