/*
 * Reads story text line by line and appends its speakers, variables and blocks to a Story shared
 * by the files of one load. Parse checks the whole text's encoding first, then gives each line to
 * ParseLine, which picks a handler by the innermost entry of open_, the stack of unclosed blocks,
 * ifs and menus. Commands go into the list that entry points to. A say, option or speaker stays in
 * pending_ while its text lines arrive, and FinishPending checks it when another command or the
 * file's end follows. Most mistakes are recorded and reading goes on; Fatal ends the file.
 */
#include "engine/flowchart/StoryParser.h"

#include <charconv>
#include <cmath>

#include "engine/flowchart/StoryNames.h"
#include "engine/platform/Utf8.h"

namespace kt {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsSpace(char c) {
  return c == ' ' || c == '\t';
}

// The dot counts so that 1.5 or a dotted operation name is read as one word. Callers decide later
// whether a dot is allowed there.
bool IsWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Input quoted in a message, shortened so a huge line cannot flood the log.
std::string Quote(std::string_view text) {
  constexpr size_t kShown = 40;
  const std::string_view shown = Utf8::Prefix(text, kShown);
  // The dots appear only when something was cut off.
  return "'" + std::string(shown) + (shown.size() < text.size() ? "...'" : "'");
}

}  // namespace

// Reads tokens from one line, skipping spaces and tabs before each. It does not own the text, and
// the views from Word and Rest point into the line, so a name that is kept must be copied.
class StoryParser::Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  bool AtEnd() {
    SkipSpaces();
    return at_ >= text_.size();
  }
  // The zero byte can only mean the end of the line, since CheckEncoding has refused control
  // characters in the text.
  char Peek() {
    SkipSpaces();
    return at_ < text_.size() ? text_[at_] : '\0';
  }
  std::string_view Rest() {
    SkipSpaces();
    return text_.substr(at_);
  }
  // Letters, digits, '_' and '.', after an optional '-': a name, a keyword or a number.
  std::string_view Word() {
    // Empty when the next character cannot start a word, and then only spaces are consumed. A '-'
    // counts only in front: '-5' is one word, while 'x-=1' gives 'x' and leaves '-=1' for Accept.
    SkipSpaces();
    const size_t start = at_;
    if (at_ < text_.size() && text_[at_] == '-') ++at_;
    while (at_ < text_.size() && IsWordCharacter(text_[at_])) ++at_;
    return text_.substr(start, at_ - start);
  }
  // Compares the start of the remaining text only, so where one token begins another the caller
  // must try the longer one first.
  bool Accept(std::string_view token) {
    SkipSpaces();
    if (text_.substr(at_).starts_with(token)) {
      at_ += token.size();
      return true;
    }
    return false;
  }
  // A "..." literal; \" and \\ are the only escapes.
  bool String(std::string& out, std::string& error) {
    if (!Accept("\"")) {
      error = "expected a \"quoted\" text";
      return false;
    }
    out.clear();
    // Reads bytes directly, so spaces inside the quotes are kept. Going byte by byte is fine for
    // UTF-8, where the bytes of a longer sequence never equal a quote or backslash. The cursor
    // holds one line, so a text cannot run on to the next.
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') return true;
      if (c == '\\') {
        // A backslash at the very end of the line is refused here too, before the read below could
        // pass the end.
        if (at_ >= text_.size() || (text_[at_] != '"' && text_[at_] != '\\')) {
          error = "unknown escape in a quoted text (only \\\" and \\\\)";
          return false;
        }
        out += text_[at_++];
      } else {
        out += c;
      }
    }
    error = "quoted text is never closed with \"";
    return false;
  }

 private:
  void SkipSpaces() {
    while (at_ < text_.size() && IsSpace(text_[at_])) ++at_;
  }
  std::string_view text_;
  size_t at_ = 0;
};

void StoryParser::Error(int line, std::string message) {
  errors_.Add(fileName_, line, std::move(message));
}

