/*
 * Drives the shipped journal screen as a player would and checks what it shows. SetUp loads the
 * layout into a scene with a clock and a language controller; the tests write entries through the
 * ActivityLog, open it, and tap, drag or scroll through the input system. Shown reads the rows
 * back from the objects under Content, so the checks cover what is displayed and not just what is
 * stored. The player record and the journal belong to the fixture and outlive the scene, which
 * lets two tests replace the scene that SetUp built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/SoundLibrary.h"
#include "engine/flowchart/OperationRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/pool/ObjectPool.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/ContentReferences.h"
#include "game/core/Registrations.h"
#include "game/daycycle/DaycycleRegistration.h"
#include "game/daycycle/TimeManager.h"
#include "game/journal/ActivityLog.h"
#include "game/journal/ActivityRowWindow.h"
#include "game/journal/ActivityTabButton.h"
#include "game/journal/JournalRegistration.h"
#include "game/language/LanguageController.h"
#include "game/language/LanguageRegistration.h"
#include "game/minigames/MiniGameMode.h"
#include "game/sound/SoundRegistration.h"
#include "tests/game/journal/JournalFixture.h"

namespace kt {
namespace {

// One displayed row reduced to what the tests compare. An Arabic row differs in kind as well as in
// text, because its template's name ends in _Arabic.
struct Row {
  std::string kind;  // the template's name
  std::string text;
  friend bool operator==(const Row&, const Row&) = default;
};
// gtest prints a failed comparison through this, so a wrong row reads as JoyRow "0.5" and not as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const Row& row) {
  return out << row.kind << " \"" << row.text << "\"";
}
using Rows = std::vector<Row>;

// The shipped journal screen over a scene with the language controller, as the town has them.
class JournalScreenTest : public test::JournalFixture {
 protected:
  void SetUp() override { Build(journal); }
  // The layout keys the journal screen uses; the story and the content check are left out.
  void Register(LayoutLoader& loader, ActivityData& data) {
    // The journal data is a parameter while the record is the fixture's, so a test can bind a
    // second screen to a journal it has read again from disk.
    OperationRegistry operations;
    ContentReferences references;
    SoundLibrary sounds;
    Registrations registrations{loader, operations, references, record, 7};
    RegisterLanguage(registrations);
    RegisterJournal(registrations, data);
    RegisterSound(registrations, sounds);
    RegisterDaycycle(registrations);
  }
  // Order matters here: the layout keys are registered before the file is loaded, and the clock
  // and the language controller are in the scene before Start runs. When called from SetUp, a
  // failed ASSERT keeps gtest from running the test body, so the tests may use writer without a
  // check.
  void Build(ActivityData& data) {
    LayoutLoader loader;
    Register(loader, data);
    clock = &scene->Root().AddChild("Clock").AddComponent<TimeManager>();
    clock->playerData = &record;
    language = &scene->Root().AddChild("Language").AddComponent<LanguageController>(record);
    GameObject* screen = loader.LoadFile(kLayout, scene->Root());
    ASSERT_NE(screen, nullptr);
    // The shipped layout has to load without a single warning; the tests that look for warnings
    // later clear the log or start from a quiet one.
    EXPECT_EQ(loader.Warnings(), 0);
    writer = screen->GetComponent<ActivityLog>();
    ASSERT_NE(writer, nullptr);
    scene->Start();
    EXPECT_EQ(ActivityLog::Instance, writer);
    // Subscribed after Start, so events holds just the requests for totals made from then on.
    stats = writer->OnStatsRequested.Subscribe([this] { events.push_back("stats"); });
    Frames(1);
  }

  GameObject& Screen() const { return writer->Owner(); }
  GameObject& Content() const { return *Screen().Find("Panel/Book/PageFrame/ActivityPage/Content"); }
  ActivityRowWindow& Window() const { return *Content().GetComponent<ActivityRowWindow>(); }
  GameObject& Part(const char* path) const { return *Screen().Find(path); }
  Label& LabelAt(const char* path) const { return *Part(path).GetComponent<Label>(); }

  // The rows that exist, top to bottom.
  Rows Shown() const {
    // The order of the children under Content is not taken as the order on screen, so the active
    // ones are sorted by position. A smaller y is higher up, which puts the top row first.
    std::vector<GameObject*> objects;
    for (size_t i = 0; i < Content().ChildCount(); ++i) {
      GameObject* child = Content().Child(i);
      if (child->ActiveInHierarchy()) objects.push_back(child);
    }
    std::sort(objects.begin(), objects.end(), [](GameObject* a, GameObject* b) {
      return a->Transform().anchoredPosition.y < b->Transform().anchoredPosition.y;
    });
    Rows rows;
    for (GameObject* object : objects) {
      // The prefix also matches ActivityRow_Arabic. An activity row keeps its text in the first
      // child, while a star row keeps its amount in the second.
      const bool activity = object->Name().starts_with("ActivityRow");
      rows.push_back({object->Name(), object->Child(activity ? 0 : 1)->GetComponent<Label>()->Text()});
    }
    return rows;
  }
  // Presses and releases at the centre of the part's bounds. The tap goes through the input system
  // and not straight to the button, so a part that is covered or cannot be pressed does not react.
  void Tap(const char* path) {
    const Rect bounds = Part(path).Transform().WorldBounds();
    const Vec2 at{bounds.x + bounds.w / 2, bounds.y + bounds.h / 2};
    InputSystem& input = scene->System<InputSystem>();
    input.PointerDown(at);
    input.PointerUp(at);
  }
  // Both calls are needed: the first sets the language on the record and the controller, the
  // second notifies the listeners that swap the texts.
  void SwitchLanguage(bool arabic) {
    arabic ? language->ChangeToArabic() : language->ChangeToEnglish();
    language->ApplyChange();
  }
  // A purchase and a quiz, written as the shops and the quiz write them.
  void WriteADay() {
    // Gives five rows in this order: joy 0.5, community 2, two activities, financial 1. A star
    // entry takes one call for both languages, while an activity takes its English text and then
    // its Arabic one.
    writer->ViewJoyStarActivity(false, 0.5f);
    writer->ViewCommStarActivity(false, 2);
    writer->AddActivity("You Bought An Apple with 5LE.", StoryEventType::ItemPurchase);
    writer->AddActivity_Arabic("لقد اشتريت تفاحة مقابل 5 جنية");
    writer->AddActivity("You Started A Quiz Activity.");
    writer->AddActivity_Arabic("لقد بدأت لعبةالأسئلة");
    writer->ViewFinStarActivity(false, 1);
  }

  // Worked out once, before the tests run, so KT_SOURCE_DIR has to be set when the program starts.
  // Without it the path is ./content/layouts/journal.json, relative to the working directory.
  static inline const std::string kLayout = SourceFolder() + "/content/layouts/journal.json";
  static constexpr const char* kActiveTab = "journal/tab_active";
  static constexpr const char* kPassiveTab = "journal/tab_passive";
  // The number of objects waiting in the pool, or 0 while the scene has no pool object yet.
  size_t Kept() const { return scene->Find("ObjectPool") ? scene->Find("ObjectPool")->ChildCount() : 0; }

  TimeManager* clock = nullptr;
  LanguageController* language = nullptr;
  ActivityLog* writer = nullptr;
  std::vector<std::string> events;
  Subscription stats;
};

TEST_F(JournalScreenTest, RowsComeOldestFirstInTheLanguageInForce) {
  WriteADay();
  writer->Open();
  EXPECT_TRUE(Screen().ActiveSelf());
  EXPECT_EQ(Shown(), (Rows{{"JoyRow", "0.5"},
                           {"CommunityRow", "2"},
                           {"ActivityRow", "You Bought An Apple with 5LE."},
                           {"ActivityRow", "You Started A Quiz Activity."},
                           {"FinancialRow", "1"}}));
  EXPECT_EQ(Part("Panel/Book/PageFrame/ActivityPage/Content/JoyRow/Caption").GetComponent<Label>()->Text(),
            "Joy stars");

  writer->Close();
  // Switched while the journal is closed, so the second opening builds its list in Arabic from the
  // same five entries.
  SwitchLanguage(true);
  writer->Open();
  EXPECT_EQ(Shown(), (Rows{{"JoyRow_Arabic", "0.5"},
                           {"CommunityRow_Arabic", "2"},
                           {"ActivityRow_Arabic", "لقد اشتريت تفاحة مقابل 5 جنية"},
                           {"ActivityRow_Arabic", "لقد بدأت لعبةالأسئلة"},
                           {"FinancialRow_Arabic", "1"}}));
  Label& text = *Content().Find("ActivityRow_Arabic/Text")->GetComponent<Label>();
  EXPECT_TRUE(text.RightToLeft());
  EXPECT_EQ(text.Align(), TextAlign::Right);
  // Mirrored: the star's icon sits at the row's right end.
  GameObject& row = *Content().Find("JoyRow_Arabic");
  // Icon and caption are compared with each other and not with fixed positions, so the check
  // survives a change of the row's measurements.
  EXPECT_GT(row.Find("Icon")->Transform().WorldPosition().x,
            row.Find("Caption")->Transform().WorldPosition().x);
}

TEST_F(JournalScreenTest, AnEmptyJournalShowsAnEmptyList) {
  writer->Open();
  EXPECT_TRUE(Shown().empty());
  // Checked beside the visible rows, since a window could hold rows and still show none of them.
  EXPECT_EQ(Window().RowCount(), 0u);
}

// A parent opening an empty journal learns what it will hold, in the language in force; the line
// goes as soon as there is something to show.
TEST_F(JournalScreenTest, AnEmptyListSaysWhatWillAppearInEachLanguage) {
  for (const bool arabic : {false, true}) {
    // The language changes while the screen is closed, so this checks the line chosen at opening
    // and not one swapped under an open screen.
    SwitchLanguage(arabic);
    writer->Open();
    const char* const line = arabic ? "Panel/Book/PageFrame/ActivityPage/EmptyLine/Arabic"
                                    : "Panel/Book/PageFrame/ActivityPage/EmptyLine/English";
    const char* const other = arabic ? "Panel/Book/PageFrame/ActivityPage/EmptyLine/English"
                                     : "Panel/Book/PageFrame/ActivityPage/EmptyLine/Arabic";
    EXPECT_TRUE(Part(line).ActiveInHierarchy()) << line;
    EXPECT_FALSE(Part(other).ActiveInHierarchy()) << other;
    // A line that is active but has no text would pass the two checks above.
    EXPECT_FALSE(LabelAt(line).Text().empty());
    writer->Close();
  }
  WriteADay();
  writer->Open();
  // Checks the parent of both lines, so neither language can show through once there are entries.
  EXPECT_FALSE(Part("Panel/Book/PageFrame/ActivityPage/EmptyLine").ActiveInHierarchy());
}

// The list alternates markers and payloads. "A","first" gives a row; "J","lots" gives none, as
// lots is not a number; "stray" is no marker and is passed over; "A","J" gives a row with the text
// J; "C","0.25" gives a community row; the last "A" has no payload and gives nothing. Three rows
// remain.
TEST_F(JournalScreenTest, ADamagedListShowsWhatCanBeReadAndSkipsTheRest) {
  WriteFile(JournalPath(), R"({"activityListData":["A","first","J","lots","stray","A","J","C","0.25","A"],)"
                           R"("activityListData_Arabic":[]})");
  // The screen from SetUp is bound to the fixture's journal, so the scene is replaced and Build
  // binds a new screen to the data just read from the file.
  scene = std::make_unique<Scene>();
  ActivityData reread;
  reread.Open();
  Build(reread);
  // Drops what reading and building logged, so the warning checked below has to come from opening
  // the screen.
  log.Clear();
  writer->Open();
  // A payload that looks like a marker ("J" after "A") is still a payload.
  EXPECT_EQ(Shown(), (Rows{{"ActivityRow", "first"}, {"ActivityRow", "J"}, {"CommunityRow", "0.25"}}));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "journal"));
}

TEST_F(JournalScreenTest, OpeningHoldsTheTownAndClosingLetsItGo) {
  WriteADay();
  ASSERT_EQ(scene->System<MiniGameMode>().gameType, MiniGameType::Empty);
  writer->Open();
  EXPECT_EQ(scene->System<MiniGameMode>().gameType, MiniGameType::Panels);
  EXPECT_TRUE(clock->stopTimer);
  EXPECT_TRUE(Part("Panel/Book/PageFrame/ActivityPage").ActiveSelf());
  EXPECT_FALSE(Part("Panel/Book/PageFrame/TotalsPage").ActiveSelf());
  // Read after opening, so any advance over the next 30 steps would be the clock running behind
  // the journal.
  const float time = clock->currentTime;
  Frames(30);
  EXPECT_EQ(clock->currentTime, time);

  // Closes through the button on the screen, which covers its connection to the log as well as
  // Close itself.
  Tap("Panel/Close");
  EXPECT_EQ(scene->System<MiniGameMode>().gameType, MiniGameType::Empty);
  EXPECT_FALSE(clock->stopTimer);
  EXPECT_FALSE(Screen().ActiveSelf());
  Frames(1);
  EXPECT_EQ(Content().ChildCount(), 0u);  // every row back to the pool
  // One object for each entry of WriteADay, kept for the next opening and not destroyed.
  EXPECT_EQ(Kept(), 5u);
}

// Closing puts back the remembered mode only if the mode is still the Panels that opening set. In
// the last case Juice was set in the meantime, so it stays and the remembered Empty is dropped.
TEST_F(JournalScreenTest, ClosingGivesBackTheModeThatWasInForceWhenItOpened) {
  struct Case {
    const char* what;
    MiniGameType before;  // the mode when the journal opens
    // Empty means that nothing touches the mode between opening and closing.
    std::optional<MiniGameType> setWhileOpen;
    MiniGameType after;
  };
  const Case cases[] = {
      {"the free town", MiniGameType::Empty, std::nullopt, MiniGameType::Empty},
      {"a building panel", MiniGameType::Panels, std::nullopt, MiniGameType::Panels},
      {"a mini-game", MiniGameType::Food, std::nullopt, MiniGameType::Food},
      {"the quiz", MiniGameType::Education, std::nullopt, MiniGameType::Education},
      {"a mode set behind the journal", MiniGameType::Empty, MiniGameType::Juice, MiniGameType::Juice},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set afresh in each round, since the round before leaves its own result in the same scene.
    scene->System<MiniGameMode>().gameType = c.before;
    writer->Open();
    EXPECT_EQ(scene->System<MiniGameMode>().gameType, MiniGameType::Panels);
    Frames(1);
    // Turning the pages and opening it again while it is up forget nothing.
    Tap("Panel/Book/TotalsTab");
    Tap("Panel/Book/ActivitiesTab");
    // The mode is already Panels at this point. If this second Open remembered it, the Food case
    // would end in Panels and not in Food.
    writer->Open();
    if (c.setWhileOpen) scene->System<MiniGameMode>().gameType = *c.setWhileOpen;
    Tap("Panel/Close");
    EXPECT_FALSE(Screen().ActiveSelf());
    EXPECT_EQ(scene->System<MiniGameMode>().gameType, c.after);
    Frames(1);
  }
}

TEST_F(JournalScreenTest, TheTotalsTabShowsTheRecordsTotals) {
  // Moves the day count, so that the Days line has something other than a fresh record's value to
  // show.
  for (int day = 0; day < 3; ++day) record.ResetDay();
  record.UpdatePlayerCoins(120);
  record.UpdatePlayerDonationCoins(15);
  record.UpdateMarketSpentCoins(40);
  record.UpdateSavingsCoins(25);
  record.CalculateAccumulativeJoyStars(2.5f);
  record.CalculateAccumulativeCommStars(1);
  record.CalculateAccumulativeFinStars(0.5f);
  // Kept to prove at the end that looking at the totals does not change the balance.
  const std::int32_t coins = record.CurrentCoins();
  writer->Open();
  // Forgets requests made while opening, so the single "stats" expected below belongs to the tap
  // on the tab.
  events.clear();

  Tap("Panel/Book/TotalsTab");
  EXPECT_EQ(events, (std::vector<std::string>{"stats"}));
  EXPECT_FALSE(Part("Panel/Book/PageFrame/ActivityPage").ActiveSelf());
  EXPECT_TRUE(Part("Panel/Book/PageFrame/TotalsPage").ActiveSelf());
  // Days and Coins are compared with the record, whose starting values this test does not fix. The
  // others are the amounts added above, which holds because those totals start at zero. Star
  // amounts are written without trailing zeros: 2.5 and 1.
  const std::pair<const char*, std::string> totals[] = {
      {"Days", std::to_string(record.DaysCount())},
      {"Coins", std::to_string(record.CurrentCoins())},
      {"DonatedCoins", "15"},
      {"MarketCoins", "40"},
      {"SavedCoins", "25"},
      {"JoyStars", "2.5"},
      {"CommunityStars", "1"},
      {"FinancialStars", "0.5"},
  };
  for (const auto& [line, value] : totals) {
    EXPECT_EQ(Part("Panel/Book/PageFrame/TotalsPage")
                  .Find(std::string(line) + "/Value")
                  ->GetComponent<Label>()
                  ->Text(),
              value)
        << line;
  }
  EXPECT_EQ(record.CurrentCoins(), coins);
}

// The book has three children, and the tab in use comes last: list tab 2, page frame 1, totals tab
// 0, and the other way round after a tap. The tab in use cannot be pressed again.
TEST_F(JournalScreenTest, TabsTradePlacesAndTheResetBringsTheListTabBack) {
  writer->Open();
  GameObject& book = Part("Panel/Book");
  GameObject& activities = Part("Panel/Book/ActivitiesTab");
  GameObject& totals = Part("Panel/Book/TotalsTab");
  // Both helpers look the component up at the time of the call, so they report the state after the
  // latest tap.
  auto picture = [](GameObject& tab) { return tab.GetComponent<Image>()->picture; };
  auto pressable = [](GameObject& tab) { return tab.GetComponent<Button>()->interactable; };
  EXPECT_EQ(activities.SiblingIndex(), 2u);
  EXPECT_EQ(picture(activities), kActiveTab);
  EXPECT_FALSE(pressable(activities));
  EXPECT_TRUE(pressable(totals));

  Tap("Panel/Book/TotalsTab");
  Frames(1);
  EXPECT_EQ(totals.SiblingIndex(), 2u);
  EXPECT_EQ(activities.SiblingIndex(), 0u);
  EXPECT_EQ(book.Child(1)->Name(), "PageFrame");
  EXPECT_EQ(picture(totals), kActiveTab);
  EXPECT_EQ(picture(activities), kPassiveTab);
  EXPECT_FALSE(pressable(totals));
  EXPECT_TRUE(pressable(activities));

  Tap("Panel/Book/ActivitiesTab");
  Frames(1);
  EXPECT_TRUE(Part("Panel/Book/PageFrame/ActivityPage").ActiveSelf());
  EXPECT_EQ(activities.SiblingIndex(), 2u);
  // Leaves the totals in front before closing; otherwise the reset at the next opening would have
  // nothing to undo.
  Tap("Panel/Book/TotalsTab");
  Frames(1);

  writer->Close();
  Frames(1);
  writer->Open();
  EXPECT_TRUE(Part("Panel/Book/PageFrame/ActivityPage").ActiveSelf());
  EXPECT_FALSE(Part("Panel/Book/PageFrame/TotalsPage").ActiveSelf());
  EXPECT_EQ(activities.SiblingIndex(), 2u);
  EXPECT_EQ(picture(activities), kActiveTab);
  EXPECT_EQ(picture(totals), kPassiveTab);
  EXPECT_FALSE(pressable(activities));
  EXPECT_TRUE(pressable(totals));  // the totals can be reached again
}

TEST_F(JournalScreenTest, ALanguageSwitchFlipsEveryTextOfTheScreen) {
  // The screen stays open through the whole test, so the texts have to change in place when the
  // controller notifies.
  writer->Open();
  const char* texts[] = {"Panel/Title", "Panel/Book/ActivitiesTab", "Panel/Book/TotalsTab"};
  for (const char* path : texts) {
    EXPECT_TRUE(Part(path).Find("English")->ActiveSelf()) << path;
    EXPECT_FALSE(Part(path).Find("Arabic")->ActiveSelf()) << path;
  }
  EXPECT_EQ(Part("Panel/Title").Find("English")->GetComponent<Label>()->Text(), "My Journal");

  SwitchLanguage(true);
  for (const char* path : texts) {
    EXPECT_FALSE(Part(path).Find("English")->ActiveSelf()) << path;
    EXPECT_TRUE(Part(path).Find("Arabic")->ActiveSelf()) << path;
  }
  Label& arabicTitle = *Part("Panel/Title").Find("Arabic")->GetComponent<Label>();
  EXPECT_EQ(arabicTitle.Text(), "دفتر يومياتي");
  EXPECT_TRUE(arabicTitle.RightToLeft());
  EXPECT_EQ(arabicTitle.Font(), "arabic");

  // The totals lines run right to left: the value first from the right, then the caption.
  Tap("Panel/Book/TotalsTab");
  Frames(1);
  GameObject& line = *Part("Panel/Book/PageFrame/TotalsPage").Find("Coins");
  EXPECT_TRUE(line.GetComponent<HorizontalLayoutGroup>()->reverseArrangement);
  EXPECT_FALSE(line.Find("English")->ActiveSelf());
  // The icon has the greatest x, then the caption, then the value, which is the reverse of the
  // reading order in English.
  EXPECT_GT(line.Find("Icon")->Transform().WorldPosition().x,
            line.Find("Arabic")->Transform().WorldPosition().x);
  EXPECT_GT(line.Find("Arabic")->Transform().WorldPosition().x,
            line.Find("Value")->Transform().WorldPosition().x);
}

// Each round writes one activity and one joy entry, so 2500 rounds make 5000 rows and the last two
// are Entry 2499 and a joy star.
TEST_F(JournalScreenTest, ALongJournalKeepsOnlyTheVisibleRowsAndScrollsToItsEnd) {
  for (int i = 0; i < 2500; ++i) {
    writer->AddActivity("Entry " + std::to_string(i));
    writer->AddActivity_Arabic("سطر " + std::to_string(i));
    writer->ViewJoyStarActivity(false, 0.5f);
  }
  writer->Open();
  ASSERT_EQ(Window().RowCount(), 5000u);
  const float view = Part("Panel/Book/PageFrame/ActivityPage").Transform().Size().y;
  const float shortest = Part("Templates/JoyRow").Transform().Size().y + Window().spacing;
  // The most rows that can touch the view at once. With a view of 650 and rows of 100 including
  // spacing, for example, this gives 6 + 2 = 8: six whole rows and a strip of 25 at either end.
  // Taller rows need fewer.
  const size_t window = static_cast<size_t>(view / shortest) + 2;
  EXPECT_LE(Content().ChildCount(), window);
  EXPECT_EQ(Shown().front(), (Row{"ActivityRow", "Entry 0"}));

  // The position runs from 0 at the top to 1 at the end of the list.
  Window().SetScrollPosition(1);
  EXPECT_LE(Content().ChildCount(), window);
  EXPECT_EQ(Shown().back(), (Row{"JoyRow", "0.5"}));
  EXPECT_EQ(Shown()[Shown().size() - 2], (Row{"ActivityRow", "Entry 2499"}));
  // Every row shown lies inside the viewport, at least in part.
  const Rect viewport = Part("Panel/Book/PageFrame/ActivityPage").Transform().WorldBounds();
  for (size_t i = 0; i < Content().ChildCount(); ++i) {
    const Rect row = Content().Child(i)->Transform().WorldBounds();
    EXPECT_LT(row.y, viewport.Bottom());
    EXPECT_GT(row.Bottom(), viewport.y);
  }

  Window().SetScrollPosition(0);
  EXPECT_EQ(Shown().front(), (Row{"ActivityRow", "Entry 0"}));
  // What scrolled away was reused, not made again.
  EXPECT_LE(Kept() + Content().ChildCount(), 2 * window);
}

TEST_F(JournalScreenTest, DraggingTheListScrollsIt) {
  for (int i = 0; i < 40; ++i) {
    writer->AddActivity("Entry " + std::to_string(i));
    writer->AddActivity_Arabic("سطر");
  }
  writer->Open();
  const Rect viewport = Part("Panel/Book/PageFrame/ActivityPage").Transform().WorldBounds();
  // Starts 50 above the lower edge, which leaves room inside the view for an upward drag of 300.
  const Vec2 from{viewport.x + viewport.w / 2, viewport.Bottom() - 50};
  InputSystem& input = scene->System<InputSystem>();
  input.PointerDown(from);
  // Y grows downward, so this moves the pointer up and pulls later entries into view.
  input.PointerMove({from.x, from.y - 300});
  input.PointerUp({from.x, from.y - 300});
  EXPECT_GT(Window().ScrollPosition(), 0);
  // The rows above the view are given up, so the first one that exists is no longer Entry 0.
  EXPECT_NE(Shown().front().text, "Entry 0");

  input.PointerDown(from);  // far past the top: it stops there
  input.PointerMove({from.x, from.y + 5000});
  input.PointerUp({from.x, from.y + 5000});
  EXPECT_FLOAT_EQ(Window().ScrollPosition(), 0);
  EXPECT_EQ(Shown().front().text, "Entry 0");
}

TEST_F(JournalScreenTest, TheMouseWheelScrollsTheList) {
  for (int i = 0; i < 40; ++i) {
    writer->AddActivity("Entry " + std::to_string(i));
    writer->AddActivity_Arabic("سطر");
  }
  writer->Open();
  const Rect viewport = Part("Panel/Book/PageFrame/ActivityPage").Transform().WorldBounds();
  const Vec2 over{viewport.x + viewport.w / 2, viewport.y + viewport.h / 2};
  InputSystem& input = scene->System<InputSystem>();
  // A negative turn moves the list toward its end, a positive one back toward its start.
  input.Scroll(over, {0, -300});  // turned toward the player: further down the list
  EXPECT_GT(Window().ScrollPosition(), 0);
  EXPECT_NE(Shown().front().text, "Entry 0");
  input.Scroll(over, {0, 5000});  // far past the top: it stops there
  EXPECT_FLOAT_EQ(Window().ScrollPosition(), 0);
  EXPECT_EQ(Shown().front().text, "Entry 0");
  // The list is at its top here, so only a turn toward the end could show a movement. An upward
  // turn would leave 0 in place even if the list had taken it.
  input.Scroll({viewport.x - 200, over.y}, {0, -300});  // beside the list: nothing moves
  EXPECT_FLOAT_EQ(Window().ScrollPosition(), 0);
}

TEST_F(JournalScreenTest, TheOpenJournalHoldsBackTapsMeantForTheTown) {
  bool tapped = false;
  GameObject& shop = scene->Root().AddChild("Shop");
  // First among its siblings, the shop lies behind the journal screen, as the town does.
  shop.SetSiblingIndex(0);
  shop.Transform().Place({0, 0}, {0, 0}, {300, 300});
  auto& button = shop.AddComponent<Button>();
  auto subscription = button.OnClick.Subscribe([&] { tapped = true; });
  Frames(1);
  writer->Open();
  InputSystem& input = scene->System<InputSystem>();
  // The point lies inside the shop's 300 x 300 square, so nothing but the open journal can keep
  // the tap from it.
  input.PointerDown({20, 20});
  input.PointerUp({20, 20});
  EXPECT_FALSE(tapped);
  writer->Close();
  // The same tap again with the journal closed. It shows that the button works and that the
  // silence before was the journal's doing.
  input.PointerDown({20, 20});
  input.PointerUp({20, 20});
  EXPECT_TRUE(tapped);
}

// Every picture the screen names is in the art folder, so none shows as a placeholder.
TEST_F(JournalScreenTest, EveryPictureOfTheScreenExists) {
  WriteADay();
  writer->Open();
  std::vector<Image*> images;
  Screen().GetComponentsInChildren(images);
  // Both tab pictures are named up front, as a tab carries just one of them at a time.
  std::set<std::string> pictures{kActiveTab, kPassiveTab};
  for (const Image* image : images) pictures.insert(image->picture);
  // The second opening brings in the Arabic rows, which come from templates of their own and may
  // name other pictures.
  SwitchLanguage(true);
  writer->Close();
  writer->Open();
  images.clear();
  Screen().GetComponentsInChildren(images);
  for (const Image* image : images) pictures.insert(image->picture);
  pictures.erase("");  // a plain colour, as the dimmed backdrop is
  for (const std::string& picture : pictures) {
    // A picture's name is its path below the art folder without the ending, so journal/tab_active
    // is looked for as content/art/journal/tab_active.svg.
    EXPECT_TRUE(std::filesystem::exists(SourceFolder() + "/content/art/" + picture + ".svg")) << picture;
  }
}

TEST_F(JournalScreenTest, AScreenWithoutItsPartsSaysSoAndStillWrites) {
  // The screen from SetUp goes with its scene, so writer, clock and language must not be used
  // below; the test works on bareLog.
  scene = std::make_unique<Scene>();
  LayoutLoader loader;
  Register(loader, journal);
  log.Clear();
  // The object has the log component and nothing else: no templates, no panel and no tabs.
  GameObject* bare =
      loader.Load(LayoutLoader::Json{{"name", "Bare"}, {"activityLog", LayoutLoader::Json::object()}},
                  scene->Root(), "bare.json");
  ASSERT_NE(bare, nullptr);
  scene->Start();
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Templates/ActivityRow"));
  ActivityLog& bareLog = *bare->GetComponent<ActivityLog>();
  bareLog.AddActivity("You Started A Quiz Activity.");
  // None of these three calls finds the parts it would work on, and they have to pass without a
  // crash.
  bareLog.Open();
  bareLog.ShowStats(1);
  bareLog.Close();
  // One activity is stored as two elements, its marker and its text.
  EXPECT_EQ(journal.GetActivityDataLength(), 2);
}

}  // namespace
}  // namespace kt
