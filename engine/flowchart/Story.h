#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/flowchart/OperationRegistry.h"
#include "engine/flowchart/TextTemplate.h"
#include "engine/flowchart/VariableStore.h"

namespace kt {

// A loaded story: plain data made by StoryParser, checked and indexed by StoryLoader, and run
// by Flowchart. Once loaded it is never changed, so commands can be pointed at while they run.

struct SourcePosition {
  int file = 0;  // index into Story::files
  int line = 0;
};

// One text in the three forms a line is shown in. The girl's Arabic form is only written where
// the grammar differs; otherwise the Arabic form serves both.
struct LocalizedText {
  TextTemplate english;
  TextTemplate arabic;
  TextTemplate arabicGirl;
  bool hasEnglish = false;
  bool hasArabic = false;
  bool hasArabicGirl = false;
};

struct Operand {
  enum class Kind { Variable, Integer, String };
  Kind kind = Kind::Integer;
  std::string text;  // the variable's name or the string literal
  int number = 0;
};

enum class Comparator { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

struct Comparison {
  Operand left;
  Comparator comparator = Comparator::Equal;
  Operand right;
};

// Comparisons joined by "and" inside groups joined by "or" ("and" binds tighter).
struct Condition {
  std::vector<std::vector<Comparison>> anyOf;
};

struct Command;
using CommandList = std::vector<Command>;

struct SayCommand {
  std::string speaker;  // empty: the narrator, shown without a name
  LocalizedText text;
};

struct MenuOption {
  std::string block;
  LocalizedText text;
  int line = 0;
};

struct MenuCommand {
  std::vector<MenuOption> options;
};

struct SetCommand {
  enum class Operation { Assign, Add, Subtract };
  std::string variable;
  Operation operation = Operation::Assign;
  Operand value;
  TextTemplate text;  // the value when it is a string literal, interpolated when set
};

struct Branch {
  Condition condition;
  CommandList body;
};

struct IfCommand {
  std::vector<Branch> branches;  // if, then each elif
  CommandList otherwise;
  bool hasElse = false;
};

struct CallCommand {
  std::string operation;
  OperationRegistry::Arguments arguments;
};

struct WaitCommand {
  float seconds = 0;
};

struct RunCommand {
  std::string block;
  // goto: this block ends and the other takes its place; run: the other runs, then this goes on.
  bool replaces = false;
};

struct StopCommand {};

struct Command {
  SourcePosition where;
  int index = 0;  // place within its block, counting nested commands in reading order
  std::variant<SayCommand, MenuCommand, SetCommand, IfCommand, CallCommand, WaitCommand, RunCommand,
               StopCommand>
      body;
};

struct Block {
  std::string name;
  SourcePosition where;
  CommandList body;
  // Shows nothing and never waits (directly or through the blocks it runs): safe to run at once
  // even while another block has a dialogue up.
  bool immediate = false;
};

struct Speaker {
  std::string name;
  SourcePosition where;
  LocalizedText displayName;
  std::string picture;  // art name, may be empty
};

struct VariableDeclaration {
  std::string name;
  SourcePosition where;
  VariableStore::Value initial;
};

struct Story {
  std::vector<std::string> files;
  std::vector<VariableDeclaration> variables;
  std::vector<Speaker> speakers;
  std::vector<Block> blocks;

  // Filled by the loader.
  std::unordered_map<std::string, size_t> blockIndex;
  std::unordered_map<std::string, size_t> speakerIndex;
  // The value every variable starts from: its declaration, or 0 / "" for one that is only set.
  VariableStore initialValues;

  const Block* FindBlock(std::string_view name) const {
    const auto found = blockIndex.find(std::string(name));
    return found == blockIndex.end() ? nullptr : &blocks[found->second];
  }
  const Speaker* FindSpeaker(std::string_view name) const {
    const auto found = speakerIndex.find(std::string(name));
    return found == speakerIndex.end() ? nullptr : &speakers[found->second];
  }
  std::string Where(SourcePosition position) const {
    const std::string& file =
        position.file >= 0 && static_cast<size_t>(position.file) < files.size() ? files[position.file] : "?";
    return file + ":" + std::to_string(position.line);
  }
};

}  // namespace kt