// For problems that make the rest of the file pointless to read. Parse clears the flag for the
// next file, so other files are still read.
void StoryParser::Fatal(int line, std::string message) {
  Error(line, std::move(message));
  stopped_ = true;
}

// Runs before line_ starts counting, so it keeps its own line number for messages.
bool StoryParser::CheckEncoding(std::string_view text) {
  int line = 1;
  for (size_t i = 0; i < text.size();) {
    // A zero length must return at once: adding it to i would repeat the same byte forever.
    const size_t length = Utf8::SequenceLength(text, i);
    if (length == 0) {
      Fatal(line, "is not valid UTF-8 text (save the file as UTF-8)");
      return false;
    }
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // Tab and newline pass, and a carriage return passes only right before a newline, where Parse
    // strips it. Bytes that begin a longer sequence are 0x80 or more and meet neither test.
    if (c == '\n') {
      ++line;
    } else if ((c < 0x20 && c != '\t' && !(c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) ||
               c == 0x7F) {
      Fatal(line, "holds a control character (byte " + std::to_string(c) + ")");
      return false;
    }
    i += length;
  }
  return true;
}

// Called once per file on the same parser. State that belongs to a file is reset here, while
// story_ and errors_ keep growing.
void StoryParser::Parse(const std::string& fileName, std::string_view text) {
  fileName_ = fileName;
  // Taken before the name is added, so it is the position the name is about to get.
  fileIndex_ = static_cast<int>(story_.files.size());
  story_.files.push_back(fileName);
  stopped_ = false;
  open_.clear();
  pending_.reset();
  block_ = nullptr;

  if (text.size() > StoryLimits::kMaxFileBytes) {
    Fatal(0, "is larger than a story file may be (" + std::to_string(StoryLimits::kMaxFileBytes) + " bytes)");
    return;
  }
  // The mark is valid UTF-8 and would pass CheckEncoding, but left in place it would hide the
  // first line's command or '#'.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  if (!CheckEncoding(text)) return;

  line_ = 0;
  // The <= lets a final line without a newline, or an empty one after the last newline, go through
  // once. For 'a' plus a newline the size is 2: start is 0, then 2 for an empty line, then 3,
  // which ends the loop.
  for (size_t start = 0; start <= text.size() && !Stopped();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    ++line_;
    // Measured before trimming. The line is skipped but the following ones are still read.
    if (line.size() > StoryLimits::kMaxLineBytes) {
      Error("line is longer than " + std::to_string(StoryLimits::kMaxLineBytes) + " bytes");
    } else {
      ParseLine(Trim(line));
    }
    start = end + 1;
  }
  // After a fatal error the remaining lines were not read, so missing ends or texts would be false
  // alarms.
  if (Stopped()) return;
  // A say or speaker at the end of the file has no later command to trigger this check.
  FinishPending();
  // Goes from the innermost construct outwards. The block is the bottom entry, and block_ stays
  // set until it is closed.
  for (auto open = open_.rbegin(); open != open_.rend(); ++open) {
    switch (open->kind) {
      case OpenKind::Block:
        Error(open->line, "block '" + block_->name + "' is never closed with end");
        break;
      case OpenKind::If:
        Error(open->line, "if is never closed with end");
        break;
      case OpenKind::Menu:
        Error(open->line, "menu is never closed with end");
        break;
    }
  }
}

void StoryParser::ParseLine(std::string_view line) {
  // Blank and comment lines leave pending_ alone, so they may stand between a say and its texts.
  if (line.empty() || line.front() == '#') return;
  if (ParseTextLine(line)) return;
  // Must come before the command is handled: pending_ points into a list that the command may add
  // to, which could move the entry.
  FinishPending();
  Cursor cursor(line);
  const std::string_view word = cursor.Word();
  if (word.empty()) {
    Error("unknown command " + Quote(line));
  } else if (open_.empty()) {
    ParseTopLevel(word, cursor);
  } else if (open_.back().kind == OpenKind::Menu) {
    ParseInMenu(word, cursor);
  } else {
    ParseCommand(word, cursor);
  }
}

// en: / ar: / ar-girl: / picture: lines belong to the say, option or speaker just above them.
bool StoryParser::ParseTextLine(std::string_view line) {
  // The first three positions match the target and present arrays below, and 3 is the picture.
  // 'ar-girl:' cannot be taken for 'ar:' because its third character differs.
  static constexpr std::string_view kKeys[] = {"en:", "ar:", "ar-girl:", "picture:"};
  size_t key = 0;
  while (key < std::size(kKeys) && !line.starts_with(kKeys[key])) ++key;
  if (key == std::size(kKeys)) return false;
  const std::string_view value = Trim(line.substr(kKeys[key].size()));
  const std::string keyName(kKeys[key].substr(0, kKeys[key].size() - 1));
  // Returns true on errors as well: the line was a text line, and false would have it reported
  // again as an unknown command.
  if (!pending_) {
    Error("'" + keyName + ":' must follow a say, an option or a speaker");
    return true;
  }
  if (value.empty()) {
    Error("'" + keyName + ":' has no text");
    return true;
  }
  if (key == 3) {
    if (!pending_->speaker) {
      Error("'picture:' belongs to a speaker, not to a " + std::string(pending_->what));
    } else if (!pending_->speaker->picture.empty()) {
      Error("second 'picture:' for this speaker");
    } else if (!StoryNames::IsArtName(value)) {
      Error("picture " + Quote(value) + " is not an art name such as dialogue/guide");
    } else {
      pending_->speaker->picture = std::string(value);
    }
    return true;
  }
  LocalizedText& text = *pending_->text;
  // Both arrays follow the order of kKeys, so key picks the template and its flag together. A new
  // language has to be added in all three places.
  TextTemplate* target[] = {&text.english, &text.arabic, &text.arabicGirl};
  bool* present[] = {&text.hasEnglish, &text.hasArabic, &text.hasArabicGirl};
  if (*present[key]) {
    Error("second '" + keyName + ":' line for this " + pending_->what);
    return true;
  }
  std::string problem;
  if (!target[key]->Parse(value, problem)) {
    Error(problem);
    return true;
  }
  *present[key] = true;
  return true;
}

// English and Arabic are required, while 'ar-girl:' and 'picture:' may be left out. Errors point
// to the line that opened the say, option or speaker.
void StoryParser::FinishPending() {
  if (!pending_) return;
  // Copied because the reset on the next line destroys the original.
  const Pending pending = *pending_;
  pending_.reset();
  if (!pending.text->hasEnglish) Error(pending.line, std::string(pending.what) + " has no 'en:' line");
  if (!pending.text->hasArabic) Error(pending.line, std::string(pending.what) + " has no 'ar:' line");
}

bool StoryParser::ExpectEnd(Cursor& cursor) {
  if (cursor.AtEnd()) return true;
  Error("unexpected " + Quote(cursor.Rest()) + " at the end of the line");
  return false;
}

// The phrase in what carries its own article, since it is placed straight into the messages. The
// result is a copy, so it outlives the line.
std::optional<std::string> StoryParser::ParseName(Cursor& cursor, const char* what, bool operation) {
  const std::string_view name = cursor.Word();
  if (name.empty()) {
    Error(std::string("expected ") + what);
    return std::nullopt;
  }
  if (!(operation ? StoryNames::IsOperationName(name) : StoryNames::IsIdentifier(name))) {
    Error(Quote(name) + " is not a valid name for " + what + " (letters, digits and _, at most " +
          std::to_string(StoryLimits::kMaxNameBytes) + " bytes)");
    return std::nullopt;
  }
  return std::string(name);
}

void StoryParser::ParseTopLevel(std::string_view word, Cursor& cursor) {
  if (word == "int" || word == "string") {
    ParseDeclaration(word == "int" ? VariableStore::Type::Integer : VariableStore::Type::String, cursor);
  } else if (word == "speaker") {
    // Opened even when its line is wrong, so the lines below it do not report errors of their own.
    const auto name = ParseName(cursor, "a speaker");
    const bool fine = name && ExpectEnd(cursor);
    // A bad name is stored as empty, which StoryLoader::Index skips.
    story_.speakers.push_back({fine ? *name : "", {fileIndex_, line_}, {}, {}});
    Speaker& speaker = story_.speakers.back();
    // These pointers hold until another speaker is added, and ParseLine finishes the pending one
    // before that.
    pending_ = Pending{&speaker.displayName, line_, "speaker", &speaker};
  } else if (word == "block") {
    const auto name = ParseName(cursor, "a block");
    const bool fine = name && ExpectEnd(cursor);
    story_.blocks.push_back({fine ? *name : "", {fileIndex_, line_}, {}, false});
    // Blocks are added only here, with open_ empty, so this pointer and those into the block's
    // body stay good while the block is open.
    block_ = &story_.blocks.back();
    // Command numbers start from 0 in each block.
    nextIndex_ = 0;
    Push(OpenKind::Block, {OpenKind::Block, line_, &block_->body});
  } else if (word == "end") {
    Error("end without an open block");
  } else {
    Error("unknown command " + Quote(word) + " outside a block");
  }
}

// The variable is stored only after the whole line has been read without error, so a bad line
// leaves nothing half declared.
void StoryParser::ParseDeclaration(VariableStore::Type type, Cursor& cursor) {
  const auto name = ParseName(cursor, "a variable");
  if (!name) return;
  if (!cursor.Accept("=")) {
    Error("expected '=' and the starting value of '" + *name + "'");
    return;
  }
  VariableStore::Value initial;
  if (type == VariableStore::Type::String) {
    std::string text, problem;
    if (!cursor.String(text, problem)) {
      Error(problem);
      return;
    }
    initial = std::move(text);
  } else {
    const auto operand = ParseOperand(cursor);
    if (!operand) return;
    // ParseOperand also takes quoted texts and variable names, so 'int a = b' gets this far and is
    // refused here.
    if (operand->kind != Operand::Kind::Integer) {
      Error("the starting value of an int must be a whole number");
      return;
    }
    initial = operand->number;
  }
  if (!ExpectEnd(cursor)) return;
  story_.variables.push_back({*name, {fileIndex_, line_}, std::move(initial)});
}

bool StoryParser::Push(OpenKind kind, Open open) {
  // The block is the bottom entry, so size equals the number of open ifs and menus plus one. If
  // the limit were 2, a block with two open constructs has size 3 and a third is refused.
  if (kind != OpenKind::Block && static_cast<int>(open_.size()) > StoryLimits::kMaxNesting) {
    Fatal(line_, "if and menu are nested more than " + std::to_string(StoryLimits::kMaxNesting) + " deep");
    return false;
  }
  open_.push_back(open);
  return true;
}

// Numbers run on through nested lists, so they follow reading order across the whole block. Use
// the returned reference before anything else is added to the same list.
Command& StoryParser::Add(decltype(Command::body) body) {
  CommandList& list = *open_.back().list;
  list.push_back({{fileIndex_, line_}, nextIndex_++, std::move(body)});
  return list.back();
}

void StoryParser::ParseInMenu(std::string_view word, Cursor& cursor) {
  if (word == "end") {
    ExpectEnd(cursor);
    CloseConstruct();
  } else if (word == "option") {
    const auto target = ParseName(cursor, "the block this option leads to");
    // On a bad target no option is added.
    if (!target || !ExpectEnd(cursor)) return;
    MenuCommand& menu = *open_.back().menu;
    if (menu.options.size() >= StoryLimits::kMaxOptions) {
      Error("a menu has at most " + std::to_string(StoryLimits::kMaxOptions) + " options");
      return;
    }
    menu.options.push_back({*target, {}, line_});
    // Points into the options list, which grows only at the next option line, after ParseLine has
    // finished this one.
    pending_ = Pending{&menu.options.back().text, line_, "option"};
  } else {
    Error("a menu holds only option lines and their texts, not " + Quote(word));
  }
}

void StoryParser::ParseCommand(std::string_view word, Cursor& cursor) {
  if (word == "say") {
    std::string speaker;
    if (!cursor.AtEnd()) {
      const auto name = ParseName(cursor, "a speaker");
      if (name && ExpectEnd(cursor)) speaker = *name;
    }
    // Added even when the speaker was wrong, so the text lines below have something to attach to.
    Command& command = Add(SayCommand{speaker, {}});
    pending_ = Pending{&std::get<SayCommand>(command.body).text, line_, "say"};
  } else if (word == "menu") {
    ExpectEnd(cursor);
    Command& command = Add(MenuCommand{});
    // The pointer leads to the command stored in the list, and that list does not grow while the
    // menu is open.
    Push(OpenKind::Menu, {OpenKind::Menu, line_, nullptr, nullptr, &std::get<MenuCommand>(command.body)});
  } else if (word == "set") {
    ParseSet(cursor);
  } else if (word == "if") {
    OpenIf(cursor);
  } else if (word == "elif" || word == "else") {
    ParseElse(word, cursor);
  } else if (word == "end") {
    if (ExpectEnd(cursor)) CloseConstruct();
  } else if (word == "call") {
    ParseCall(cursor);
  } else if (word == "wait") {
    ParseWait(cursor);
  } else if (word == "run" || word == "goto") {
    const auto target = ParseName(cursor, "a block");
    if (!target || !ExpectEnd(cursor)) return;
    Add(RunCommand{*target, word == "goto"});
  } else if (word == "stop") {
    if (ExpectEnd(cursor)) Add(StopCommand{});
  } else if (word == "block") {
    // An 'end' was probably forgotten. The old block is dropped from the stack and the new one is
    // read normally, so its lines are not reported one after another.
    Error("block starts before block '" + block_->name + "' (line " + std::to_string(open_.front().line) +
          ") is closed with end");
    CloseAll();
    ParseTopLevel(word, cursor);
  } else if (word == "int" || word == "string" || word == "speaker") {
    Error(std::string(word) + " declarations go outside blocks");
  } else if (word == "option") {
    Error("option outside a menu");
  } else {
    Error("unknown command " + Quote(word));
  }
}

void StoryParser::ParseSet(Cursor& cursor) {
  const auto name = ParseName(cursor, "a variable");
  if (!name) return;
  SetCommand set{*name, SetCommand::Operation::Assign, {}, {}};
  if (cursor.Accept("+=")) {
    set.operation = SetCommand::Operation::Add;
  } else if (cursor.Accept("-=")) {
    // The Peek refuses '==', a comparison, which would otherwise be read as '=' followed by a
    // stray '='.
    set.operation = SetCommand::Operation::Subtract;
  } else if (!cursor.Accept("=") || cursor.Peek() == '=') {
    Error("expected =, += or -= after set " + *name);
    return;
  }
  const auto value = ParseOperand(cursor);
  if (!value || !ExpectEnd(cursor)) return;
  set.value = *value;
  // The text is also parsed as a template, which is what the loader checks for variable names.
  if (value->kind == Operand::Kind::String) {
    std::string problem;
    if (!set.text.Parse(value->text, problem)) {
      Error(problem);
      return;
    }
  }
  Add(std::move(set));
}

// The first character decides the kind: a quote starts a text, a digit or '-' a whole number, and
// the rest must be a variable name.
std::optional<Operand> StoryParser::ParseOperand(Cursor& cursor) {
  const char next = cursor.Peek();
  Operand operand;
  if (next == '"') {
    std::string problem;
    operand.kind = Operand::Kind::String;
    if (!cursor.String(operand.text, problem)) {
      Error(problem);
      return std::nullopt;
    }
    return operand;
  }
  const std::string_view word = cursor.Word();
  if (word.empty()) {
    Error("expected a variable, a whole number or a \"quoted\" text");
    return std::nullopt;
  }
  if ((word.front() >= '0' && word.front() <= '9') || word.front() == '-') {
    const auto [end, status] = std::from_chars(word.data(), word.data() + word.size(), operand.number);
    if (status == std::errc::result_out_of_range) {
      Error("number " + Quote(word) + " is too large");
      return std::nullopt;
    }
    // The number must use up the whole word. For '12a' reading stops after 12 and for '1.5' after
    // 1, so both are refused.
    if (status != std::errc() || end != word.data() + word.size()) {
      Error(Quote(word) + " is not a whole number");
      return std::nullopt;
    }
    operand.kind = Operand::Kind::Integer;
    return operand;
  }
  if (!StoryNames::IsIdentifier(word)) {
    Error(Quote(word) + " is not a variable name");
    return std::nullopt;
  }
  operand.kind = Operand::Kind::Variable;
  operand.text = std::string(word);
  return operand;
}

// 'and' binds tighter than 'or', and there are no parentheses. 'a == 1 and b == 2 or c == 3'
// becomes two groups, the first with two comparisons and the second with one.
std::optional<Condition> StoryParser::ParseCondition(Cursor& cursor) {
  // Longer tokens come first: with '<' ahead of '<=', the text '<= 3' would match '<' and leave '=
  // 3' behind.
  static constexpr std::pair<std::string_view, Comparator> kComparators[] = {
      {"==", Comparator::Equal},          {"!=", Comparator::NotEqual}, {"<=", Comparator::LessOrEqual},
      {">=", Comparator::GreaterOrEqual}, {"<", Comparator::Less},      {">", Comparator::Greater}};
  Condition condition;
  condition.anyOf.emplace_back();
  size_t terms = 0;
  while (true) {
    // Counts comparisons over all groups, not per group.
    if (++terms > StoryLimits::kMaxTerms) {
      Error("a condition has at most " + std::to_string(StoryLimits::kMaxTerms) + " comparisons");
      return std::nullopt;
    }
    Comparison comparison;
    const auto left = ParseOperand(cursor);
    if (!left) return std::nullopt;
    bool found = false;
    for (const auto& [token, comparator] : kComparators) {
      if (cursor.Accept(token)) {
        comparison.comparator = comparator;
        found = true;
        break;
      }
    }
    if (!found) {
      Error("expected a comparison (==, !=, <, <=, >, >=)");
      return std::nullopt;
    }
    const auto right = ParseOperand(cursor);
    if (!right) return std::nullopt;
    comparison.left = *left;
    comparison.right = *right;
    condition.anyOf.back().push_back(std::move(comparison));
    if (cursor.AtEnd()) return condition;
    const std::string_view joiner = cursor.Word();
    if (joiner == "or") {
      // Starts a new group; after 'and' the next comparison joins the current one.
      condition.anyOf.emplace_back();
    } else if (joiner != "and") {
      Error("expected and, or, or the end of the condition, not " +
            Quote(joiner.empty() ? cursor.Rest() : joiner));
      return std::nullopt;
    }
  }
}

void StoryParser::OpenIf(Cursor& cursor) {
  auto condition = ParseCondition(cursor);
  if (!condition) condition = Condition{};  // still opened, so its end and else lines match up
  IfCommand command;
  command.branches.push_back({std::move(*condition), {}});
  // Taken from the stored command, since the local one has been moved from and its addresses are
  // of no use to open_.
  IfCommand& opened = std::get<IfCommand>(Add(std::move(command)).body);
  Push(OpenKind::If, {OpenKind::If, line_, &opened.branches.back().body, &opened});
}

void StoryParser::ParseElse(std::string_view word, Cursor& cursor) {
  Open& open = open_.back();
  if (open.kind != OpenKind::If) {
    Error(std::string(word) + " without an if");
    return;
  }
  // Once else has been read, neither elif nor a second else may follow.
  if (open.inElse) {
    Error(std::string(word) + " after the else of the if at line " + std::to_string(open.line));
    return;
  }
  IfCommand& command = *open.ifCommand;
  if (word == "else") {
    if (!ExpectEnd(cursor)) return;
    command.hasElse = true;
    open.inElse = true;
    // Later commands now go into the else part, with the same open_ entry and the same end.
    open.list = &command.otherwise;
    return;
  }
  auto condition = ParseCondition(cursor);
  if (!condition) condition = Condition{};
  command.branches.push_back({std::move(*condition), {}});
  // Adding a branch may move the earlier ones, so the list pointer must be taken again here.
  open.list = &command.branches.back().body;
}

void StoryParser::CloseConstruct() {
  // Copied before the pop, because the checks below still need its kind, line and menu.
  const Open closed = open_.back();
  open_.pop_back();
  if (closed.kind == OpenKind::Menu && closed.menu->options.empty())
    Error(closed.line, "menu has no options");
  if (closed.kind == OpenKind::Block) block_ = nullptr;
}

// Reports nothing itself; the caller has already given one error for the unclosed block.
void StoryParser::CloseAll() {
  pending_.reset();
  open_.clear();
  block_ = nullptr;
}

void StoryParser::ParseCall(Cursor& cursor) {
  const auto name = ParseName(cursor, "a game operation", true);
  if (!name) return;
  CallCommand call{*name, {}};
  // Parentheses are optional when there are no arguments: 'call Name' and 'call Name()' give the
  // same command.
  if (cursor.Accept("(")) {
    // The empty pair is handled before the loop, which expects an argument after each comma, so
    // '(1,)' is an error.
    if (!cursor.Accept(")")) {
      while (true) {
        if (call.arguments.size() >= StoryLimits::kMaxArguments) {
          Error("a call has at most " + std::to_string(StoryLimits::kMaxArguments) + " arguments");
          return;
        }
        auto argument = ParseArgument(cursor);
        if (!argument) return;
        call.arguments.push_back(std::move(*argument));
        if (cursor.Accept(")")) break;
        if (!cursor.Accept(",")) {
          Error("expected ',' or ')' between the arguments of " + *name);
          return;
        }
      }
    }
  }
  if (!ExpectEnd(cursor)) return;
  Add(std::move(call));
}

// The spelling sets the type that is later matched against the operation: 3 is an int, 3.0 a
// float, "3" a text and true a bool.
std::optional<OperationRegistry::Argument> StoryParser::ParseArgument(Cursor& cursor) {
  if (cursor.Peek() == '"') {
    std::string text, problem;
    if (!cursor.String(text, problem)) {
      Error(problem);
      return std::nullopt;
    }
    return text;
  }
  const std::string_view word = cursor.Word();
  if (word == "true" || word == "false") return word == "true";
  const char* first = word.data();
  const char* last = word.data() + word.size();
  if (!word.empty() && ((word.front() >= '0' && word.front() <= '9') || word.front() == '-')) {
    if (word.find('.') == std::string_view::npos) {
      int number = 0;
      const auto [end, status] = std::from_chars(first, last, number);
      if (status == std::errc() && end == last) return number;
    } else {
      float number = 0;
      // The fixed format takes no exponent, so '1.5e3' stops at the e and is refused.
      const auto [end, status] = std::from_chars(first, last, number, std::chars_format::fixed);
      if (status == std::errc() && end == last && std::isfinite(number)) return number;
    }
  }
  Error("argument " + Quote(word.empty() ? cursor.Rest() : word) +
        " must be a number, a \"quoted\" text, true or false");
  return std::nullopt;
}

void StoryParser::ParseWait(Cursor& cursor) {
  const std::string_view word = cursor.Word();
  float seconds = -1;
  const auto [end, status] =
      std::from_chars(word.data(), word.data() + word.size(), seconds, std::chars_format::fixed);
  // Written as !(seconds >= 0) so that a NaN, which from_chars can read from 'nan', is refused as
  // well; 'seconds < 0' would let it through. An infinite value fails the upper limit.
  if (word.empty() || status != std::errc() || end != word.data() + word.size() || !(seconds >= 0) ||
      seconds > StoryLimits::kMaxWaitSeconds) {
    Error("wait takes seconds from 0 to " + std::to_string(static_cast<int>(StoryLimits::kMaxWaitSeconds)) +
          ", such as wait 1.5");
    return;
  }
  if (!ExpectEnd(cursor)) return;
  Add(WaitCommand{seconds});
}

}  // namespace kt
