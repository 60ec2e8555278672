#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/flowchart/OperationRegistry.h"
#include "engine/flowchart/Story.h"
#include "engine/flowchart/StoryError.h"

namespace kt {

struct StorySource {
  std::string name;  // shown in messages, e.g. "content/story/day1.story"
  std::string text;
};

// Parses a story's files and checks them as one story: every block, speaker and variable a
// command names exists, types agree, every game operation is registered and called with
// arguments that fit, and every block the game runs by name exists. A story with any problem is
// refused whole.
class StoryLoader {
 public:
  explicit StoryLoader(const OperationRegistry& operations) : operations_(operations) {}

  // Null when any problem was found; Errors() then lists each with its file and line.
  std::shared_ptr<const Story> Load(const std::vector<StorySource>& sources);
  const std::vector<StoryError>& Errors() const { return errors_.All(); }

 private:
  using Type = VariableStore::Type;

  void Error(SourcePosition where, std::string message);
  void Index();
  void DeclareVariables();
  void InferTypes();
  void InferCopies();
  void CheckCommands(CommandList& commands);
  void CheckText(const LocalizedText& text, SourcePosition where);
  void CheckTemplate(const TextTemplate& text, SourcePosition where);
  void CheckCondition(const Condition& condition, SourcePosition where);
  void CheckBlockName(const std::string& name, SourcePosition where);
  std::optional<Type> OperandType(const Operand& operand, SourcePosition where);
  void FindImmediateBlocks();
  void CheckRequiredBlocks();

  const OperationRegistry& operations_;
  StoryErrorList errors_;
  std::unique_ptr<Story> story_;
  // Every variable's type and where it was first given.
  std::map<std::string, std::pair<Type, SourcePosition>, std::less<>> types_;
};

}  // namespace kt
