/*
 * Checks how ActivityLog writes the journal and how ActivityData keeps it, in memory and on disk.
 * An entry is two strings in a row, a tag and its value: "A" for a text, "J", "C" and "F" for
 * stars. Texts go into one language's list, stars into both. Start opens the journal through a
 * scene, writes are saved by a later frame or by the scene's end, and a second ActivityData reads
 * the file back to prove what reached the disk. Tests that plant a file by hand do so before the
 * journal is opened or after the scene has ended.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/journal/ActivityLog.h"
#include "game/journal/StarAmountText.h"
#include "tests/game/journal/JournalFixture.h"

namespace kt {
namespace {

using Strings = std::vector<std::string>;

class JournalWriting : public test::JournalFixture {
 protected:
  // Starting the scene is what loads the journal file, so a test that wants one read has to write
  // it before this call.
  ActivityLog& Start() {
    auto& log = scene->Root().AddChild("Journal").AddComponent<ActivityLog>(journal, record);
    scene->Start();
    return log;
  }
  // Finds the copies of unreadable journals by the start of their file name; the rest of the name
  // is not fixed, so tests take it from here.
  std::vector<std::string> SetAside() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("ActivityData.unreadable-")) names.push_back(name);
    }
    return names;
  }
};

// The length counts strings, not entries: three entries give 6.
TEST_F(JournalWriting, APurchaseWritesItsStarsBeforeItsTextInBothLanguages) {
  ActivityLog& writer = Start();
  writer.ViewJoyStarActivity(false, 0.5f);
  writer.ViewCommStarActivity(true, 2);
  writer.AddActivity("You Bought An Apple with 5LE.", StoryEventType::ItemPurchase);
  writer.AddActivity_Arabic("لقد اشتريت تفاحة مقابل 5 جنية");
  EXPECT_EQ(journal.ActivityListData(),
            (Strings{"J", "0.5", "C", "2", "A", "You Bought An Apple with 5LE."}));
  EXPECT_EQ(journal.ActivityListData_Arabic(),
            (Strings{"J", "0.5", "C", "2", "A", "لقد اشتريت تفاحة مقابل 5 جنية"}));
  EXPECT_EQ(journal.GetActivityDataLength(), 6);
}

// Spaces at either end survive, and an empty text still makes a full entry. The one star shows up
// in both lists, though each has its own texts.
TEST_F(JournalWriting, TextsAreKeptExactlyAndEachGoesOnlyIntoItsLanguage) {
  ActivityLog& writer = Start();
  writer.AddActivity("You Finished Juice Mini game ");
  writer.AddActivity_Arabic("لقد انهيت لعبة العصير ");
  writer.AddActivity_Arabic(" لقد حفظت المال من اجل كرة");
  writer.ViewFinStarActivity(false, 1);
  writer.AddActivity("");
  EXPECT_EQ(journal.ActivityListData(), (Strings{"A", "You Finished Juice Mini game ", "F", "1", "A", ""}));
  EXPECT_EQ(journal.ActivityListData_Arabic(),
            (Strings{"A", "لقد انهيت لعبة العصير ", "A", " لقد حفظت المال من اجل كرة", "F", "1"}));
}

TEST_F(JournalWriting, TheFirstDayStartsWithZeroStarsOfEachKind) {
  ActivityLog& writer = Start();
  writer.ViewDataForFirstTime();
  const Strings zeros{"J", "0", "C", "0", "F", "0"};
  EXPECT_EQ(journal.ActivityListData(), zeros);
  EXPECT_EQ(journal.ActivityListData_Arabic(), zeros);
}

// Whole amounts carry no decimal point, so 1 is "1" and not "1.0". Parse must use up the whole
// text: a leading space or a trailing letter makes it fail rather than return the part it could
// read.
TEST(StarAmounts, AreWrittenAsTheShortestTextThatReadsBackTheSame) {
  struct Case {
    float amount;
    const char* text;
  };
  const Case cases[] = {{0.5f, "0.5"}, {1, "1"},        {2, "2"},        {0, "0"},
                        {0.1f, "0.1"}, {1.25f, "1.25"}, {-1.5f, "-1.5"}, {100, "100"}};
  for (const Case& c : cases) {
    EXPECT_EQ(StarAmountText::Format(c.amount), c.text);
    EXPECT_EQ(StarAmountText::Parse(c.text), c.amount) << c.text;
  }
  for (const char* bad : {"", "abc", "1.5x", " 1", "J"}) EXPECT_FALSE(StarAmountText::Parse(bad)) << bad;
}

// Writing only marks the journal for a later save: no file exists after three writes, and one
// frame brings it to disk with all of them.
TEST_F(JournalWriting, TheJournalOfAFrameIsSavedOnceItsWaitsRun) {
  ActivityLog& writer = Start();
  writer.AddActivity("You Started A Quiz Activity.");
  writer.AddActivity_Arabic("لقد بدأت لعبةالأسئلة");
  writer.ViewJoyStarActivity(false, 1.5f);
  EXPECT_FALSE(std::filesystem::exists(JournalPath()));
  Frames(1);
  ASSERT_TRUE(std::filesystem::exists(JournalPath()));

  ActivityData reread;
  reread.Open();
  EXPECT_EQ(reread.ActivityListData(), journal.ActivityListData());
  EXPECT_EQ(reread.ActivityListData_Arabic(), journal.ActivityListData_Arabic());
  EXPECT_EQ(reread.ActivityListData(), (Strings{"A", "You Started A Quiz Activity.", "J", "1.5"}));
}

// No frame runs here, so the save can only come from the scene's end.
TEST_F(JournalWriting, WhatIsLeftUnsavedIsSavedWhenTheSceneEnds) {
  ActivityLog& writer = Start();
  writer.AddActivity("You Donated 5 coins.");
  writer.AddActivity_Arabic("لقد تبرعت ب 5 جنية");
  scene.reset();
  ActivityData reread;
  reread.Open();
  EXPECT_EQ(reread.ActivityListData(), (Strings{"A", "You Donated 5 coins."}));
  EXPECT_EQ(reread.ActivityListData_Arabic(), (Strings{"A", "لقد تبرعت ب 5 جنية"}));
}

// Years of play: past the cap the oldest entries go, whole, while the record's totals are not
// the journal's to lose; a file written before the cap is cut the same way when read.
TEST_F(JournalWriting, AFullJournalDropsItsOldestEntriesFirstAndTheTotalsStay) {
  ActivityLog& writer = Start();
  record.CalculateAccumulativeJoyStars(3);
  const size_t cap = ActivityData::kMaxEntries;
  // Every text is a line of its own and even ones add a half star, so entries of both kinds pass
  // the cap. The Arabic list gets the stars alone.
  for (size_t i = 0; i < cap + 3; ++i) {
    writer.AddActivity("line " + std::to_string(i));
    if (i % 2 == 0) writer.ViewJoyStarActivity(false, 0.5f);
  }
  const Strings& english = journal.ActivityListData();
  ASSERT_EQ(english.size(), 2 * cap);
  // The list ends in "A", the last line, "J", "0.5", which puts that line third from the end. This
  // holds only while the cap is even, since cap + 2 must be even to get a star.
  EXPECT_EQ(english[english.size() - 3], "line " + std::to_string(cap + 2)) << "then its half star";
  // Steps by whole entries; had the cut split a pair, a value would stand where a tag belongs.
  for (size_t i = 0; i < english.size(); i += 2) {
    ASSERT_TRUE(english[i] == "A" || english[i] == "J") << "entry " << i / 2 << " starts with " << english[i];
  }
  EXPECT_LE(journal.ActivityListData_Arabic().size(), 2 * cap);
  // Writing stars to the journal adds nothing to the record, so the 3 set at the start is still
  // the total.
  EXPECT_FLOAT_EQ(record.TotalJoyBar(), 3);
  // The scene's end saves the journal, so it has to come before the file is replaced by hand.
  scene.reset();

  std::string big = R"({"activityListData":[)";
  // Two entries over the cap, numbered from 0, so "old 0" and "old 1" are cut and "old 2" comes
  // first.
  for (size_t i = 0; i < cap + 2; ++i)
    big += (i ? "," : "") + std::string(R"("A","old )") + std::to_string(i) + "\"";
  big += R"(],"activityListData_Arabic":["A","قديم"]})";
  WriteFile(JournalPath(), big);
  ActivityData reread;
  reread.Open();
  ASSERT_EQ(reread.ActivityListData().size(), 2 * cap);
  EXPECT_EQ(reread.ActivityListData()[1], "old 2") << "the two oldest went";
  EXPECT_EQ(reread.ActivityListData_Arabic(), (Strings{"A", "قديم"}));
}

// The file is emptied between the two scenes. Had the second Start read it again, both "old" and
// "new" would be gone.
TEST_F(JournalWriting, TheJournalIsReadOncePerRunSoAReloadedSceneKeepsWhatIsInMemory) {
  WriteFile(JournalPath(), R"({"activityListData":["A","old"],"activityListData_Arabic":["A","قديم"]})");
  ActivityLog& writer = Start();
  EXPECT_EQ(journal.ActivityListData(), (Strings{"A", "old"}));
  writer.AddActivity("new");
  scene.reset();  // the game is reset: a new scene, the same journal
  WriteFile(JournalPath(), R"({"activityListData":[],"activityListData_Arabic":[]})");
  scene = std::make_unique<Scene>();
  Start();
  EXPECT_EQ(journal.ActivityListData(), (Strings{"A", "old", "A", "new"}));
}

// The text breaks off inside a string, so it cannot be parsed. Its bytes must be the same in the
// copy right after opening and again after the new journal has been saved.
TEST_F(JournalWriting, AnUnreadableJournalIsKeptAsideAndANewOneBegins) {
  const std::string broken = R"({"activityListData": ["A", "half)";
  WriteFile(JournalPath(), broken);
  ActivityLog& writer = Start();
  EXPECT_TRUE(journal.ActivityListData().empty());
  EXPECT_TRUE(log.Has(LogLevel::Error, "ActivityData"));
  const auto aside = SetAside();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadFile(folder.File(aside[0])), broken);

  writer.AddActivity("You Started A Food Bank Activity.");
  Frames(1);
  ActivityData reread;
  reread.Open();
  EXPECT_EQ(reread.ActivityListData(), (Strings{"A", "You Started A Food Bank Activity."}));
  EXPECT_EQ(ReadFile(folder.File(aside[0])), broken);
}

// One wrong element costs the whole list: ["A", 5] gives an empty list, not a lone "A". The Arabic
// list beside it is read as usual.
TEST_F(JournalWriting, AListOfTheWrongShapeIsLeftOutAndTheOtherIsRead) {
  struct Case {
    const char* english;
    const char* why;
  };
  const Case cases[] = {
      {R"(["A", 5])", "a number in the list"},
      {R"("A")", "a text instead of a list"},
      {R"({"A": "x"})", "an object"},
      {"null", "nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    WriteFile(JournalPath(), std::string(R"({"activityListData":)") + c.english +
                                 R"(,"activityListData_Arabic":["A","نص"]})");
    ActivityData data;
    // Without this, the warning of an earlier case would satisfy the check below.
    log.Clear();
    data.Open();
    EXPECT_TRUE(data.ActivityListData().empty());
    EXPECT_EQ(data.ActivityListData_Arabic(), (Strings{"A", "نص"}));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "activityListData"));
  }
}

}  // namespace
}  // namespace kt
