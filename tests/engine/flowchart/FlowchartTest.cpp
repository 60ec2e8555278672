/*
 * Checks the flowchart, which runs the blocks of a story: it shows lines and menus, keeps
 * variables and calls operations of the game. Nearly every test loads a short story, starts a
 * block with RunBlock and moves it on with Advance, Choose or frames, then looks at calls, the
 * dialogue view, the log or Describe. Much of it concerns order: one block that can pause runs at
 * a time, others wait in a queue, and blocks that cannot pause run at once. The later tests cover
 * the limits that end runaway stories.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/flowchart/Flowchart.h"
#include "engine/scene/Scene.h"
#include "tests/support/LogCapture.h"

namespace kt {
namespace {

using Calls = std::vector<std::string>;

// A scene with one flowchart whose game operations write down every call they receive.
class FlowchartTest : public ::testing::Test {
 protected:
  // The parameter types of each handler decide what a story may pass, so the set covers text,
  // whole numbers, fractions, switches and no argument at all. Fail throws and Start calls back
  // into the flowchart, which lets stories reach those two paths.
  FlowchartTest() : flowchart(scene.Root().AddChild("Story").AddComponent<Flowchart>()) {
    OperationRegistry& operations = flowchart.Operations();
    operations.Register("Mark", [this](std::string what) { calls.push_back(what); });
    operations.Register("UnlockNextBuilding", [this] { calls.push_back("UnlockNextBuilding"); });
    operations.Register("SetTutorialIndex",
                        [this](int index) { calls.push_back("SetTutorialIndex " + std::to_string(index)); });
    operations.Register("SetWishedItem", [this](std::string event, std::string category) {
      calls.push_back("SetWishedItem " + event + " " + category);
    });
    operations.Register("Volume",
                        [this](float volume) { calls.push_back("Volume " + std::to_string(volume)); });
    operations.Register("Flag", [this](bool on) { calls.push_back(on ? "Flag on" : "Flag off"); });
    operations.Register("Fail", [] { throw std::runtime_error("out of juice"); });
    operations.Register("Start", [this](std::string block) { flowchart.RunBlock(block); });
    scene.Start();
  }

  void Load(const std::string& text) {
    // A failed assertion leaves this helper but not the test that called it, so a broken story may
    // cause more failures after this one. The first carries the story errors, which the lambda
    // joins only when the load has failed.
    ASSERT_TRUE(flowchart.Load({{"test.story", text}})) << [&] {
      std::string all;
      for (const auto& error : flowchart.LoadErrors()) all += error.ToString() + "\n";
      return all;
    }();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.Step(Scene::kFixedStep);
  }
  const std::string& Text() const { return flowchart.Dialogue().text; }

  Scene scene;
  // Has to stay below scene: members are built in the order they are declared, and this reference
  // is bound to a component made in scene.
  Flowchart& flowchart;
  Calls calls;
};

// A say in three forms, used by several tests.
constexpr const char* kGreeting =
    "string PlayerName = \"Sam\"\n"
    "speaker Guide\n  en: Mona\n  ar: منى\n  picture: dialogue/guide\n"
    "block Greet\n"
    "  say Guide\n"
    "    en: Hello {PlayerName}, welcome!\n"
    "    ar: أهلا {PlayerName}، مرحبا بك!\n"
    "    ar-girl: أهلا {PlayerName}، مرحبا بكِ!\n"
    "  say\n"
    "    en: Tap to go on.\n"
    "    ar: اضغط للمتابعة.\n"
    "end\n"
    "block SetEnglish\n  call SetLanguage(\"en\")\nend\n"
    "block SetArabicBoy\n  call SetLanguage(\"ar\")\nend\n"
    "block SetArabicGirl\n  call SetLanguage(\"ar-girl\")\nend\n";

TEST_F(FlowchartTest, InterpolatesVariablesWhenTheLineComesUp) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"Hi {Name}!", "Hi Sam!"},
      {"{Coins} coins", "42 coins"},
      {"{Name}{Name}", "SamSam"},
      {"{{Name}} is literal", "{Name} is literal"},
      {"Set {{ and }}", "Set { and }"},
      {"no places", "no places"},
      {"{Debt}", "-3"},
  };
  for (const Case& c : cases) {
    // Name and Coins are declared with values that no case expects, so the text can be right only
    // if it uses what is set below. Debt is left alone and shows its declared -3. Each case also
    // leaves its line up; loading the next story ends it, or the next RunBlock would wait behind
    // it.
    Load(std::string("string Name = \"\"\nint Coins = 0\nint Debt = -3\nblock A\n  say\n    en: ") + c.text +
         "\n    ar: ا\nend\n");
    flowchart.SetStringVariable("Name", "Sam");
    flowchart.SetIntegerVariable("Coins", 42);
    flowchart.RunBlock("A");
    EXPECT_EQ(Text(), c.expected) << c.text;
  }

  // The value at the moment the line comes up, not at load or at the block's start.
  Load(
      "int Coins = 1\nblock A\n  set Coins += 1\n  say\n    en: {Coins}\n    ar: {Coins}\n"
      "  set Coins += 10\n  say\n    en: now {Coins}\n    ar: ا\nend\n");
  // Coins starts at 1 and goes up to 2 before the first line. The second set runs after Advance,
  // so the next line shows 2 + 10 = 12.
  flowchart.RunBlock("A");
  EXPECT_EQ(Text(), "2");
  flowchart.Advance();
  EXPECT_EQ(Text(), "now 12");
}

TEST_F(FlowchartTest, ConditionsPickTheRightBranch) {
  struct Case {
    const char* condition;
    bool holds;
  };
  // A = 3, B = 5, S = "girl"
  const Case cases[] = {
      {"A == 3", true},
      {"A != 3", false},
      {"A < B", true},
      {"B < A", false},
      {"A <= 3", true},
      {"A > 3", false},
      {"A >= 4", false},
      {"B >= 5", true},
      {"A > -1", true},
      {"S == \"girl\"", true},
      {"S != \"girl\"", false},
      {"\"girl\" == S", true},
      {"S == \"Girl\"", false},
      {"A == 3 and S == \"boy\"", false},
      {"A == 3 and B == 5 and S == \"girl\"", true},
      {"A == 1 or S == \"girl\"", true},
      {"A == 1 or B == 1", false},
      {"A == 1 or A == 3 and S == \"boy\"", false},  // and binds tighter
      {"A == 3 and S == \"boy\" or B == 5", true},
  };
  // Both branches record a word, so a condition that ran neither or both would show up too. Text
  // is compared with regard to case, and a literal may stand on either side of the operator.
  for (const Case& c : cases) {
    Load(std::string("int A = 3\nint B = 5\nstring S = \"girl\"\nblock T\n  if ") + c.condition +
         "\n    call Mark(\"yes\")\n  else\n    call Mark(\"no\")\n  end\nend\n");
    calls.clear();
    flowchart.RunBlock("T");
    EXPECT_EQ(calls, Calls{c.holds ? "yes" : "no"}) << c.condition;
  }
}

TEST_F(FlowchartTest, ElifChainsAndNestedIfsTakeOnlyTheFirstBranchThatHolds) {
  Load(
      "int Day = 0\nint Step = 0\nblock T\n"
      "  if Day == 1\n    call Mark(\"day one\")\n"
      "  elif Day >= 2\n"
      "    if Step > 5\n      call Mark(\"late step\")\n    else\n      call Mark(\"early step\")\n    end\n"
      "  elif Day >= 1\n    call Mark(\"never: an earlier branch held\")\n"
      "  else\n    call Mark(\"no day\")\n  end\n"
      "  call Mark(\"after\")\nend\n");
  // Day 3 passes over the first test, takes the branch for 2 and above, and with Step 1 ends in
  // the inner else. The branch for Day >= 1 can't be reached: 1 is taken by the first branch and
  // anything higher by the second.
  const std::vector<std::pair<std::pair<int, int>, Calls>> cases = {
      {{1, 0}, {"day one", "after"}},
      {{2, 9}, {"late step", "after"}},
      {{3, 1}, {"early step", "after"}},
      {{0, 0}, {"no day", "after"}},
  };
  for (const auto& [values, expected] : cases) {
    calls.clear();
    flowchart.SetIntegerVariable("Day", values.first);
    flowchart.SetIntegerVariable("Step", values.second);
    flowchart.RunBlock("T");
    EXPECT_EQ(calls, expected) << "Day " << values.first << ", Step " << values.second;
  }
}

TEST_F(FlowchartTest, CallsReachTheRegisteredOperationsWithTheirArguments) {
  Load(
      "block T\n"
      "  call UnlockNextBuilding\n"
      "  call SetTutorialIndex(6)\n"
      "  call SetTutorialIndex(-2)\n"
      "  call SetWishedItem(\"GiftShop\", \"Market_Book\")\n"
      "  call Volume(1)\n"
      "  call Volume(0.25)\n"
      "  call Flag(true)\n"
      "  call Mark(\"a \\\"quoted\\\" word, with a comma\")\n"
      "end\n");
  flowchart.RunBlock("T");
  // A whole number is accepted where a fraction is expected, and std::to_string writes six
  // decimals, hence 1.000000. The comma inside the quotes belongs to the text and does not start a
  // second argument.
  EXPECT_EQ(calls, (Calls{"UnlockNextBuilding", "SetTutorialIndex 6", "SetTutorialIndex -2",
                          "SetWishedItem GiftShop Market_Book", "Volume 1.000000", "Volume 0.250000",
                          "Flag on", "a \"quoted\" word, with a comma"}));
}

TEST_F(FlowchartTest, AnOperationThatFailsIsLoggedAndTheBlockGoesOn) {
  Load("block T\n  call Fail\n  call Mark(\"after\")\nend\n");
  // Captures the log from here on, so it has to exist before the block runs. The exception stops
  // at the flowchart: its text becomes an error in the log and the next command still runs.
  test::LogCapture log;
  flowchart.RunBlock("T");
  EXPECT_EQ(calls, Calls{"after"});
  EXPECT_TRUE(log.Has(LogLevel::Error, "'Fail' failed: out of juice"));
}

TEST_F(FlowchartTest, TheLanguageBlocksChooseTheFormThatIsShown) {
  Load(kGreeting);
  struct Case {
    const char* block;
    const char* text;
    const char* speaker;
    bool rightToLeft;
  };
  const Case cases[] = {
      {"SetArabicBoy", "أهلا Sam، مرحبا بك!", "منى", true},
      {"SetArabicGirl", "أهلا Sam، مرحبا بكِ!", "منى", true},
      {"SetEnglish", "Hello Sam, welcome!", "Mona", false},
  };
  for (const Case& c : cases) {
    // The language block is nothing but a call to SetLanguage, an operation the fixture does not
    // register because the flowchart brings it along.
    flowchart.RunBlock(c.block);
    flowchart.RunBlock("Greet");
    EXPECT_EQ(Text(), c.text) << c.block;
    EXPECT_EQ(flowchart.Dialogue().speakerName, c.speaker) << c.block;
    EXPECT_EQ(flowchart.Dialogue().picture, "dialogue/guide");
    EXPECT_EQ(flowchart.Dialogue().rightToLeft, c.rightToLeft) << c.block;
    // Greet has two lines, so two advances end it and the next case starts with nothing running.
    flowchart.Advance();
    flowchart.Advance();
    EXPECT_FALSE(flowchart.IsRunning());
  }

  // Without a girl's form the boy's form serves both.
  flowchart.RunBlock("SetArabicGirl");
  flowchart.RunBlock("Greet");
  // The second line has no ar-girl form, so this shows the fallback. It also names no speaker, and
  // the name from the line before must not linger.
  flowchart.Advance();
  EXPECT_EQ(Text(), "اضغط للمتابعة.");
  EXPECT_EQ(flowchart.Dialogue().speakerName, "");
}

TEST_F(FlowchartTest, SwitchingTheLanguageWhileALineIsUpShowsThatLineAgainInTheNewLanguage) {
  Load(kGreeting);
  flowchart.RunBlock("Greet");
  // The serial tells lines apart. Keeping it while the text changes lets a listener see that this
  // is the same line in another language.
  const uint64_t serial = flowchart.Dialogue().serial;
  int changes = 0;
  Subscription listening = flowchart.OnDialogueChanged.Subscribe([&] { ++changes; });

  flowchart.RunBlock("SetArabicGirl");  // runs at once: it cannot show anything itself

  EXPECT_EQ(Text(), "أهلا Sam، مرحبا بكِ!");
  EXPECT_EQ(flowchart.Dialogue().serial, serial) << "the same line, not a new one";
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(flowchart.CurrentLanguage(), Flowchart::Language::ArabicGirl);
}

TEST_F(FlowchartTest, ABlockStartedWhileAnotherRunsWaitsForItAndLosesNoCalls) {
  Load(
      "block First\n  call Mark(\"first starts\")\n  say\n    en: one\n    ar: ١\n"
      "  call Mark(\"first ends\")\nend\n"
      "block Second\n  call Mark(\"second starts\")\n  say\n    en: two\n    ar: ٢\nend\n"
      "block Third\n  say\n    en: three\n    ar: ٣\n  call Mark(\"third ends\")\nend\n");
  flowchart.RunBlock("First");
  flowchart.RunBlock("Second");
  flowchart.RunBlock("Third");

  EXPECT_EQ(Text(), "one") << "one dialogue at a time";
  EXPECT_EQ(calls, Calls{"first starts"});
  // Two strings in braces make a JSON array here, listing the waiting blocks in the order they
  // were started.
  EXPECT_EQ(flowchart.Describe()["queued"], (nlohmann::ordered_json{"Second", "Third"}));

  // A single advance does a lot: First runs its remaining call and ends, and Second starts and
  // shows its line. Second's call comes after First's last one, so the blocks do not mix.
  flowchart.Advance();
  EXPECT_EQ(Text(), "two");
  EXPECT_EQ(calls, (Calls{"first starts", "first ends", "second starts"}));
  flowchart.Advance();
  EXPECT_EQ(Text(), "three");
  flowchart.Advance();
  EXPECT_FALSE(flowchart.Dialogue().visible);
  EXPECT_FALSE(flowchart.IsRunning());
  EXPECT_EQ(calls, (Calls{"first starts", "first ends", "second starts", "third ends"}));
}

TEST_F(FlowchartTest, ABlockThatCannotPauseRunsAtOnceEvenWhileALineIsUp) {
  Load(
      "int Coins = 0\n"
      "block Talk\n  say\n    en: Coins: {Coins}\n    ar: ا\n  call Mark(\"talk ends\")\nend\n"
      "block Book\n  set Coins += 5\n  call Mark(\"booked\")\n  run AlsoQuick\nend\n"
      "block AlsoQuick\n  call UnlockNextBuilding\nend\n");
  flowchart.RunBlock("Talk");
  // Book and the block it runs contain no say, menu or wait, so nothing in them needs the dialogue
  // and they finish inside this call. Queueing them would delay the coins until the child had
  // tapped through the talk.
  flowchart.RunBlock("Book");
  EXPECT_EQ(calls, (Calls{"booked", "UnlockNextBuilding"}));
  EXPECT_EQ(Text(), "Coins: 0") << "the line up is not re-rendered for a variable change";
  EXPECT_TRUE(flowchart.Describe()["queued"].empty());
  flowchart.Advance();
  EXPECT_EQ(calls.back(), "talk ends");
  EXPECT_EQ(flowchart.GetIntegerVariable("Coins"), 5);
}

TEST_F(FlowchartTest, ABlockStartedByAnOperationOfARunningBlockWaitsItsTurn) {
  Load(
      "block Outer\n  call Start(\"Inner\")\n  call Mark(\"outer goes on\")\n"
      "  say\n    en: outer\n    ar: ا\nend\n"
      "block Inner\n  say\n    en: inner\n    ar: ب\n  call Mark(\"inner ends\")\nend\n");
  // Start asks for Inner from within Outer. Inner has a line to show, so it is queued, and Outer
  // goes on with its next command as if nothing had happened.
  flowchart.RunBlock("Outer");
  EXPECT_EQ(calls, Calls{"outer goes on"});
  EXPECT_EQ(Text(), "outer");
  flowchart.Advance();
  EXPECT_EQ(Text(), "inner");
  flowchart.Advance();
  EXPECT_EQ(calls, (Calls{"outer goes on", "inner ends"}));
}

TEST_F(FlowchartTest, AWaitSpansFramesAndHidesTheBox) {
  Load(
      "block T\n  say\n    en: before\n    ar: ا\n  wait 0.5\n  call Mark(\"after\")\n"
      "  say\n    en: after\n    ar: ب\nend\n");
  flowchart.RunBlock("T");
  flowchart.Advance();
  EXPECT_FALSE(flowchart.Dialogue().visible);
  EXPECT_EQ(flowchart.Describe()["running"]["state"], "wait");

  // At 60 steps a second, 0.5 s is 30 steps: the 29th is too early and the 30th goes on. The total
  // must not drift by a step through rounding.
  Frames(29);
  EXPECT_TRUE(calls.empty()) << "29 frames are less than 0.5 s";
  Frames(1);
  EXPECT_EQ(calls, Calls{"after"});
  EXPECT_EQ(Text(), "after");
  EXPECT_TRUE(flowchart.Dialogue().visible);
}

TEST_F(FlowchartTest, AZeroWaitGoesOnAtTheNextFrame) {
  Load("block T\n  wait 0\n  call Mark(\"after\")\nend\n");
  // Even a wait of 0 gives up the rest of this frame, so nothing after it has run when RunBlock
  // returns.
  flowchart.RunBlock("T");
  EXPECT_TRUE(calls.empty());
  Frames(1);
  EXPECT_EQ(calls, Calls{"after"});
}

TEST_F(FlowchartTest, AMenuShowsItsQuestionAndLeadsToTheChosenBlock) {
  Load(
      "block Ask\n  say\n    en: Market?\n    ar: السوق؟\n  menu\n"
      "    option Yes\n      en: Yes\n      ar: نعم\n    option No\n      en: No\n      ar: لا\n  end\n"
      "  call Mark(\"never: the option's block takes this one's place\")\nend\n"
      "block Yes\n  call Mark(\"yes\")\nend\n"
      "block No\n  call Mark(\"no\")\n  say\n    en: Later then.\n    ar: لاحقا إذن.\nend\n");
  flowchart.RunBlock("Ask");
  // A reference to the flowchart's own view, not a copy, so the checks below see each later change
  // through it.
  const DialogueView& view = flowchart.Dialogue();
  EXPECT_EQ(view.text, "Market?");
  EXPECT_EQ(view.choices, (std::vector<std::string>{"Yes", "No"}));

  flowchart.Advance();  // a tap on the box does not pick an option
  EXPECT_EQ(view.choices.size(), 2u);
  {
    test::LogCapture log;
    // Options count from 0, so 2 is one past the last. It is refused with a warning and the menu
    // stays up for a proper choice.
    flowchart.Choose(2);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "no option 2"));
  }
  // The chosen block replaces Ask: its own call and line follow, and the Mark after the menu is
  // left out.
  flowchart.Choose(1);
  EXPECT_EQ(calls, Calls{"no"});
  EXPECT_EQ(view.text, "Later then.");
  EXPECT_TRUE(view.choices.empty());
  flowchart.Advance();
  EXPECT_FALSE(flowchart.IsRunning());
}

TEST_F(FlowchartTest, AMenuWithoutASayBeforeItShowsOnlyItsOptions) {
  Load(
      "block Ask\n  say\n    en: earlier\n    ar: ا\n  call Mark(\"between\")\n  menu\n"
      "    option Done\n      en: OK\n      ar: حسنا\n  end\nend\nblock Done\nend\n");
  flowchart.RunBlock("Ask");
  // The call between say and menu cuts the tie between them, so the earlier line is not taken as
  // the question. The box stays up with empty text, as there are still options to pick from.
  flowchart.Advance();
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(flowchart.Dialogue().choices, std::vector<std::string>{"OK"});
  EXPECT_TRUE(flowchart.Dialogue().visible);
  // Done is an empty block, so choosing it ends the story at once and the box goes down.
  flowchart.Choose(0);
  EXPECT_FALSE(flowchart.Dialogue().visible);
}

TEST_F(FlowchartTest, RunReturnsGotoReplacesAndStopEndsTheWholeChain) {
  Load(
      "block Outer\n  run Inner\n  call Mark(\"outer after run\")\nend\n"
      "block Inner\n  call Mark(\"inner\")\n  goto Other\n  call Mark(\"never: after goto\")\nend\n"
      "block Other\n  call Mark(\"other\")\nend\n"
      "block Stopper\n  run Stops\n  call Mark(\"never: after stop\")\nend\n"
      "block Stops\n  call Mark(\"stops\")\n  if 1 == 1\n    stop\n  end\n  call Mark(\"never\")\nend\n");
  flowchart.RunBlock("Outer");
  // Inner gives way to Other through goto, but the place to return to stays Outer's: when Other
  // ends, Outer goes on after its run. A stop, in contrast, drops the callers as well, so Stopper
  // does not continue.
  EXPECT_EQ(calls, (Calls{"inner", "other", "outer after run"}));
  calls.clear();
  flowchart.RunBlock("Stopper");
  EXPECT_EQ(calls, Calls{"stops"});
}

TEST_F(FlowchartTest, SetChangesVariablesAndStopsAtTheLimitsInsteadOfWrapping) {
  Load(
      "int N = 2147483640\nstring Greeting = \"\"\nstring Name = \"Lea\"\nblock T\n"
      "  set N += 100\n  set Copy = N\n  set Greeting = \"Hi {Name}\"\n  set Low = -2147483647\n"
      "  set Low -= 5\nend\n");
  test::LogCapture log;
  flowchart.RunBlock("T");
  // 2147483640 + 100 does not fit an int and is held at the largest value, 2147483647. Copy and
  // Low are not declared at the top of the story; the first set creates them.
  EXPECT_EQ(flowchart.GetIntegerVariable("N"), 2147483647);
  EXPECT_EQ(flowchart.GetIntegerVariable("Copy"), 2147483647);
  // Low would reach -2147483652 and is held at the smallest int. It is written as a subtraction
  // because 2147483648 by itself does not fit an int literal.
  EXPECT_EQ(flowchart.GetIntegerVariable("Low"), -2147483647 - 1);
  EXPECT_EQ(flowchart.GetStringVariable("Greeting"), "Hi Lea");
  EXPECT_TRUE(log.Has(LogLevel::Warning, "'N' would overflow at test.story:5"));
}

TEST_F(FlowchartTest, TheGameSetsAndReadsVariablesAndTypesAreKept) {
  Load("int Coins = 10\nstring PlayerName = \"\"\nblock T\nend\n");
  EXPECT_EQ(flowchart.GetIntegerVariable("Coins"), 10);
  flowchart.SetIntegerVariable("Coins", 60);
  flowchart.SetStringVariable("PlayerName", "Omar");
  flowchart.SetStringVariable("WishedItem", "Market_Book");  // not in the story: added
  EXPECT_EQ(flowchart.GetIntegerVariable("Coins"), 60);
  EXPECT_EQ(flowchart.GetStringVariable("PlayerName"), "Omar");
  EXPECT_EQ(flowchart.GetStringVariable("WishedItem"), "Market_Book");

  // Starts after the correct calls above, so the four warnings belong to the calls below: two sets
  // with the wrong type, which change nothing, a read of an unknown variable and a read of a
  // number as text. Such reads give 0 or an empty string.
  test::LogCapture log;
  flowchart.SetStringVariable("Coins", "sixty");
  flowchart.SetIntegerVariable("PlayerName", 3);
  EXPECT_EQ(flowchart.GetIntegerVariable("Coins"), 60);
  EXPECT_EQ(flowchart.GetStringVariable("PlayerName"), "Omar");
  EXPECT_EQ(flowchart.GetIntegerVariable("Missing"), 0);
  EXPECT_EQ(flowchart.GetStringVariable("Coins"), "");
  EXPECT_EQ(log.Count(LogLevel::Warning), 4u);

  // Loading again starts every variable of the story from its declared value.
  Load("int Coins = 10\nblock T\nend\n");
  EXPECT_EQ(flowchart.GetIntegerVariable("Coins"), 10);
}

TEST_F(FlowchartTest, UnknownBlocksAndAMissingStoryWarnAndDoNothing) {
  test::LogCapture log;
  flowchart.RunBlock("GameStart");
  EXPECT_TRUE(log.Has(LogLevel::Warning, "no story is loaded; block 'GameStart' not run"));
  Load("block A\n  call Mark(\"a\")\nend\n");
  flowchart.RunBlock("Market");
  EXPECT_TRUE(log.Has(LogLevel::Warning, "story has no block named 'Market'"));
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(flowchart.IsRunning());
}

TEST_F(FlowchartTest, AFailedLoadKeepsTheStoryThatWasLoadedAndNeverRunsHalf) {
  Load("block A\n  call Mark(\"old\")\nend\n");
  test::LogCapture log;
  EXPECT_FALSE(
      flowchart.Load({{"new.story", "block A\n  call Mark(\"new\")\nend\nblock B\n  call Nope\nend\n"}}));
  EXPECT_TRUE(log.Has(LogLevel::Error, "story new.story:5: no game operation named 'Nope'"));
  flowchart.RunBlock("A");
  EXPECT_EQ(calls, Calls{"old"});
  EXPECT_FALSE(flowchart.HasBlock("B"));
}

TEST_F(FlowchartTest, RunawayBlocksAreStoppedWithAnError) {
  Load(
      "int N = 0\nblock Loop\n  set N += 1\n  goto Loop\nend\n"
      "block Deep\n  run Deep\nend\n"
      "block TalkingLoop\n  say\n    en: hi\n    ar: ا\n  goto TalkingLoop\nend\n");
  test::LogCapture log;
  flowchart.RunBlock("Loop");
  EXPECT_TRUE(
      log.Has(LogLevel::Error, "ran 10000 commands without a say or a wait; block 'Loop' was stopped"));
  // A stopped runaway must leave the flowchart idle, or the next block would be queued behind one
  // that no longer moves.
  EXPECT_FALSE(flowchart.IsRunning());

  flowchart.RunBlock("Deep");
  EXPECT_TRUE(log.Has(LogLevel::Error, "runs nest more than 32 deep"));
  EXPECT_FALSE(flowchart.IsRunning());

  // A loop that pauses is a loop the child drives, not a runaway.
  log.Clear();
  flowchart.RunBlock("TalkingLoop");
  // 20000 rounds are more than the 10000 commands allowed without a pause, so this passes only if
  // the count starts again at every pause.
  for (int i = 0; i < 20000; ++i) flowchart.Advance();
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_EQ(Text(), "hi");
}

TEST_F(FlowchartTest, BlocksStartingEachOtherThroughOperationsAreBounded) {
  // Immediate blocks nest; each one starting two more would grow without end.
  Load(
      "block Again\n  call Start(\"Again\")\n  call Start(\"Again\")\nend\n"
      // A block that could pause but does not queues itself again and again.
      "block Requeue\n  call Mark(\"requeue\")\n  call Start(\"Requeue\")\n  if 1 == 2\n    wait 1\n  "
      "end\nend\n");
  test::LogCapture log;
  // Again has nothing that pauses, so each Start runs inside the one before it. The limit on
  // nesting ends this, not the limit on commands.
  flowchart.RunBlock("Again");
  EXPECT_TRUE(log.Has(LogLevel::Error, "blocks start each other more than 8 deep"));
  EXPECT_FALSE(flowchart.IsRunning());

  log.Clear();
  // The wait sits behind a condition that is never true, but it makes Requeue a block that could
  // pause, so it is queued instead of nested and no depth builds up. The command count has to
  // carry on from one queued block to the next for this to end.
  flowchart.RunBlock("Requeue");
  EXPECT_TRUE(log.Has(LogLevel::Error, "ran 10000 commands without a say or a wait"));
  EXPECT_FALSE(flowchart.IsRunning());
  // Each round records one call among other commands, so the number of calls can't exceed the
  // limit on commands.
  EXPECT_LE(calls.size(), static_cast<size_t>(StoryLimits::kMaxCommandsWithoutPause));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "a runaway is reported once, not once per block";
}

TEST_F(FlowchartTest, TheQueueIsBounded) {
  Load("block Talk\n  say\n    en: hi\n    ar: ا\nend\n");
  test::LogCapture log;
  // The loop makes kMaxQueuedBlocks + 2 calls: the first block runs and shows its line, the next
  // kMaxQueuedBlocks fill the queue, and the last one is refused with the error.
  for (size_t i = 0; i <= StoryLimits::kMaxQueuedBlocks + 1; ++i) flowchart.RunBlock("Talk");
  EXPECT_TRUE(log.Has(LogLevel::Error, "blocks already wait for the running one"));
  EXPECT_EQ(flowchart.Describe()["queued"].size(), StoryLimits::kMaxQueuedBlocks);
}

TEST_F(FlowchartTest, DescribeShowsTheRunningBlockItsPlaceTheQueueAndTheVariables) {
  Load(
      "int Coins = 5\nstring PlayerName = \"Sam\"\n"
      "block Outer\n  call Mark(\"x\")\n  run Inner\nend\n"
      "block Inner\n  if Coins > 1\n    say\n      en: Hi {PlayerName}\n      ar: ا\n  end\nend\n"
      "block Later\n  say\n    en: later\n    ar: ب\nend\n");
  // An idle flowchart still has the "running" entry, with null in it, so a reader need not check
  // whether the key exists.
  EXPECT_EQ(flowchart.Describe()["running"], nullptr);
  flowchart.RunBlock("Outer");
  flowchart.RunBlock("Later");

  const auto dump = flowchart.Describe();
  EXPECT_EQ(dump["loaded"], true);
  EXPECT_EQ(dump["language"], "en");
  EXPECT_EQ(dump["running"]["block"], "Inner");
  // The place is the line in the story text where the say stands, counted from 1, while "command"
  // below counts from 0 within the block.
  EXPECT_EQ(dump["running"]["position"], "test.story:9");
  EXPECT_EQ(dump["running"]["command"], 1) << "the say is Inner's second command, after the if";
  EXPECT_EQ(dump["running"]["state"], "say");
  EXPECT_EQ(dump["running"]["calledFrom"], nlohmann::ordered_json{"Outer"});
  EXPECT_EQ(dump["queued"], nlohmann::ordered_json{"Later"});
  EXPECT_EQ(dump["dialogue"]["text"], "Hi Sam");
  // Pairs that begin with a string make a JSON object here, not an array of arrays.
  EXPECT_EQ(dump["variables"], (nlohmann::ordered_json{{"Coins", 5}, {"PlayerName", "Sam"}}));
}

TEST_F(FlowchartTest, TheDialogueEventTellsTheBoxOfEveryChange) {
  Load("block T\n  say\n    en: one\n    ar: ١\n  say\n    en: one\n    ar: ١\n  wait 0\nend\n");
  std::vector<std::pair<bool, uint64_t>> seen;
  Subscription listening = flowchart.OnDialogueChanged.Subscribe(
      [&] { seen.emplace_back(flowchart.Dialogue().visible, flowchart.Dialogue().serial); });
  flowchart.RunBlock("T");
  flowchart.Advance();  // the same text again is still a new line
  // This advance leaves the second line and reaches the wait, which hides the box and gives the
  // third event. No frame is stepped, so the wait is still pending at the checks.
  flowchart.Advance();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_TRUE(seen[0].first);
  EXPECT_TRUE(seen[1].first);
  EXPECT_GT(seen[1].second, seen[0].second);
  EXPECT_FALSE(seen[2].first);
}

TEST_F(FlowchartTest, TheOperationRegistryRefusesDuplicatesAndBadNames) {
  test::LogCapture log;
  EXPECT_FALSE(flowchart.Operations().Register("Mark", [](std::string) {}));
  // SetLanguage is already taken by the flowchart itself, so the game can't replace it, just as it
  // can't register Mark a second time.
  EXPECT_FALSE(flowchart.Operations().Register("SetLanguage", [](std::string) {}));
  EXPECT_FALSE(flowchart.Operations().Register("has space", [] {}));
  EXPECT_FALSE(flowchart.Operations().Register("9lives", [] {}));
  EXPECT_EQ(log.Count(LogLevel::Error), 4u);
  // A call built by hand that does not fit never reaches the handler.
  calls.clear();
  // One call passes text where a number belongs and the other passes no argument. Both are dropped
  // before the handler, so it need not check what it receives.
  OperationRegistry::Invoke(*flowchart.Operations().Find("SetTutorialIndex"), {std::string("six")});
  OperationRegistry::Invoke(*flowchart.Operations().Find("SetTutorialIndex"), {});
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace kt
