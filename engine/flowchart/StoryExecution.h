#pragma once
#include <cstdint>
#include <vector>

#include "engine/flowchart/OperationRegistry.h"
#include "engine/flowchart/Story.h"
#include "engine/flowchart/VariableStore.h"

namespace kt {

// One chain of blocks being run: the block that was started and the blocks it runs, each with
// its place. It runs commands until a say, a menu or a wait pauses it, and goes on when the line
// is advanced, an option chosen or the time is up.
class StoryExecution {
 public:
  enum class State { Running, Say, Menu, Wait, Finished };
  struct Context {
    const Story& story;
    VariableStore& variables;
    const OperationRegistry& operations;
    // Commands left before the story counts as a runaway; shared by every chain started from
    // one call of the game, so blocks that keep starting blocks are caught too.
    int& budget;
  };

  explicit StoryExecution(const Block& block);

  // Runs on until a pause or the end; a paused chain stays as it is.
  State Resume(const Context& context);
  State GetState() const { return state_; }

  // A say lets its line go; a menu leads to the chosen option's block.
  void Advance();
  bool Choose(size_t option, const Story& story);
  // Counts down a wait; true once it is over.
  bool Elapse(float seconds);

  // The line up: while paused at a say, or at a menu that directly follows one.
  const SayCommand* Line() const { return line_; }
  const MenuCommand* Menu() const { return menu_; }
  // Each say, menu or wait reached counts one.
  uint64_t PauseCount() const { return pauses_; }

  // The innermost block and the command last run in it; the outer blocks, innermost first.
  const Block* CurrentBlock() const;
  const Command* CurrentCommand() const { return current_; }
  std::vector<const Block*> Callers() const;

 private:
  struct Frame {
    const Block* block;
    const CommandList* list;
    size_t next = 0;
    bool startsBlock = false;  // the bottom frame of a block; if branches sit above it
  };

  void Execute(const Command& command, const Context& context);
  void Jump(const Block& block);
  void Run(const Block& block);
  void Pause(State state);
  static bool Holds(const Condition& condition, const VariableStore& variables);

  std::vector<Frame> frames_;
  State state_ = State::Running;
  const Command* current_ = nullptr;
  const Block* currentBlock_ = nullptr;
  const SayCommand* line_ = nullptr;
  const MenuCommand* menu_ = nullptr;
  double waitLeft_ = 0;
  uint64_t pauses_ = 0;
};

}  // namespace kt
