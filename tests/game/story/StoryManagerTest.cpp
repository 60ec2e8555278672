/*
 * Drives a StoryManager in a small scene and checks which block plays, which event and step the
 * tutorial then awaits, which arrows show and what reaches the save file. Most tests write a save
 * with Restart, which builds a StoryTown on it, then call the manager or step frames and read
 * Line, Arrows, record_ and SavedText. Unless a test sets story_, the blocks say their own names,
 * so the visible text tells which one runs. One record outlives the towns built on it, so an old
 * town has to end before a new save is prepared.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "game/story/HideButtonIfTutorial.h"
#include "tests/game/story/StoryTown.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace kt {
namespace {

using E = StoryEventType;

// A story whose every block the manager runs shows one line: the block's own name.
std::vector<StorySource> NamedBlocks() {
  std::string text = "int TutorialIndex = 0\nint AddedCoins = 0\nstring StoryEvent = \"\"\n";
  std::vector<std::string> names = {"StartStory", "AnimalPatted"};
  for (int event = 0; event <= static_cast<int>(E::FinishTutorial); ++event) {
    names.emplace_back(EnumName(static_cast<E>(event)));
  }
  for (const std::string& name : names) {
    text += "block " + name + "\n  say\n    en: " + name + "\n    ar: " + name + "\nend\n";
  }
  text += "block SetEnglish\n  call SetLanguage(\"en\")\nend\n";
  text += "block SetArabicBoy\n  call SetLanguage(\"ar\")\nend\n";
  text += "block SetArabicGirl\n  call SetLanguage(\"ar-girl\")\nend\n";
  return {{"test.story", text}};
}

// Members are built in the order they are declared: the folder before the platform that takes its
// path, and the record and items before the town made from them. Keep that order when adding one.
class StoryManagerTest : public ::testing::Test {
 protected:
  StoryManagerTest() : platform_(PlatformOverrides{.dataFolder = folder_.Path(), .language = "en"}) {
    Platform::SetCurrent(&platform_);
    record_.Activate();
    record_.LoadAuthoredValues(test::SourceFolder() + "/content/player_defaults.json");
    items_.Load(test::SourceFolder() + "/content/items.json");
  }
  ~StoryManagerTest() override {
    // The town goes first, since ending it saves the record, and the platform is then still
    // current.
    town_.reset();
    Platform::SetCurrent(nullptr);
  }

  // A save file holding these fields (the others keep the authored values), as a restart finds it.
  void Saved(const std::string& fields) {
    town_.reset();  // its end saves the record
    std::ofstream(record_.SavedFilePath(), std::ios::trunc) << fields;
  }
  std::string SavedText() const {
    std::ifstream in(record_.SavedFilePath());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The game restarted on a save file of a played game holding these fields.
  void Restart(const std::string& fields) {
    // Ends the old town first, so its last save comes before the record is reset. Reloading the
    // authored values then clears what an earlier case left; otherwise fields that the new save
    // does not name would carry over.
    town_.reset();
    record_.LoadAuthoredValues(test::SourceFolder() + "/content/player_defaults.json");
    // Inserted just behind the opening brace, so fields must start with one and hold at least one
    // entry: {"tutorialIndex":5} becomes {"firstTimePlay":false,"tutorialIndex":5}.
    Saved(std::string(fields).insert(1, "\"firstTimePlay\":false,"));
    Town();
  }
  test::StoryTown& Town(bool startsFirstRun = true) {
    // Needed because the assignment below builds the new town before it destroys the old one, so
    // two towns would share the record and the old one would save last. The returned reference
    // lasts until the next Town, Saved or Restart.
    town_.reset();
    town_ = std::make_unique<test::StoryTown>(record_, items_, story_,
                                              test::StoryTown::Options{.startsFirstRun = startsFirstRun});
    town_->Frames(1);
    return *town_;
  }
  std::string Line() const { return town_->story->Dialogue().visible ? town_->story->Dialogue().text : ""; }
  std::set<int> Arrows() const {
    std::set<int> shown;
    for (int i = 0; i < StoryManager::kArrowCount; ++i) {
      if (town_->manager->IsArrowShown(i)) shown.insert(i);
    }
    return shown;
  }

  test::TempFolder folder_;
  Platform platform_;
  test::LogCapture log_;
  PlayerData record_;
  ItemList items_;
  std::unique_ptr<test::StoryTown> town_;
  std::vector<StorySource> story_ = NamedBlocks();
};

TEST_F(StoryManagerTest, ANewGamePlaysGameStartAndAwaitsTheMarketAtStepOneSaved) {
  Town();
  EXPECT_EQ(Line(), "GameStart");
  EXPECT_EQ(record_.currentStoryEvent, E::Market);
  EXPECT_EQ(record_.tutorialIndex, 1);
  EXPECT_FALSE(record_.FirstTimePlay());
  // Both values are looked for as one piece of text, so this also relies on the order of the
  // fields in the file and on there being no spaces between them.
  EXPECT_NE(SavedText().find("\"currentStoryEvent\":1,\"tutorialIndex\":1"), std::string::npos);
  EXPECT_EQ(town_->story->CurrentLanguage(), Flowchart::Language::English);
}

TEST_F(StoryManagerTest, AFirstRunWithAFirstTimeSceneWaitsForInitStory) {
  Town(false);
  EXPECT_FALSE(town_->story->IsRunning());
  EXPECT_EQ(record_.tutorialIndex, 0);
  town_->manager->InitStory();
  EXPECT_EQ(Line(), "GameStart");
}

TEST_F(StoryManagerTest, OnlyTheAwaitedEventRunsItsBlockAndMovesTheTutorial) {
  Saved(R"({"firstTimePlay":false,"currentStoryEvent":0,"tutorialIndex":0})");
  Town(false);
  town_->manager->IntiateStory(E::GameStart);
  town_->Settle();
  // Market is awaited after GameStart, so a purchase is out of turn: no block runs and the awaited
  // event stays.
  town_->manager->IntiateStory(E::BoughtItem);
  EXPECT_FALSE(town_->story->IsRunning());
  EXPECT_EQ(record_.currentStoryEvent, E::Market);
  town_->manager->IntiateStory(E::Market);
  EXPECT_EQ(Line(), "Market");
  // While the block plays, the story still sees the step it was started at, 1, and the record has
  // already moved on to 2.
  EXPECT_EQ(town_->story->GetIntegerVariable("TutorialIndex"), 1);
  EXPECT_EQ(record_.tutorialIndex, 2);
}

TEST_F(StoryManagerTest, ARestartRepairsTheTutorialAndShowsItsArrow) {
  struct Case {
    const char* saved;
    E awaited;
    int index;
    int indexVariable;
    std::set<int> arrows;
    const char* line;  // the block that plays at once, "" for none
  };
  // The result hangs on the step and the day together. Event 4 at step 4 goes back to GiftShop at
  // step 3 with arrow 3. Event 9 at step 9 goes back to FoodBankOpen on day 3 but stays as saved
  // on day 4. In the same way step 14 gets an arrow and StartStory on day 7, and neither on day 8.
  const Case cases[] = {
      {R"({"currentStoryEvent":1,"tutorialIndex":1})", E::Market, 1, 1, {0}, ""},
      {R"({"currentStoryEvent":2,"tutorialIndex":2})", E::BoughtItem, 2, 2, {0}, ""},
      {R"({"currentStoryEvent":3,"tutorialIndex":3})", E::GiftShop, 3, 3, {3}, ""},
      {R"({"currentStoryEvent":4,"tutorialIndex":4})", E::GiftShop, 3, 3, {3}, ""},
      {R"({"currentStoryEvent":5,"tutorialIndex":5,"daysCount":2})", E::JuiceShop, 5, 5, {4}, "StartStory"},
      {R"({"currentStoryEvent":5,"tutorialIndex":6,"daysCount":3})", E::JuiceShop, 6, 6, {5}, ""},
      {R"({"currentStoryEvent":5,"tutorialIndex":5,"daysCount":4})", E::JuiceShop, 5, 5, {}, ""},
      // The index moves, the story's variable keeps the saved step.
      {R"({"currentStoryEvent":8,"tutorialIndex":8,"daysCount":3})", E::FoodBankOpen, 10, 8, {2}, ""},
      {R"({"currentStoryEvent":9,"tutorialIndex":9,"daysCount":3})", E::FoodBankOpen, 10, 10, {2}, ""},
      {R"({"currentStoryEvent":9,"tutorialIndex":9,"daysCount":4})", E::FoodBankFinished, 9, 9, {}, ""},
      // The school's way, on the day its building opens.
      {R"({"currentStoryEvent":10,"tutorialIndex":10,"daysCount":3})", E::QuizOpen, 10, 10, {1}, ""},
      {R"({"currentStoryEvent":10,"tutorialIndex":10,"daysCount":4})", E::QuizOpen, 10, 10, {}, ""},
      {R"({"currentStoryEvent":11,"tutorialIndex":14,"daysCount":7})",
       E::DonationFinished,
       14,
       14,
       {2},
       "StartStory"},
      {R"({"currentStoryEvent":11,"tutorialIndex":15,"daysCount":10})",
       E::DonationFinished,
       15,
       15,
       {2},
       "StartStory"},
      {R"({"currentStoryEvent":11,"tutorialIndex":11,"daysCount":5})",
       E::DonationFinished,
       11,
       11,
       {2},
       "StartStory"},
      {R"({"currentStoryEvent":11,"tutorialIndex":12,"daysCount":5})", E::DonationFinished, 12, 12, {}, ""},
      {R"({"currentStoryEvent":11,"tutorialIndex":14,"daysCount":8})", E::DonationFinished, 14, 14, {}, ""},
      {R"({"currentStoryEvent":22,"tutorialIndex":20,"daysCount":12})", E::FinishTutorial, 20, 20, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    Restart(c.saved);
    EXPECT_EQ(record_.currentStoryEvent, c.awaited);
    EXPECT_EQ(record_.tutorialIndex, c.index);
    EXPECT_EQ(town_->story->GetIntegerVariable("TutorialIndex"), c.indexVariable);
    EXPECT_EQ(Arrows(), c.arrows);
    EXPECT_EQ(Line(), c.line);
  }
}

TEST_F(StoryManagerTest, EachMorningOfTheShippedTutorialPointsTheWay) {
  // Set before Restart, since a town takes story_ when it is built.
  story_ = test::ShippedStory();
  struct Case {
    const char* saved;  // at the end of the day before, waiting for the rollover
    int day;
    std::set<int> arrows;
  };
  const Case cases[] = {
      {R"({"currentStoryEvent":5,"tutorialIndex":5,"daysCount":1,"CurrentTime":120})", 2, {4}},
      // Day 3 goes on with the food bank or, once it is done, with the school.
      {R"({"currentStoryEvent":8,"tutorialIndex":8,"daysCount":2,"CurrentTime":120})", 3, {2}},
      {R"({"currentStoryEvent":9,"tutorialIndex":9,"daysCount":2,"CurrentTime":120})", 3, {2}},
      {R"({"currentStoryEvent":10,"tutorialIndex":10,"daysCount":2,"CurrentTime":120})", 3, {1}},
      {R"({"currentStoryEvent":11,"tutorialIndex":11,"daysCount":3,"CurrentTime":120})", 4, {5}},
      {R"({"currentStoryEvent":11,"tutorialIndex":11,"daysCount":4,"CurrentTime":120})", 5, {2}},
      {R"({"currentStoryEvent":11,"tutorialIndex":12,"daysCount":5,"CurrentTime":120})", 6, {1}},
      {R"({"currentStoryEvent":11,"tutorialIndex":14,"daysCount":6,"CurrentTime":120})", 7, {2}},
      {R"({"currentStoryEvent":11,"tutorialIndex":15,"daysCount":9,"CurrentTime":120})", 10, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    Restart(c.saved);
    // Plays out whatever the restart itself began. The 90 frames then outlast the roughly 60 that
    // the day's story waits, and the second Settle plays that story to its end before the arrows
    // are read.
    town_->Settle();
    town_->Frames(90);  // the day's story comes a second after the rollover
    town_->Settle();
    EXPECT_EQ(record_.DaysCount(), c.day);
    EXPECT_EQ(Arrows(), c.arrows);
  }
}

TEST_F(StoryManagerTest, TheDay6CheckBringsTheQuizAndAJoyStarOnlyWhileTheDayWaitsForIt) {
  struct Case {
    const char* saved;
    E awaited;
    int index;
    float joy;
    bool arrow;
  };
  // On day 6 at step 12 the check moves to step 13 and tops up the joy stars: 1 becomes 2, while 3
  // stays 3. At step 14, or on day 5, step and joy remain as saved.
  const Case cases[] = {
      {R"({"currentStoryEvent":10,"tutorialIndex":12,"daysCount":6,"joyBar":1})", E::QuizOpen, 13, 2, true},
      {R"({"currentStoryEvent":10,"tutorialIndex":12,"daysCount":6,"joyBar":3})", E::QuizOpen, 13, 3, true},
      {R"({"currentStoryEvent":10,"tutorialIndex":14,"daysCount":6,"joyBar":1})", E::QuizOpen, 14, 1, false},
      {R"({"currentStoryEvent":10,"tutorialIndex":12,"daysCount":5,"joyBar":1})", E::QuizOpen, 12, 1, false},
      // A restart on day 6 before the quiz, whatever the awaited event, still reaches it.
      {R"({"currentStoryEvent":11,"tutorialIndex":12,"daysCount":6,"joyBar":0})", E::QuizOpen, 13, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    Restart(c.saved);
    EXPECT_EQ(record_.currentStoryEvent, c.awaited);
    EXPECT_EQ(record_.tutorialIndex, c.index);
    EXPECT_FLOAT_EQ(town_->stars->JoyStars(), c.joy);
    EXPECT_EQ(town_->manager->IsArrowShown(1), c.arrow);
    // The other cases have no step 13 to find on disk.
    if (c.arrow) EXPECT_NE(SavedText().find("\"tutorialIndex\":13"), std::string::npos);
  }
}

// Each mover keeps its step on disk at once, so a game killed right after finds it there.
TEST_F(StoryManagerTest, TheOtherMoversOfTheTutorialSaveTheirStepAtOnce) {
  Restart(R"({"currentStoryEvent":3,"tutorialIndex":3})");
  town_->manager->OnRecyecleFinish();
  EXPECT_EQ(record_.tutorialIndex, 6);
  EXPECT_NE(SavedText().find("\"tutorialIndex\":6"), std::string::npos);
  town_->manager->OnAnimalPattingFinish();
  EXPECT_EQ(record_.tutorialIndex, 15);
  EXPECT_NE(SavedText().find("\"tutorialIndex\":15"), std::string::npos);
  town_->manager->SetTutorialIndex(16);
  EXPECT_NE(SavedText().find("\"tutorialIndex\":16"), std::string::npos);
  // Patting sets step 15 but does not pull a later step back: called at 16 it leaves 16, in the
  // record and in the story's variable alike.
  town_->manager->OnAnimalPattingFinish();
  EXPECT_EQ(record_.tutorialIndex, 16);
  EXPECT_EQ(town_->story->GetIntegerVariable("TutorialIndex"), 16);
  town_->manager->GoToNextTutorialIndex();
  EXPECT_NE(SavedText().find("\"tutorialIndex\":17"), std::string::npos);
  town_->manager->TutorialFinish();
  EXPECT_EQ(record_.currentStoryEvent, E::FinishTutorial);
  EXPECT_NE(SavedText().find("\"currentStoryEvent\":22,\"tutorialIndex\":20"), std::string::npos);
  // The end state: no event matches it again.
  town_->manager->IntiateStory(E::FinishTutorial);
  EXPECT_EQ(record_.currentStoryEvent, E::FinishTutorial);
}

TEST_F(StoryManagerTest, AWrongFoodBankTakesItsStepWithoutABlockOnlyWhenAwaited) {
  // Event 9 is FoodBankFinished, so the first call, with FoodBankOpen, changes nothing. The second
  // matches and moves both the event and the step from 9 to 10, with no dialogue.
  Restart(R"({"currentStoryEvent":9,"tutorialIndex":9,"daysCount":4})");
  town_->manager->OnFoodBankFinishedWrong(E::FoodBankOpen);
  EXPECT_EQ(record_.currentStoryEvent, E::FoodBankFinished);
  town_->manager->OnFoodBankFinishedWrong(E::FoodBankFinished);
  EXPECT_FALSE(town_->story->IsRunning());
  EXPECT_EQ(record_.currentStoryEvent, E::QuizOpen);
  EXPECT_EQ(record_.tutorialIndex, 10);
  EXPECT_NE(SavedText().find("\"currentStoryEvent\":10,\"tutorialIndex\":10"), std::string::npos);
}

TEST_F(StoryManagerTest, AForcedBlockPlaysWhateverTheTutorialAwaitsAndMovesNothing) {
  Restart(R"({"currentStoryEvent":5,"tutorialIndex":5,"daysCount":4})");
  // Twice, to show that a forced block is not used up by playing. Settle ends the first showing,
  // so the second starts from an idle story.
  for (int i = 0; i < 2; ++i) {
    town_->manager->ForcePlayStoryBlock(E::DonationFinished);
    EXPECT_EQ(Line(), "DonationFinished");
    town_->Settle();
  }
  EXPECT_EQ(record_.currentStoryEvent, E::JuiceShop);
  EXPECT_EQ(record_.tutorialIndex, 5);
}

TEST_F(StoryManagerTest, TheDaysStoryComesOneSecondAfterTheRollover) {
  Restart(R"({"currentStoryEvent":11,"tutorialIndex":11,"daysCount":4,"allowance":35})");
  town_->clock->ForceGoNextDay();
  // The two counts close in on the delay: nothing runs after 58 frames, and the line is up after
  // 62.
  town_->Frames(58);
  EXPECT_FALSE(town_->story->IsRunning());
  town_->Frames(4);
  EXPECT_EQ(Line(), "StartStory");
  // StoryEvent carries the new day, 4 + 1, as text, and not the awaited event 11. AddedCoins is
  // the allowance from the save.
  EXPECT_EQ(town_->story->GetStringVariable("StoryEvent"), "5");
  EXPECT_EQ(town_->story->GetIntegerVariable("AddedCoins"), 35);
}

TEST_F(StoryManagerTest, TheHousesCountAsFinishedOnADay1ResumePastTheirStep) {
  struct Case {
    const char* saved;
    bool finished;
  };
  // The border lies between steps 4 and 5: a save at step 4 still has the houses ahead, and one at
  // 5 or 6 has them behind.
  const Case cases[] = {{R"({"currentStoryEvent":4,"tutorialIndex":4})", false},
                        {R"({"currentStoryEvent":5,"tutorialIndex":5})", true},
                        {R"({"currentStoryEvent":6,"tutorialIndex":6})", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    Restart(c.saved);
    EXPECT_EQ(town_->clock->isHousesFinished, c.finished);
  }
}

TEST_F(StoryManagerTest, Day10IsToldOnceOnAResumeAtStep16) {
  Restart(R"({"currentStoryEvent":11,"tutorialIndex":16,"daysCount":10})");
  EXPECT_EQ(Line(), "StartStory");
  town_->Settle();
  // Settle adds an entry for each line it meets, so a size of 1 means the day's story was not
  // started again while it was played out.
  EXPECT_EQ(town_->linesShown.size(), 1u);
  EXPECT_TRUE(town_->manager->IsArrowShown(2));
}

TEST_F(StoryManagerTest, ALostFoodBankWaitStartsAgainOnAResume) {
  Restart(R"({"currentStoryEvent":7,"tutorialIndex":7,"daysCount":4})");
  // The save names the awaited event but no running wait, so the tracker must begin one on the
  // resume. Within 301 frames it ends, the FoodBank block plays and the awaited event moves on
  // from 7 to FoodBankOpen.
  EXPECT_TRUE(town_->tracker->isWaiting);
  town_->Frames(301);
  EXPECT_EQ(Line(), "FoodBank");
  EXPECT_EQ(record_.currentStoryEvent, E::FoodBankOpen);
}

TEST_F(StoryManagerTest, TheWishedAndTargetItemsComeFromTheCatalogue) {
  Town();
  // The two variables hold different kinds of name: the wish keeps its enum name and gets its
  // price in a variable of its own, while the target item is stored under its display name, Story
  // Book for Market_Book.
  town_->manager->SetWishedItem(E::GiftShop, ItemCategory::Giftshop_Scooter);
  EXPECT_EQ(town_->story->GetStringVariable("WishedItem"), "Giftshop_Scooter");
  EXPECT_EQ(town_->story->GetIntegerVariable("WishedItemCost"), 140);
  town_->manager->SetTargetItem(E::ItemPurchase, ItemCategory::Market_Book);
  EXPECT_EQ(town_->story->GetStringVariable("TargetItem"), "Story Book");
  record_.UpdatePlayerCoins(5);
  EXPECT_EQ(town_->story->GetIntegerVariable("Coins"), record_.CurrentCoins());
}

TEST_F(StoryManagerTest, EachItemThatChangesHandsBecomesTheTargetItem) {
  Saved(R"({"currentCoins":100})");
  Town();
  town_->transactions->BuyItem(ItemCategory::Market_Book);
  EXPECT_EQ(town_->story->GetStringVariable("TargetItem"), "Story Book");
  // A different item is used for each of the three ways, so a value left over from the one before
  // cannot pass for the new one.
  record_.PlayerInventory().AddItem(ItemCategory::Market_Balloons, false);
  town_->transactions->AddGalleryItem(ItemCategory::Market_Balloons);
  EXPECT_EQ(town_->story->GetStringVariable("TargetItem"), "Balloons");
  record_.PlayerInventory().AddItem(ItemCategory::Market_ColoringBook, false);
  town_->transactions->AddDonationItem(ItemCategory::Market_ColoringBook);
  EXPECT_EQ(town_->story->GetStringVariable("TargetItem"), "Coloring Book");
}

TEST_F(StoryManagerTest, AButtonShowsOnlyOnceTheTutorialIsPastItsStep) {
  Town();
  GameObject& button = town_->scene.Root().AddChild("Button");
  button.AddComponent<HideButtonIfTutorial>().tutorialIndex = 5;
  // Reaching the step is not enough: with tutorialIndex 5 the button is still hidden at step 5 and
  // appears at 6.
  for (const auto& [index, shown] : std::vector<std::pair<int, bool>>{{4, false}, {5, false}, {6, true}}) {
    record_.tutorialIndex = index;
    // Switched off for a frame and on again, so each step is judged on a fresh activation and not
    // on the state the last one left.
    button.SetActive(false);
    town_->Frames(1);
    button.SetActive(true);
    town_->Frames(1);
    EXPECT_EQ(button.ActiveSelf(), shown) << index;
  }
}

TEST_F(StoryManagerTest, TheHousesTutorialFadesTheDialoguePanelAndGivesItsAlphaBack) {
  Town();
  Image* panel = town_->scene.Find("Dialogue/Box")->Child(0)->GetComponent<Image>();
  ASSERT_TRUE(panel);
  panel->color.a = 0.9f;
  // Turned on twice before it is turned off: the second call must neither fade again nor take the
  // faded alpha for the original. The alpha drops once, from 0.9 by 200/255 to about 0.116.
  town_->houses->TurnHousesTutorialOn();
  town_->houses->TurnHousesTutorialOn();
  EXPECT_TRUE(town_->houses->Owner().ActiveSelf());
  EXPECT_FLOAT_EQ(panel->color.a, 0.9f - 200.0f / 255.0f);
  town_->houses->TurnHousesTutorialOFF();
  EXPECT_FALSE(town_->houses->Owner().ActiveSelf());
  EXPECT_EQ(panel->color.a, 0.9f);
  // A panel fainter than the fade stops at clear, and still comes back exactly.
  panel->color.a = 0.5f;
  // 0.5 less about 0.784 would be negative, so the alpha stops at 0. Adding the fade back would
  // then give 0.784, so the value from before the fade has to be restored to end at 0.5.
  town_->houses->TurnHousesTutorialOn();
  EXPECT_EQ(panel->color.a, 0.0f);
  town_->houses->TurnHousesTutorialOFF();
  EXPECT_EQ(panel->color.a, 0.5f);
}

}  // namespace
}  // namespace kt
