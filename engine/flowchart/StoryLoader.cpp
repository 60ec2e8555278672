/*
 * Turns story sources into one checked Story, or into a list of errors. Load parses each source
 * into the same Story, then runs passes that share types_, errors_ and the name indexes. Index
 * fills the lookups, then DeclareVariables, InferTypes and InferCopies settle variable types, and
 * CheckCommands relies on both. The passes go on after an error, so one run can report problems of
 * several kinds. The Story gets its starting values and is handed over only when no error was
 * recorded.
 */
#include "engine/flowchart/StoryLoader.h"

#include "engine/flowchart/StoryParser.h"

namespace kt {

namespace {

// Every command of a list, nested ones included, in reading order.
template <typename List, typename Visit>
void ForEachCommand(List& commands, Visit&& visit) {
  // A command is visited before those nested in it. The walk enters branch bodies itself, so a
  // visitor that did so too would handle them twice.
  for (auto& command : commands) {
    visit(command);
    if (auto* branching = std::get_if<IfCommand>(&command.body)) {
      for (auto& branch : branching->branches) ForEachCommand(branch.body, visit);
      ForEachCommand(branching->otherwise, visit);
    }
  }
}

const char* TypeName(VariableStore::Type type) {
  return VariableStore::TypeName(type);
}

}  // namespace

// Clears what the last call left, so one loader can be used again. Declared types go in before
// inferred ones, so a declaration wins, and both are in place before uses are checked.
std::shared_ptr<const Story> StoryLoader::Load(const std::vector<StorySource>& sources) {
  errors_ = {};
  types_.clear();
  story_ = std::make_unique<Story>();
  StoryParser parser(*story_, errors_);
  for (const StorySource& source : sources) parser.Parse(source.name, source.text);

  Index();
  DeclareVariables();
  InferTypes();
  InferCopies();
  // Display names are templates outside any block, so CheckCommands does not reach them.
  for (const Speaker& speaker : story_->speakers) CheckText(speaker.displayName, speaker.where);
  for (Block& block : story_->blocks) CheckCommands(block.body);
  FindImmediateBlocks();
  CheckRequiredBlocks();

  if (!errors_.Empty()) return nullptr;
  // Each typed variable first gets 0 or an empty text, then declarations overwrite that. With 'int
  // coins = 5' and a lone 'set mood = 1', coins starts at 5 and mood at 0. Swapping the two loops
  // would reset the declared values.
  for (const auto& [name, typed] : types_) {
    story_->initialValues.Set(
        name, typed.first == Type::Integer ? VariableStore::Value(0) : VariableStore::Value(""));
  }
  for (const VariableDeclaration& declaration : story_->variables) {
    story_->initialValues.Set(declaration.name, declaration.initial);
  }
  return std::shared_ptr<const Story>(std::move(story_));
}

void StoryLoader::CheckRequiredBlocks() {
  for (const auto& required : operations_.RequiredBlocks()) {
    if (story_->FindBlock(required.name)) continue;
    errors_.Add("the story", 0, "no block '" + required.name + "', which the game runs " + required.when);
  }
}

void StoryLoader::Error(SourcePosition where, std::string message) {
  // A file number outside the list gives an empty name; a negative one counts as outside because
  // the cast makes it huge.
  const std::string& file =
      static_cast<size_t>(where.file) < story_->files.size() ? story_->files[where.file] : "";
  errors_.Add(file, where.line, std::move(message));
}

void StoryLoader::Index() {
  for (size_t i = 0; i < story_->blocks.size(); ++i) {
    const Block& block = story_->blocks[i];
    if (block.name.empty()) continue;  // its line was reported already
    // emplace leaves an existing entry alone, so the first definition keeps the name and later
    // ones are reported against it. The index holds positions in blocks, so the vector must not be
    // reordered afterwards.
    const auto [found, added] = story_->blockIndex.emplace(block.name, i);
    if (!added) {
      Error(block.where, "block '" + block.name + "' is already defined at " +
                             story_->Where(story_->blocks[found->second].where));
    }
  }
  for (size_t i = 0; i < story_->speakers.size(); ++i) {
    const Speaker& speaker = story_->speakers[i];
    if (speaker.name.empty()) continue;
    const auto [found, added] = story_->speakerIndex.emplace(speaker.name, i);
    if (!added) {
      Error(speaker.where, "speaker '" + speaker.name + "' is already defined at " +
                               story_->Where(story_->speakers[found->second].where));
    }
  }
}

void StoryLoader::DeclareVariables() {
  for (const VariableDeclaration& declaration : story_->variables) {
    const auto [found, added] = types_.emplace(
        declaration.name, std::make_pair(VariableStore::TypeOf(declaration.initial), declaration.where));
    if (!added) {
      Error(declaration.where, "variable '" + declaration.name + "' is already declared at " +
                                   story_->Where(found->second.second));
    }
  }
}

// A variable set from a literal, or changed with += / -=, takes the literal's type.
void StoryLoader::InferTypes() {
  for (Block& block : story_->blocks) {
    ForEachCommand(block.body, [&](Command& command) {
      const auto* set = std::get_if<SetCommand>(&command.body);
      if (!set) return;
      Type type;
      if (set->operation != SetCommand::Operation::Assign) {
        // The variable is Integer whatever the operand is; CheckCommands reports an operand of
        // another type.
        type = Type::Integer;
      } else if (set->value.kind == Operand::Kind::Variable) {
        return;  // InferCopies
      } else {
        type = set->value.kind == Operand::Kind::Integer ? Type::Integer : Type::String;
      }
      // For an undeclared variable the first such command in reading order fixes the type. A later
      // one that disagrees is reported and leaves the type as it was.
      const auto [found, added] = types_.emplace(set->variable, std::make_pair(type, command.where));
      if (!added && found->second.first != type) {
        Error(command.where, "variable '" + set->variable + "' is " + TypeName(found->second.first) + " (" +
                                 story_->Where(found->second.second) + ") but is given " + TypeName(type) +
                                 " here");
      }
    });
  }
}

// A variable set only from another one takes that one's type, through chains of copies.
void StoryLoader::InferCopies() {
  // Repeats until a round adds nothing, because a copy may come before its source has a type. With
  // 'set a = b', then 'set b = c' and c an int, round one types b, round two types a and round
  // three ends the loop. A variable is added at most once, so the rounds run out.
  for (bool changed = true; changed;) {
    changed = false;
    for (Block& block : story_->blocks) {
      ForEachCommand(block.body, [&](Command& command) {
        const auto* set = std::get_if<SetCommand>(&command.body);
        if (!set || set->operation != SetCommand::Operation::Assign ||
            set->value.kind != Operand::Kind::Variable || types_.contains(set->variable)) {
          return;
        }
        const auto source = types_.find(set->value.text);
        if (source == types_.end()) return;
        types_.emplace(set->variable, std::make_pair(source->second.first, command.where));
        changed = true;
      });
    }
  }
}

// Reports a variable without a type and returns empty. Callers then skip their own type checks, so
// one unknown name does not cause a second error about types.
std::optional<VariableStore::Type> StoryLoader::OperandType(const Operand& operand, SourcePosition where) {
  switch (operand.kind) {
    case Operand::Kind::Integer:
      return Type::Integer;
    case Operand::Kind::String:
      return Type::String;
    case Operand::Kind::Variable:
      break;
  }
  const auto found = types_.find(operand.text);
  if (found == types_.end()) {
    Error(where, "variable '" + operand.text + "' is used but never declared or set");
    return std::nullopt;
  }
  return found->second.first;
}

void StoryLoader::CheckTemplate(const TextTemplate& text, SourcePosition where) {
  for (const auto& piece : text.Pieces()) {
    if (piece.variable && !types_.contains(piece.text)) {
      Error(where, "variable '" + piece.text + "' is used but never declared or set");
    }
  }
}

void StoryLoader::CheckText(const LocalizedText& text, SourcePosition where) {
  CheckTemplate(text.english, where);
  CheckTemplate(text.arabic, where);
  CheckTemplate(text.arabicGirl, where);
}

void StoryLoader::CheckBlockName(const std::string& name, SourcePosition where) {
  if (!story_->blockIndex.contains(name)) Error(where, "no block named '" + name + "'");
}

void StoryLoader::CheckCondition(const Condition& condition, SourcePosition where) {
  for (const auto& all : condition.anyOf) {
    for (const Comparison& comparison : all) {
      const auto left = OperandType(comparison.left, where);
      const auto right = OperandType(comparison.right, where);
      if (!left || !right) continue;
      if (*left != *right) {
        Error(where, std::string("cannot compare ") + TypeName(*left) + " with " + TypeName(*right));
      } else if (*left == Type::String && comparison.comparator != Comparator::Equal &&
                 comparison.comparator != Comparator::NotEqual) {
        Error(where, "texts can only be compared with == or !=");
      }
    }
  }
}

void StoryLoader::CheckCommands(CommandList& commands) {
  ForEachCommand(commands, [&](Command& command) {
    const SourcePosition where = command.where;
    if (auto* say = std::get_if<SayCommand>(&command.body)) {
      // A say may have no speaker, so an empty name is not looked up.
      if (!say->speaker.empty() && !story_->speakerIndex.contains(say->speaker)) {
        Error(where, "no speaker named '" + say->speaker + "'");
      }
      CheckText(say->text, where);
    } else if (auto* menu = std::get_if<MenuCommand>(&command.body)) {
      for (const MenuOption& option : menu->options) {
        // An option has its own line, so its problems are shown there and not at the menu.
        const SourcePosition at{where.file, option.line};
        CheckBlockName(option.block, at);
        CheckText(option.text, at);
      }
    } else if (auto* set = std::get_if<SetCommand>(&command.body)) {
      const auto target = types_.find(set->variable);
      const auto value = OperandType(set->value, where);
      // A string literal is a template that can name variables, so those names are checked as well
      // as the type.
      if (set->value.kind == Operand::Kind::String) CheckTemplate(set->text, where);
      if (!value || target == types_.end()) return;
      // Past this test the operand of += or -= is Integer, so the next test also catches one
      // applied to a String variable.
      if (set->operation != SetCommand::Operation::Assign && *value != Type::Integer) {
        Error(where, "+= and -= take a whole number");
      } else if (target->second.first != *value) {
        Error(where, "variable '" + set->variable + "' is " + TypeName(target->second.first) + " (" +
                         story_->Where(target->second.second) + ") but is given " + TypeName(*value) +
                         " here");
      }
    } else if (auto* branching = std::get_if<IfCommand>(&command.body)) {
      for (const Branch& branch : branching->branches) CheckCondition(branch.condition, where);
    } else if (auto* call = std::get_if<CallCommand>(&command.body)) {
      const OperationRegistry::Operation* operation = operations_.Find(call->operation);
      if (!operation) {
        Error(where, "no game operation named '" + call->operation + "' is registered");
      } else if (std::string problem = OperationRegistry::Fit(*operation, call->arguments);
                 !problem.empty()) {
        Error(where, problem);
      }
    } else if (auto* run = std::get_if<RunCommand>(&command.body)) {
      CheckBlockName(run->block, where);
    }
  });
}

// Marks a block immediate when neither it nor a block it runs, however deep, holds a say, menu or
// wait. Commands in if branches count whether or not the branch is taken, and 'wait 0' counts too.
// Marks start true and are only taken away, so the loop below must end.
void StoryLoader::FindImmediateBlocks() {
  for (Block& block : story_->blocks) {
    block.immediate = true;
    ForEachCommand(block.body, [&](const Command& command) {
      if (std::holds_alternative<SayCommand>(command.body) ||
          std::holds_alternative<MenuCommand>(command.body) ||
          std::holds_alternative<WaitCommand>(command.body)) {
        block.immediate = false;
      }
    });
  }
  // A block that runs one that pauses pauses too.
  for (bool changed = true; changed;) {
    // If A runs B, B runs C and C holds a say, with the blocks in that order, the first round
    // clears B, the second clears A and the third changes nothing.
    changed = false;
    for (Block& block : story_->blocks) {
      if (!block.immediate) continue;
      ForEachCommand(block.body, [&](const Command& command) {
        const auto* run = std::get_if<RunCommand>(&command.body);
        if (!run || !block.immediate) return;
        const Block* target = story_->FindBlock(run->block);
        if (!target || !target->immediate) {
          block.immediate = false;
          changed = true;
        }
      });
    }
  }
}

}  // namespace kt
