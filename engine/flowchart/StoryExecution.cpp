/*
 * Runs a chain of story blocks on an explicit stack of frames, so it can stop in the middle of
 * nested blocks and branches and pick up there later. Resume takes commands from the top frame and
 * hands them to Execute, which may push frames, drop them or pause. Advance, Choose and Elapse end
 * a pause by setting the state back to Running, but run nothing themselves: Resume has to be
 * called after them. Frames, line_ and menu_ point into the story, which must outlive the chain.
 */
#include "engine/flowchart/StoryExecution.h"

#include <climits>

#include "engine/flowchart/StoryLimits.h"
#include "engine/platform/Log.h"

namespace kt {

namespace {

// Waits end on the frame that reaches their time, despite the rounding of 1/60 s steps.
constexpr double kWaitTolerance = 1e-4;

// A variable the store does not hold reads as the integer 0, even where a string is expected.
VariableStore::Value ValueOf(const Operand& operand, const VariableStore& variables) {
  switch (operand.kind) {
    case Operand::Kind::Integer:
      return operand.number;
    case Operand::Kind::String:
      return operand.text;
    case Operand::Kind::Variable:
      break;
  }
  if (const VariableStore::Value* value = variables.Find(operand.text)) return *value;
  return 0;
}

// Values of different types are unequal and have no order: 5 against "5" is true for NotEqual and
// false for the other five comparators.
bool Compare(const VariableStore::Value& left, Comparator comparator, const VariableStore::Value& right) {
  if (left.index() != right.index()) return comparator == Comparator::NotEqual;
  switch (comparator) {
    case Comparator::Equal:
      return left == right;
    case Comparator::NotEqual:
      return left != right;
    case Comparator::Less:
      return left < right;
    case Comparator::LessOrEqual:
      return left <= right;
    case Comparator::Greater:
      return left > right;
    case Comparator::GreaterOrEqual:
      return left >= right;
  }
  return false;
}

}  // namespace

StoryExecution::StoryExecution(const Block& block) {
  Run(block);
}

// True at the first group whose comparisons all hold. With no groups the result is false; an empty
// group would hold.
bool StoryExecution::Holds(const Condition& condition, const VariableStore& variables) {
  for (const auto& all : condition.anyOf) {
    bool holds = true;
    for (const Comparison& comparison : all) {
      if (!Compare(ValueOf(comparison.left, variables), comparison.comparator,
                   ValueOf(comparison.right, variables))) {
        holds = false;
        break;
      }
    }
    if (holds) return true;
  }
  return false;
}

// currentBlock_ stays set after its frame is popped; the top frame stands in before the first
// command has run.
const Block* StoryExecution::CurrentBlock() const {
  if (currentBlock_) return currentBlock_;
  return frames_.empty() ? nullptr : frames_.back().block;
}

std::vector<const Block*> StoryExecution::Callers() const {
  std::vector<const Block*> callers;
  const Block* innermost = CurrentBlock();
  bool skipped = false;
  // Skips one start frame of the innermost block, not all of them, so a block that runs itself
  // still appears among its own callers.
  for (auto frame = frames_.rbegin(); frame != frames_.rend(); ++frame) {
    if (!frame->startsBlock) continue;
    if (!skipped && frame->block == innermost) {
      skipped = true;
      continue;
    }
    callers.push_back(frame->block);
  }
  return callers;
}

void StoryExecution::Run(const Block& block) {
  frames_.push_back({&block, &block.body, 0, true});
}

// Drops the current block with its open branches but keeps its callers: with A running B, and B
// inside an if, a jump to C leaves A and C, and A goes on when C ends.
void StoryExecution::Jump(const Block& block) {
  while (!frames_.empty()) {
    const bool start = frames_.back().startsBlock;
    frames_.pop_back();
    if (start) break;
  }
  Run(block);
}

void StoryExecution::Pause(State state) {
  state_ = state;
  ++pauses_;
}

void StoryExecution::Advance() {
  if (state_ != State::Say) return;
  line_ = nullptr;
  state_ = State::Running;
}

// A wrong index leaves the menu up. The target is looked up before menu_ is cleared, as its name
// is reached through menu_. Since this is a jump, commands after the menu do not run once the
// target is found.
bool StoryExecution::Choose(size_t option, const Story& story) {
  if (state_ != State::Menu || !menu_ || option >= menu_->options.size()) return false;
  const Block* target = story.FindBlock(menu_->options[option].block);
  line_ = nullptr;
  menu_ = nullptr;
  state_ = State::Running;
  if (target) Jump(*target);
  return true;
}

// True just on the call that ends the wait; time beyond its end is not carried over.
bool StoryExecution::Elapse(float seconds) {
  if (state_ != State::Wait) return false;
  waitLeft_ -= seconds;
  if (waitLeft_ > kWaitTolerance) return false;
  state_ = State::Running;
  return true;
}

StoryExecution::State StoryExecution::Resume(const Context& context) {
  while (state_ == State::Running) {
    if (frames_.empty()) {
      state_ = State::Finished;
      break;
    }
    Frame& frame = frames_.back();
    // A finished list gives way to the one below it, at no cost to the budget. This also clears
    // the empty list pushed for an if with no else.
    if (frame.next >= frame.list->size()) {
      frames_.pop_back();
      continue;
    }
    // Checked before the command is taken, so with a budget of 10000 the 10001st is not run, and
    // the error gives the place of the last one that did.
    if (--context.budget < 0) {
      if (context.budget == -1) {  // the first chain to run out reports it; the rest stop quietly
        Log::Error("story ran " + std::to_string(StoryLimits::kMaxCommandsWithoutPause) +
                   " commands without a say or a wait; block '" + frame.block->name + "' was stopped at " +
                   (current_ ? context.story.Where(current_->where) : frame.block->name));
      }
      frames_.clear();
      state_ = State::Finished;
      break;
    }
    // The place moves on before the command runs, so a pause or a `run` comes back to the
    // following command, and Execute can look at frame.next to see what follows.
    const Command& command = (*frame.list)[frame.next++];
    current_ = &command;
    currentBlock_ = frame.block;
    Execute(command, context);  // may push or pop frames: `frame` is not used after this
  }
  return state_;
}

void StoryExecution::Execute(const Command& command, const Context& context) {
  const Story& story = context.story;
  VariableStore& variables = context.variables;
  if (const auto* say = std::get_if<SayCommand>(&command.body)) {
    line_ = say;
    // A say right before a menu stays up as the menu's question.
    const Frame& frame = frames_.back();
    // Just the same list is searched: a say that ends a branch pauses by itself even if a menu
    // follows the if.
    const bool menuFollows = frame.next < frame.list->size() &&
                             std::holds_alternative<MenuCommand>((*frame.list)[frame.next].body);
    if (!menuFollows) Pause(State::Say);
  } else if (const auto* menu = std::get_if<MenuCommand>(&command.body)) {
    menu_ = menu;  // line_ is still set only when a say came right before
    Pause(State::Menu);
  } else if (const auto* set = std::get_if<SetCommand>(&command.body)) {
    if (set->value.kind == Operand::Kind::String) {
      variables.Set(set->variable, set->text.Render(variables));
    } else if (set->operation == SetCommand::Operation::Assign) {
      variables.Set(set->variable, ValueOf(set->value, variables));
    } else {
      // A missing variable, or one holding a string, counts as 0 here.
      const VariableStore::Value* held = variables.Find(set->variable);
      const int current = held && std::holds_alternative<int>(*held) ? std::get<int>(*held) : 0;
      const VariableStore::Value change = ValueOf(set->value, variables);
      const int amount = std::holds_alternative<int>(change) ? std::get<int>(change) : 0;
      int result = 0;
      const bool overflow = set->operation == SetCommand::Operation::Add
                                ? __builtin_add_overflow(current, amount, &result)
                                : __builtin_sub_overflow(current, amount, &result);
      if (overflow) {
        // Picks the end the sum ran past: adding 100 to 2147483600 stays at INT_MAX, as does
        // subtracting a negative amount; the other two cases stay at INT_MIN.
        result = (set->operation == SetCommand::Operation::Add) == (amount > 0) ? INT_MAX : INT_MIN;
        Log::Warning("story variable '" + set->variable + "' would overflow at " +
                     story.Where(command.where) + "; it stays at " + std::to_string(result));
      }
      variables.Set(set->variable, result);
    }
  } else if (const auto* branching = std::get_if<IfCommand>(&command.body)) {
    const CommandList* chosen = &branching->otherwise;
    for (const Branch& branch : branching->branches) {
      if (Holds(branch.condition, variables)) {
        chosen = &branch.body;
        break;
      }
    }
    // Not marked as a block's start, so Jump removes it along with its block, and neither Callers
    // nor the depth count below includes it.
    frames_.push_back({frames_.back().block, chosen, 0, false});
  } else if (const auto* call = std::get_if<CallCommand>(&command.body)) {
    if (const OperationRegistry::Operation* operation = context.operations.Find(call->operation)) {
      OperationRegistry::Invoke(*operation, call->arguments);
    }
  } else if (const auto* wait = std::get_if<WaitCommand>(&command.body)) {
    waitLeft_ = wait->seconds;
    Pause(State::Wait);
  } else if (const auto* run = std::get_if<RunCommand>(&command.body)) {
    const Block* target = story.FindBlock(run->block);
    if (!target) return;
    // Handled ahead of the depth check because a goto replaces a block and adds no depth.
    if (run->replaces) {
      Jump(*target);
      return;
    }
    // Counts blocks, not branches. At the limit the run is skipped and the current block goes on
    // with its next command.
    size_t depth = 0;
    for (const Frame& frame : frames_) depth += frame.startsBlock ? 1 : 0;
    if (depth >= StoryLimits::kMaxRunDepth) {
      Log::Error("story block '" + target->name + "' not run at " + story.Where(command.where) +
                 ": runs nest more than " + std::to_string(StoryLimits::kMaxRunDepth) + " deep");
      return;
    }
    Run(*target);
  } else if (std::holds_alternative<StopCommand>(command.body)) {
    // Ends the callers too, not just this block; Resume then finds no frames and finishes the
    // chain.
    frames_.clear();
  }
}

}  // namespace kt
