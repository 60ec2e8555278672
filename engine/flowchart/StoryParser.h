#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/flowchart/Story.h"
#include "engine/flowchart/StoryError.h"

namespace kt {

// Reads one story file (the format is described in content/story/FORMAT.md) and appends its
// declarations, speakers and blocks to a story. Only the file's own grammar is checked here;
// names that reach across files are checked by StoryLoader. Every problem is reported with the
// file and the line; a file beyond StoryLimits stops at the first limit it breaks.
class StoryParser {
 public:
  StoryParser(Story& story, StoryErrorList& errors) : story_(story), errors_(errors) {}
  void Parse(const std::string& fileName, std::string_view text);

 private:
  class Cursor;  // reads the words of one line
  enum class OpenKind { Block, If, Menu };
  struct Open {
    OpenKind kind;
    int line;
    CommandList* list = nullptr;  // where commands go (none inside a menu)
    IfCommand* ifCommand = nullptr;
    MenuCommand* menu = nullptr;
    bool inElse = false;
  };
  // The say, option or speaker the following en: / ar: / ar-girl: lines belong to.
  struct Pending {
    LocalizedText* text;
    int line;
    const char* what;
    Speaker* speaker = nullptr;
  };

  bool Stopped() const { return stopped_ || errors_.Full(); }
  void Error(std::string message) { Error(line_, std::move(message)); }
  void Error(int line, std::string message);
  void Fatal(int line, std::string message);
  bool CheckEncoding(std::string_view text);
  void ParseLine(std::string_view line);
  bool ParseTextLine(std::string_view line);
  void FinishPending();
  void ParseTopLevel(std::string_view word, Cursor& cursor);
  void ParseInMenu(std::string_view word, Cursor& cursor);
  void ParseCommand(std::string_view word, Cursor& cursor);
  void ParseDeclaration(VariableStore::Type type, Cursor& cursor);
  void ParseSet(Cursor& cursor);
  void ParseCall(Cursor& cursor);
  void ParseWait(Cursor& cursor);
  void OpenIf(Cursor& cursor);
  void ParseElse(std::string_view word, Cursor& cursor);
  void CloseConstruct();
  void CloseAll();
  bool Push(OpenKind kind, Open open);
  Command& Add(decltype(Command::body) body);

  std::optional<Condition> ParseCondition(Cursor& cursor);
  std::optional<Operand> ParseOperand(Cursor& cursor);
  std::optional<OperationRegistry::Argument> ParseArgument(Cursor& cursor);
  std::optional<std::string> ParseName(Cursor& cursor, const char* what, bool operation = false);
  bool ExpectEnd(Cursor& cursor);

  Story& story_;
  StoryErrorList& errors_;
  std::string fileName_;
  int fileIndex_ = 0;
  int line_ = 0;
  bool stopped_ = false;
  std::vector<Open> open_;
  std::optional<Pending> pending_;
  Block* block_ = nullptr;
  int nextIndex_ = 0;
};

}  // namespace kt
