/*
 * Checks which story texts the loader accepts, what it builds from them and how it reports the
 * ones it refuses. Most tests go through Load, which sets up a fresh flowchart with the test
 * operations and hands back the story and the errors together; LoadOk adds the demand that a story
 * came out. The kBroken table feeds one parameterised test that looks for an error with the right
 * file, line and wording. The tests after it cover several files at once, required blocks,
 * variable types, pausing, size limits and the length of the report. The last two ask a flowchart
 * to read files from disk and watch the log.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "engine/flowchart/Flowchart.h"
#include "engine/flowchart/StoryLoader.h"
#include "engine/platform/FileSystem.h"
#include "tests/support/LogCapture.h"

namespace kt {
namespace {

// The operations the snippets below may call, next to the flowchart's own SetLanguage.
void RegisterTestOperations(OperationRegistry& operations) {
  // The lambda's parameters set what a story may pass: this one takes none, so the ExtraArgument
  // row, which calls it with (1), must be refused with "takes 0 arguments, not 1".
  operations.Register("UnlockNextBuilding", [] {});
  operations.Register("FinishedHouses", [] {});
  operations.Register("SetTutorialIndex", [](int) {});
  operations.Register("SetWishedItem", [](std::string, std::string) {});
  operations.Register("Volume", [](float) {});
  operations.Register("HousesTutorialHelper.TurnHousesTutorialOn", [] {});
  // Spells out its parameter list, because a lambda's signature can give a type but not the
  // allowed values. The ArgumentNotAChoice row passes "Garage" and expects both names back in the
  // message, in this order.
  operations.Register("Pick", {{OperationRegistry::Type::String, {"Market", "GiftShop"}}},
                      [](const OperationRegistry::Arguments&) {});
}

// Loads against a flowchart's registry; the story, or null and the errors.
struct Loaded {
  // Shared ownership matters here: tests read the story after the flowchart and loader that
  // produced it are gone.
  std::shared_ptr<const Story> story;
  std::vector<StoryError> errors;
};

// Builds a new flowchart and loader on each call, so no story, variable or error carries over from
// one load to the next, even when a test calls it twice or in a loop.
Loaded Load(const std::vector<StorySource>& sources) {
  Flowchart flowchart;
  // Has to come before the load, because calls are checked against the registry while loading. An
  // operation added later would be reported as "no game operation named ...".
  RegisterTestOperations(flowchart.Operations());
  StoryLoader loader(flowchart.Operations());
  Loaded loaded;
  loaded.story = loader.Load(sources);
  // Read only after Load has run, and kept in the result because the loader ends with this
  // function.
  loaded.errors = loader.Errors();
  return loaded;
}

// Joins the errors one to a line for failure messages, so a failed check shows what the loader
// really said. The result is empty when there are no errors.
std::string Describe(const std::vector<StoryError>& errors) {
  std::string all;
  for (const auto& error : errors) all += error.ToString() + "\n";
  return all;
}

// One row of the table below, filled by position, so the order of the fields must match the order
// of the values in each row. The pointers refer to string literals, which live as long as the
// program.
struct Broken {
  // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores, as GoogleTest requires.
  const char* name;
  const char* text;
  int line;
  // Only a part of the expected message, so a row can leave out wording that does not matter to
  // it. WaitNegative spells out the range from 0 to 600, while WaitTooLong stops at "wait takes
  // seconds".
  const char* message;
};

// Each snippet breaks one rule; the loader must name the line and the fault.
const Broken kBroken[] = {
    {"UnknownCommand", "block A\n  sya Guide\nend\n", 2, "unknown command 'sya'"},
    {"UnknownCommandOutsideBlock", "blok A\n", 1, "unknown command 'blok' outside a block"},
    {"RunUnknownBlock", "block A\n  run Missing\nend\n", 2, "no block named 'Missing'"},
    {"GotoUnknownBlock", "block A\n  stop\n  goto Nowhere\nend\n", 3, "no block named 'Nowhere'"},
    {"OptionToUnknownBlock",
     "block A\n  menu\n    option A\n      en: a\n      ar: ا\n    option Gone\n      en: b\n      ar: ب\n  "
     "end\nend\n",
     6, "no block named 'Gone'"},
    {"UnregisteredOperation", "block A\n  call UnlockNextBuildng\nend\n", 2,
     "no game operation named 'UnlockNextBuildng'"},
    {"MissingArgument", "block A\n  call SetTutorialIndex\nend\n", 2, "takes 1 argument, not 0"},
    {"ExtraArgument", "block A\n  call UnlockNextBuilding(1)\nend\n", 2, "takes 0 arguments, not 1"},
    {"WrongArgumentType", "block A\n  call SetTutorialIndex(\"five\")\nend\n", 2,
     "argument 1 of 'SetTutorialIndex' must be an integer"},
    {"FloatWhereIntegerIsTaken", "block A\n  call SetTutorialIndex(1.5)\nend\n", 2, "must be an integer"},
    {"ArgumentNotAChoice", "block A\n  call Pick(\"Garage\")\nend\n", 2,
     "must be one of \"Market\", \"GiftShop\""},
    {"LanguageNotKnown", "block A\n  call SetLanguage(\"fr\")\nend\n", 2, "must be one of \"en\", \"ar\""},
    {"ArgumentNotALiteral", "block A\n  call SetTutorialIndex(TutorialIndex)\nend\n", 2,
     "argument 'TutorialIndex' must be a number"},
    {"UnclosedArguments", "block A\n  call SetTutorialIndex(1\nend\n", 2, "expected ',' or ')'"},
    {"UndeclaredVariableInText", "block A\n  say\n    en: Hi {Nobody}\n    ar: مرحبا\nend\n", 2,
     "variable 'Nobody' is used but never declared or set"},
    {"UndeclaredVariableInCondition", "block A\n  if Coins > 3\n  end\nend\n", 2,
     "variable 'Coins' is used but never declared or set"},
    {"UndeclaredVariableCopied", "block A\n  set X = Y\nend\n", 2,
     "variable 'Y' is used but never declared or set"},
    {"UndeclaredVariableInSpeakerName", "speaker Me\n  en: {Who}\n  ar: أنا\n", 1,
     "variable 'Who' is used but never declared or set"},
    {"UnterminatedBlock", "block A\n  stop\n", 1, "block 'A' is never closed with end"},
    {"UnterminatedIf", "block A\n  if 1 == 1\n    stop\nend\n", 1, "block 'A' is never closed"},
    {"UnterminatedMenu", "block A\n  menu\n    option A\n      en: a\n      ar: ا\n", 2,
     "menu is never closed"},
    {"BlockInsideBlock", "block A\n  stop\nblock B\nend\n", 3, "block starts before block 'A' (line 1)"},
    {"DuplicateBlock", "block A\nend\n\nblock A\nend\n", 4, "block 'A' is already defined at test.story:1"},
    {"DuplicateVariable", "int X = 1\nstring X = \"a\"\n", 2,
     "variable 'X' is already declared at test.story:1"},
    {"DuplicateSpeaker", "speaker S\n  en: s\n  ar: س\nspeaker S\n  en: t\n  ar: ت\n", 4,
     "speaker 'S' is already defined"},
    {"UnknownSpeaker", "block A\n  say Ghost\n    en: Boo\n    ar: بو\nend\n", 2, "no speaker named 'Ghost'"},
    {"SayWithoutArabic", "block A\n  say\n    en: Hello\nend\n", 2, "say has no 'ar:' line"},
    {"SayWithoutEnglish", "block A\n  say\n    ar: مرحبا\nend\n", 2, "say has no 'en:' line"},
    {"OptionWithoutArabic", "block A\n  menu\n    option A\n      en: a\n  end\nend\n", 3,
     "option has no 'ar:' line"},
    {"SecondEnglishLine", "block A\n  say\n    en: a\n    en: b\n    ar: ا\nend\n", 4,
     "second 'en:' line for this say"},
    {"TextLineWithoutSay", "block A\n  en: Hello\nend\n", 2,
     "'en:' must follow a say, an option or a speaker"},
    {"EmptyText", "block A\n  say\n    en:\n    ar: ا\nend\n", 3, "'en:' has no text"},
    {"PictureOnASay", "block A\n  say\n    en: a\n    ar: ا\n    picture: x\nend\n", 5,
     "'picture:' belongs to a speaker"},
    {"PictureEscapingTheArtFolder", "speaker S\n  en: s\n  ar: س\n  picture: ../../secret\n", 4,
     "is not an art name"},
    {"PictureAbsolute", "speaker S\n  en: s\n  ar: س\n  picture: /etc/passwd\n", 4, "is not an art name"},
    {"UnclosedBrace", "int X = 1\nblock A\n  say\n    en: {X\n    ar: ا\nend\n", 4, "'{' is never closed"},
    {"StrayClosingBrace", "block A\n  say\n    en: a } b\n    ar: ا\nend\n", 3, "a single '}'"},
    {"BraceAroundNoName", "block A\n  say\n    en: {a b}\n    ar: ا\nend\n", 3, "does not name a variable"},
    {"CompareNumberWithText", "int X = 1\nblock A\n  if X == \"1\"\n  end\nend\n", 3,
     "cannot compare an integer with a string"},
    {"OrderTexts", "string S = \"a\"\nblock A\n  if S < \"b\"\n  end\nend\n", 3,
     "texts can only be compared"},
    {"ConditionWithoutComparison", "int X = 1\nblock A\n  if X\n  end\nend\n", 3, "expected a comparison"},
    {"ConditionBadJoiner", "int X = 1\nblock A\n  if X == 1 nor X == 2\n  end\nend\n", 3,
     "expected and, or, or the end"},
    {"SetChangesType", "int X = 0\nblock A\n  set X = \"text\"\nend\n", 3,
     "variable 'X' is an integer (test.story:1) but is given a string here"},
    {"AddToText", "string S = \"\"\nblock A\n  set S += 1\nend\n", 3, "variable 'S' is a string"},
    {"AddText", "int X = 0\nblock A\n  set X += \"1\"\nend\n", 3, "+= and -= take a whole number"},
    {"CopyChangesType", "int X = 0\nstring S = \"\"\nblock A\n  set X = S\nend\n", 4,
     "variable 'X' is an integer"},
    {"SetWithoutOperator", "block A\n  set X 3\nend\n", 2, "expected =, += or -="},
    {"SetWithComparison", "block A\n  set X == 3\nend\n", 2, "expected =, += or -="},
    {"UnterminatedQuote", "block A\n  set S = \"open\nend\n", 2, "quoted text is never closed"},
    {"UnknownEscape", "block A\n  set S = \"a\\n\"\nend\n", 2, "unknown escape"},
    {"NumberTooLarge", "int X = 99999999999\n", 1, "number '99999999999' is too large"},
    {"NotANumber", "int X = 12ab\n", 1, "'12ab' is not a whole number"},
    {"TextForAnInt", "int X = \"1\"\n", 1, "must be a whole number"},
    {"DeclarationWithoutValue", "int X\n", 1, "expected '='"},
    {"DeclarationInsideBlock", "block A\n  int X = 1\nend\n", 2, "declarations go outside blocks"},
    {"EndWithoutBlock", "end\n", 1, "end without an open block"},
    {"ElseWithoutIf", "block A\n  else\nend\n", 2, "else without an if"},
    {"ElifAfterElse", "int X = 1\nblock A\n  if X == 1\n  else\n  elif X == 2\n  end\nend\n", 5,
     "elif after the else of the if at line 3"},
    {"OptionOutsideMenu", "block A\n  option A\nend\n", 2, "option outside a menu"},
    {"CommandInsideMenu", "block A\n  menu\n    say\n  end\nend\n", 3, "a menu holds only option lines"},
    {"MenuWithoutOptions", "block A\n  menu\n  end\nend\n", 2, "menu has no options"},
    {"TooManyOptions",
     "block A\n  menu\n"
     "    option A\n      en: 1\n      ar: ١\n    option A\n      en: 2\n      ar: ٢\n"
     "    option A\n      en: 3\n      ar: ٣\n    option A\n      en: 4\n      ar: ٤\n"
     "    option A\n      en: 5\n      ar: ٥\n    option A\n      en: 6\n      ar: ٦\n"
     "    option A\n      en: 7\n      ar: ٧\n  end\nend\n",
     21, "a menu has at most 6 options"},
    {"WaitNegative", "block A\n  wait -1\nend\n", 2, "wait takes seconds from 0 to 600"},
    {"WaitTooLong", "block A\n  wait 601\nend\n", 2, "wait takes seconds"},
    {"WaitWithoutSeconds", "block A\n  wait\nend\n", 2, "wait takes seconds"},
    {"WaitWithUnit", "block A\n  wait 2s\nend\n", 2, "wait takes seconds"},
    {"TrailingWords", "block A\n  stop now\nend\n", 2, "unexpected 'now' at the end of the line"},
    {"BlockNameWithSpaces", "block Two Words\nend\n", 1, "unexpected 'Words'"},
    {"NameTooLong", "block Aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\nend\n",
     1, "is not a valid name for a block"},
    {"OperationNameWithSpaceBeforeParen", "block A\n  call SetTutorialIndex (1\nend\n", 2,
     "expected ',' or ')'"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Broken. Without it a failing row would be printed as raw bytes.
void PrintTo(const Broken& broken, std::ostream* out) {
  *out << broken.name;
}

// Needs no setup of its own; it only ties the parameter type to the tests written with TEST_P.
class BrokenSnippet : public ::testing::TestWithParam<Broken> {};

// Runs once for each row of kBroken. A refusal alone is not enough: the story must be null and the
// report must also contain the row's fault.
TEST_P(BrokenSnippet, IsRefusedWithItsLineAndFault) {
  const Broken& broken = GetParam();
  const Loaded loaded = Load({{"test.story", broken.text}});
  EXPECT_EQ(loaded.story, nullptr);
  // One match anywhere in the report is enough. A snippet may cause further errors after its first
  // fault, and neither their number nor their order is checked here.
  bool found = false;
  for (const StoryError& error : loaded.errors) {
    // File, line and wording must agree within the same error; the right line from one and the
    // right text from another do not count.
    found = found || (error.file == "test.story" && error.line == broken.line &&
                      error.message.find(broken.message) != std::string::npos);
  }
  EXPECT_TRUE(found) << "expected line " << broken.line << ": " << broken.message << "\ngot:\n"
                     << Describe(loaded.errors);
}

// Names each test after its row instead of its index, as in
// Story/BrokenSnippet.IsRefusedWithItsLineAndFault/UnknownCommand, so a single row can be picked
// with a filter and adding rows does not rename the others.
INSTANTIATE_TEST_SUITE_P(Story, BrokenSnippet, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

// EXPECT_NE records a failure but does not end the calling test, so a null story is still
// returned. Callers therefore assert on the result before they use it.
std::shared_ptr<const Story> LoadOk(const std::vector<StorySource>& sources) {
  Loaded loaded = Load(sources);
  EXPECT_NE(loaded.story, nullptr) << Describe(loaded.errors);
  return loaded.story;
}

// The three faults are of different kinds: an unknown command, a missing block and a missing
// operation. An unknown command must not keep the names on later lines from being checked.
TEST(StoryLoader, ReportsEveryProblemOfAFileNotJustTheFirst) {
  const Loaded loaded = Load({{"a.story", "block A\n  sya\n  run Gone\n  call Nope\nend\n"}});
  std::vector<int> lines;
  for (const auto& error : loaded.errors) lines.push_back(error.line);
  // Compares the whole list, so a repeated error, an extra one caused by an earlier fault, or a
  // report out of line order fails as well.
  EXPECT_EQ(lines, (std::vector<int>{2, 3, 4})) << Describe(loaded.errors);
}

// Names must resolve across sources in both directions: day1 runs a block that only day2 defines,
// and day2 changes a variable that only day1 declares.
TEST(StoryLoader, FilesFormOneStoryAndDuplicatesNameBothFiles) {
  auto story = LoadOk({{"day1.story", "int Coins = 0\nblock Day1\n  run Shared\nend\n"},
                       {"day2.story", "block Shared\n  set Coins += 5\nend\n"}});
  ASSERT_NE(story, nullptr);
  EXPECT_NE(story->FindBlock("Shared"), nullptr);

  const Loaded twice =
      Load({{"day1.story", "block Shared\nend\n"}, {"day2.story", "\n\nblock Shared\nend\n"}});
  EXPECT_EQ(twice.story, nullptr);
  ASSERT_EQ(twice.errors.size(), 1u);
  EXPECT_EQ(twice.errors[0].ToString(), "day2.story:3: block 'Shared' is already defined at day1.story:1");
}

// Required blocks are looked up in the story as a whole, so StartStory in the first source
// satisfies the rule although the second lacks it.
TEST(StoryLoader, RefusesAStoryWithoutABlockTheGameRunsByNameAndNamesIt) {
  // A bare registry is enough, since these stories call no operation.
  OperationRegistry operations;
  operations.RequireBlock("StartStory", "each new day");
  operations.RequireBlock("SetEnglish", "when the language changes");
  // Asks for a block that exists a second time, so the single error expected below concerns
  // SetEnglish alone.
  operations.RequireBlock("StartStory", "twice asked, once checked");
  StoryLoader loader(operations);
  EXPECT_EQ(loader.Load({{"day.story", "block StartStory\nend\n"}, {"lang.story", "block SetArabic\nend\n"}}),
            nullptr);
  ASSERT_EQ(loader.Errors().size(), 1u) << Describe(loader.Errors());
  // A block that is absent has no file or line to point at, so the text starts with "the story:"
  // and carries no number.
  EXPECT_EQ(loader.Errors()[0].ToString(),
            "the story: no block 'SetEnglish', which the game runs when the language changes");

  // Uses the same loader again, so the refusal above must leave nothing behind that spoils the
  // next load.
  EXPECT_NE(loader.Load({{"day.story", "block StartStory\nend\nblock SetEnglish\nend\n"}}), nullptr)
      << Describe(loader.Errors());
}

// One text combines the byte order mark, CRLF line ends, a tab indent, comments inside and outside
// a block, and a dot in an operation name.
TEST(StoryLoader, AcceptsWindowsLineEndsAByteOrderMarkCommentsAndDottedOperations) {
  auto story = LoadOk({{"win.story",
                        "\xEF\xBB\xBF# a comment\r\nblock A\r\n\t# indented comment\r\n"
                        "  call HousesTutorialHelper.TurnHousesTutorialOn\r\nend\r\n"}});
  ASSERT_NE(story, nullptr);
  // Only the call counts as a command; the indented comment must not leave an entry in the body.
  EXPECT_EQ(story->FindBlock("A")->body.size(), 1u);
}

// Only Declared is declared. Counter is an integer because += takes whole numbers, Copy takes its
// type from Counter, and CopyOfCopy takes it from Copy, so the type has to travel two steps before
// the comparison with Declared can be accepted.
TEST(StoryLoader, VariablesTakeTheirTypeFromDeclarationsAndSets) {
  auto story = LoadOk({{"t.story",
                        "int Declared = 7\n"
                        "block A\n  set Counter += 1\n  set Name = \"x\"\n  set Copy = Counter\n"
                        "  set CopyOfCopy = Copy\n  if CopyOfCopy > Declared\n  end\nend\n"}});
  ASSERT_NE(story, nullptr);
  // Holds the values before any block has run, which is why Counter is 0 here although block A
  // adds 1 to it.
  const VariableStore& initial = story->initialValues;
  EXPECT_EQ(*initial.Find("Declared"), VariableStore::Value(7));
  EXPECT_EQ(*initial.Find("Counter"), VariableStore::Value(0));
  EXPECT_EQ(*initial.Find("Name"), VariableStore::Value(""));
  EXPECT_EQ(*initial.Find("CopyOfCopy"), VariableStore::Value(0));
}

// A block is immediate only if nothing it can reach pauses. Plain stays immediate through its run
// of AlsoPlain, while RunsTalker and GoesToWaiter contain no say or wait themselves and lose the
// mark through the block they run or go to. Waits loses it although 1 == 2 is never true, because
// the condition is not weighed.
TEST(StoryLoader, MarksBlocksThatCanNeverPauseAsImmediate) {
  auto story = LoadOk({{"t.story",
                        "block Plain\n  call UnlockNextBuilding\n  run AlsoPlain\nend\n"
                        "block AlsoPlain\n  set X = 1\nend\n"
                        "block Talks\n  say\n    en: a\n    ar: ا\nend\n"
                        "block Waits\n  if 1 == 2\n    wait 1\n  end\nend\n"
                        "block RunsTalker\n  run Talks\nend\n"
                        "block GoesToWaiter\n  goto Waits\nend\n"}});
  ASSERT_NE(story, nullptr);
  for (const auto& [name, immediate] : std::vector<std::pair<std::string, bool>>{{"Plain", true},
                                                                                 {"AlsoPlain", true},
                                                                                 {"Talks", false},
                                                                                 {"Waits", false},
                                                                                 {"RunsTalker", false},
                                                                                 {"GoesToWaiter", false}}) {
    EXPECT_EQ(story->FindBlock(name)->immediate, immediate) << name;
  }
}

// Hostile files must fail cleanly and quickly, with one clear message.
TEST(StoryLoader, RefusesHostileFilesWithAClearError) {
  std::string deep = "block A\n";
  for (int i = 0; i < 200; ++i) deep += "if 1 == 1\n";
  // Eight bytes of indent and "en: " plus 5000 letters make 5008, above the limit of 4096 bytes
  // for a line.
  std::string longLine = "block A\n  say\n    en: " + std::string(5000, 'a') + "\n    ar: ا\nend\n";
  std::string huge(StoryLimits::kMaxFileBytes + 1, '#');
  // Uses std::string where Broken has char pointers, since these texts are partly built at run
  // time and one contains a zero byte.
  struct Case {
    std::string name, text;
    int line;
    std::string message;
  };
  // The byte cases each break UTF-8 in another way: C3 needs a continuation byte and 28 is not
  // one, C0 AF is a two-byte form of a character that fits in one, and E2 82 lacks its third byte.
  // The zero byte case passes its length, 8 + 3 + 1 + 1 = 13, because the text would otherwise end
  // before the zero.
  const std::vector<Case> cases = {
      {"deep nesting", deep, 18, "nested more than 16 deep"},
      {"huge line", longLine, 3, "line is longer than 4096 bytes"},
      {"invalid UTF-8", "block A\n\n  say\xC3\x28\nend\n", 3, "is not valid UTF-8"},
      {"overlong UTF-8", "block A\xC0\xAF\nend\n", 1, "is not valid UTF-8"},
      {"truncated UTF-8", "block A\nend\n\xE2\x82", 3, "is not valid UTF-8"},
      {"NUL byte", std::string("block A\nend\0\n", 13), 2, "control character"},
      {"too large", huge, 0, "is larger than a story file may be"},
  };
  for (const Case& c : cases) {
    const Loaded loaded = Load({{"bad.story", c.text}});
    EXPECT_EQ(loaded.story, nullptr) << c.name;
    // Stops the test here when the report is empty, since the next lines read its first entry.
    ASSERT_FALSE(loaded.errors.empty()) << c.name;
    // Unlike the table test, this one insists that the fault comes first in the report; later
    // errors are not looked at.
    EXPECT_EQ(loaded.errors[0].line, c.line) << c.name << ": " << Describe(loaded.errors);
    EXPECT_NE(loaded.errors[0].message.find(c.message), std::string::npos)
        << c.name << ": " << Describe(loaded.errors);
  }
}

TEST(StoryLoader, CapsTheReportOfAFileOfGarbage) {
  std::string garbage;
  // Every line is a fault of its own, so without a cap the report would grow with the file.
  for (int i = 0; i < 5000; ++i) garbage += "%%% nonsense " + std::to_string(i) + "\n";
  const Loaded junk = Load({{"junk.story", garbage}});
  EXPECT_EQ(junk.story, nullptr);
  // The closing "too many errors" entry is counted within kMaxErrors, so the report never exceeds
  // the limit by one.
  ASSERT_EQ(junk.errors.size(), StoryLimits::kMaxErrors);
  EXPECT_NE(junk.errors.back().message.find("too many errors"), std::string::npos);
  // Messages quote at most a short piece of the offending line.
  const Loaded quoting = Load({{"junk.story", "block A\n  " + std::string(3000, 'x') + "\nend\n"}});
  ASSERT_FALSE(quoting.errors.empty());
  // The line is 3002 bytes long, under the limit of 4096, so it is refused for its content and not
  // its length. The message must still stay below 120 bytes.
  EXPECT_LT(quoting.errors[0].message.size(), 120u);
}

// Reads the real files through the flowchart, so the operations they call must be among the test
// operations, or the load is refused. A new call in those files may need a new entry in
// RegisterTestOperations.
TEST(StoryLoader, TheSampleStoryLoadsWithoutErrors) {
  const char* root = std::getenv("KT_SOURCE_DIR");
  // getenv returns null when the variable is not set, so the test must end here before a path is
  // built from it.
  ASSERT_NE(root, nullptr) << "ctest sets KT_SOURCE_DIR";
  Flowchart flowchart;
  RegisterTestOperations(flowchart.Operations());
  // Created before the load, so that errors logged while the files are read are counted by the
  // check at the end.
  test::LogCapture log;
  const std::string folder = FileSystem::Join(root, "content/story");
  EXPECT_TRUE(flowchart.LoadFiles(
      {FileSystem::Join(folder, "language.story"), FileSystem::Join(folder, "samples/sample.story")}))
      << Describe(flowchart.LoadErrors());
  for (const char* block : {"GameStart", "StartStory", "SetEnglish", "SetArabicBoy", "SetArabicGirl"}) {
    EXPECT_TRUE(flowchart.HasBlock(block)) << block;
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(StoryLoader, AMissingFileIsReportedAndNothingLoads) {
  Flowchart flowchart;
  test::LogCapture log;
  // An unreadable file must come back as a plain false, not as an exception or an empty story.
  EXPECT_FALSE(flowchart.LoadFiles({"no-such-folder/none.story"}));
  EXPECT_FALSE(flowchart.HasStory());
  // The entry names the path as it was given and has no line number, because nothing was read.
  EXPECT_TRUE(log.Has(LogLevel::Error, "no-such-folder/none.story: cannot be read"));
}

}  // namespace
}  // namespace kt
