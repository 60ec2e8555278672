/*
 * Checks how a PlayerData record is written to its save file and read back, and what happens to
 * the file and the values when either goes wrong. Fixture tests start from the authored values in
 * a fresh data folder, then change the record or plant a file, and compare the save text, the
 * getters, the folder and the captured log. The authored record holds 60 coins, which is where the
 * coin sums below start. A bad value costs only its own field, while a file that cannot be parsed
 * is moved aside whole.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "game/core/PlayerData.h"
#include "tests/game/core/RecordFixture.h"

namespace kt {
namespace {

using C = ItemCategory;

class SaveFile : public test::RecordFixture {
 protected:
  // If the defaults fail to load, the fatal failure makes gtest skip the test body.
  void SetUp() override { LoadDefaults(record); }

  // A record that uses every kind of value the file holds.
  void FillForGolden(PlayerData& r) {
    r.SetPlayerName("سارة");
    // The allowance is taken off here and returned by ResetDay, so the result does not depend on
    // its size: 60 - 15 - allowance + allowance = 45.
    r.UpdatePlayerCoins(-15 - r.Allowance());  // the new day pays it back
    r.UpdateSavingsCoins(20);
    r.UpdatePlayerDonationCoins(5);
    r.UpdateMarketSpentCoins(10);
    r.ResetDay();
    r.SetWishedItem(C::Market_Book);
    r.PlayerInventory().AddItem(C::Market_Chips, false);
    r.PlayerInventory().AddItem(C::Market_Chips, false);
    r.PlayerInventory().AddItem(C::Market_Book, false);
    r.PlayerInventory().AddItem(C::Market_Balloons, true);
    r.PlayerShelf().AddItem(C::Giftshop_Doll, false);
    r.PlayerDonatedItems().AddItem(C::Market_ColoringBook, false);
    r.PlayerGalleryItems().AddItem(C::Giftshop_Bicycle, false);
    r.SavePlayerStars(1.5f, 0.5f, 0.1f);
    r.UpdatePlayerHealth({{ActionsCategories::Joy, 20}, {ActionsCategories::Community_Engagement, 12.5f}});
    r.CalculateAccumulativeJoyStars(2.5f);
    r.CalculateAccumulativeCommStars(0.5f);
    r.CalculateAccumulativeFinStars(0.3f);
    // The changes are made on a local value and reach the record only through SetSavingItemInfo.
    SavingInfo saving = r.SavingItemInfo();
    saving.ChangeItem(C::Giftshop_Bicycle, 200);
    saving.UpdateSavingAmount(45.5f);
    saving.SetCurrentlySaving(true);
    r.SetSavingItemInfo(saving);
    r.SetHair(2);
    r.SetPant(1);
    r.SetTopBody(3);
    r.SetShoes(1);
    r.SetGenderType(GenderType::Girl);
    r.SetFirstTimePlay();
    r.SetTargetDonation(80);
    r.UpdateProgressDonation(30);
    r.UpdateTargetDonationIndex(3);
    r.firstQuiz = true;
    r.thirQuiz = true;
    r.UnlockedBuilding[1] = true;
    r.UnlockedCommunityService[0] = true;
    r.currentStoryEvent = StoryEventType::FoodBank;
    r.tutorialIndex = 7;
    r.CurrentTime = 33.25f;
    r.waitForFoodBankTimer = 0.1f;
    r.LockReycleBooth();
    r.isArabic = true;
  }

  static std::string Golden(const char* name = "PlayerData") {
    return ReadFile(std::string(std::getenv("KT_SOURCE_DIR")) + "/tests/game/core/golden/" + name);
  }

  PlayerData record;
};

TEST_F(SaveFile, MatchesTheGoldenFileByteForByte) {
  FillForGolden(record);
  const std::string golden = Golden();
  // ReadFile gives an empty string for a missing golden file, so stop here instead of comparing
  // against nothing.
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(record.SaveText(), golden);
  ASSERT_TRUE(record.SaveData());
  // Compares the file on disk as well as the text in memory, so a change made while writing, such
  // as a translated line ending, would show.
  EXPECT_EQ(ReadFile(SavePath()), golden);
}

TEST_F(SaveFile, TheGoldenFileLoadsToTheSameRecord) {
  PlayerData expected;
  LoadDefaults(expected);
  FillForGolden(expected);
  // Must come after the fill: expected saves to this same path when its name is set, and would
  // replace the golden text.
  WriteFile(SavePath(), Golden());
  test::LogCapture log;
  record.LoadData();
  EXPECT_TRUE(log.Entries().empty());
  // Comparing the save texts covers every saved field at once, without a getter for each.
  EXPECT_EQ(record.SaveText(), expected.SaveText());
}

// A file saved before wellbeing had fields of its own: its stars stay stars, and a donated
// toy's effect later lands in wellbeing, never in the stars.
TEST_F(SaveFile, AFileFromBeforeTheWellbeingFieldsLoadsItsStarsAsStars) {
  WriteFile(SavePath(), Golden("PlayerDataWithoutWellbeing"));
  test::LogCapture log;
  record.LoadData();
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_FLOAT_EQ(record.JoyBar(), 1.5f);
  EXPECT_FLOAT_EQ(record.CommunityEngagementBar(), 0.5f);
  EXPECT_FLOAT_EQ(record.FinancialAwarenessBar(), 0.1f);
  EXPECT_EQ(record.CurrentCoins(), 45);
  EXPECT_TRUE(record.isArabic);
  // The file has no wellbeing keys, so the three fields keep the zero they started with.
  EXPECT_EQ(record.JoyWellbeing() + record.CommunityWellbeing() + record.FinancialWellbeing(), 0);
  record.UpdatePlayerHealth({{ActionsCategories::Community_Engagement, 20}});
  EXPECT_FLOAT_EQ(record.CommunityEngagementBar(), 0.5f);
  EXPECT_FLOAT_EQ(record.CommunityWellbeing(), 20);
  ASSERT_TRUE(record.SaveData());
  const std::string saved = ReadFile(SavePath());
  // The newer key is written after isArabic, behind the older fields. The search text stops at 20,
  // so it matches a float written as 20.0 too.
  EXPECT_LT(saved.find("\"isArabic\""), saved.find("\"communityWellbeing\":20")) << saved;
}

TEST_F(SaveFile, KeysMissingFromTheFileKeepTheirValuesAndUnknownKeysAreIgnored) {
  // Moves the coins off the authored 60, so the check below can tell a kept value from one reset
  // to its default.
  record.UpdatePlayerCoins(40);  // 100
  WriteFile(SavePath(),
            R"({"daysCount":3,"somethingElse":{"nested":[1,2]},"playerName":"Omar","tutorialIndex":4})");
  test::LogCapture log;
  record.LoadData();
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(record.DaysCount(), 3);
  EXPECT_EQ(record.PlayerName(), "Omar");
  EXPECT_EQ(record.tutorialIndex, 4);
  EXPECT_EQ(record.CurrentCoins(), 100);
  EXPECT_EQ(record.UnlockedBuilding.size(), 11u);
  EXPECT_TRUE(FileSystem::Exists(SavePath())) << "a readable file stays where it is";
}

// The text is a valid JSON object whose keys the record does not know, so it loads like a file
// with every key missing and is not treated as unreadable.
TEST_F(SaveFile, AForeignJsonObjectChangesNothing) {
  const std::string before = record.SaveText();
  WriteFile(SavePath(), R"({"name":"some other program","version":3,"entries":[{"a":1}]})");
  record.LoadData();
  EXPECT_EQ(record.SaveText(), before);
}

// InventoryItems has three keys but two values, so it is skipped and the juice already held stays.
// QuestItems pairs key 8, Market_Book, with 2 and still loads, which gives one juice and two
// books. The warning gives the dotted path of the skipped holder.
TEST_F(SaveFile, AHolderWhoseArraysDifferInLengthIsIgnoredWhileTheRestLoads) {
  record.PlayerInventory().AddItem(C::Market_Juice, false);
  test::LogCapture log;
  ASSERT_TRUE(record.ReadSaveText(
      R"({"currentCoins":12,"playerInventory":{"InventoryItems":{"m_keys":[1,2,3],"m_values":[1,1]},)"
      R"("QuestItems":{"m_keys":[8],"m_values":[2]}},"daysCount":5})",
      "PlayerData"));
  EXPECT_EQ(record.CurrentCoins(), 12);
  EXPECT_EQ(record.DaysCount(), 5);
  EXPECT_EQ(record.PlayerInventory().GetItemsList(), (ItemsList{{C::Market_Juice, 1}, {C::Market_Book, 2}}));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "playerInventory.InventoryItems"));
}

// A value of the wrong type, or one the field cannot hold, keeps the field's value and warns,
// naming the key; the other keys of the file still load.
struct BadValue {
  // The name the warning must carry; for a value inside an object it is the dotted path from the
  // top of the file.
  const char* key;
  // A whole member, key and value, which the test places right after an opening brace.
  const char* json;
};

class WrongValue : public SaveFile, public ::testing::WithParamInterface<BadValue> {};

TEST_P(WrongValue, KeepsTheFieldAndWarnsNamingTheKey) {
  // The whole text is compared, so a rejected value that disturbed some other field would be
  // caught too.
  const std::string before = record.SaveText();
  test::LogCapture log;
  // The read reports success although a value was rejected; false is not used for a bad field. The
  // unknown key must add no warning of its own, hence the count of exactly one.
  ASSERT_TRUE(record.ReadSaveText(std::string("{") + GetParam().json + R"(,"unknownKey":1})", "PlayerData"));
  EXPECT_EQ(record.SaveText(), before);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  // The quotes are part of the search, so a warning about playerInventory.InventoryItems would not
  // pass for one about playerInventory.
  EXPECT_TRUE(log.Has(LogLevel::Warning, std::string("\"") + GetParam().key + "\""))
      << log.Entries()[0].message;

  // Puts a good key after the bad one, to show that reading carries on past the rejected value.
  ASSERT_TRUE(
      record.ReadSaveText(std::string("{") + GetParam().json + R"(,"tutorialIndex":3})", "PlayerData"));
  EXPECT_EQ(record.tutorialIndex, 3);
}

// The numeric cases sit outside what the field can hold: 3000000000 is above 2147483647, the top
// of a 32-bit int, and 1e300 is far above the largest float, about 3.4e38. Enumerations reject
// numbers that match no value. The arrays fail for an element of the wrong type, for being empty,
// or, for UnlockedCommunityService, for having only two entries. A holder with m_keys but no
// m_values is rejected under its dotted path.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrongValue,
    ::testing::Values(
        BadValue{"currentCoins", R"("currentCoins":"60")"}, BadValue{"currentCoins", R"("currentCoins":1.5)"},
        BadValue{"currentCoins", R"("currentCoins":3000000000)"},
        BadValue{"currentCoins", R"("currentCoins":-3000000000)"},
        BadValue{"daysCount", R"("daysCount":null)"}, BadValue{"maxHealth", R"("maxHealth":"high")"},
        BadValue{"joyBar", R"("joyBar":1e300)"}, BadValue{"isArabic", R"("isArabic":1)"},
        BadValue{"playerName", R"("playerName":5)"}, BadValue{"wishedItem", R"("wishedItem":42)"},
        BadValue{"genderType", R"("genderType":2)"},
        BadValue{"currentStoryEvent", R"("currentStoryEvent":-1)"},
        BadValue{"UnlockedBuilding", R"("UnlockedBuilding":[true,1])"},
        BadValue{"UnlockedBuilding", R"("UnlockedBuilding":[])"},
        BadValue{"UnlockedCommunityService", R"("UnlockedCommunityService":[true,false])"},
        BadValue{"UnlockedCommunityService", R"("UnlockedCommunityService":{"0":true})"},
        BadValue{"savingItemInfo", R"("savingItemInfo":5)"},
        BadValue{"savingItemInfo.CurrentSavingAmount", R"("savingItemInfo":{"CurrentSavingAmount":"1"})"},
        BadValue{"playerInventory", R"("playerInventory":[])"},
        BadValue{"playerGalleryItems.itemsHolderList",
                 R"("playerGalleryItems":{"itemsHolderList":{"m_keys":[1]}})"}));

// A whole number passes for an integer even when written 61.0, unlike the 1.5 rejected above.
// UnlockedBuilding shrinks from its 11 authored entries to the 2 in the file, so the length comes
// from the file.
TEST_F(SaveFile, NumbersAreAcceptedWithOrWithoutADecimalPointAndArraysTakeTheirOwnLength) {
  test::LogCapture log;
  ASSERT_TRUE(record.ReadSaveText(
      R"({"currentCoins":61.0,"maxHealth":90,"CurrentTime":2,)"
      R"("UnlockedBuilding":[true,false],"UnlockedCommunityService":[true,true,true,true]})",
      "PlayerData"));
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(record.CurrentCoins(), 61);
  EXPECT_EQ(record.PlayerMaxProgress(), 90);
  EXPECT_EQ(record.CurrentTime, 2);
  EXPECT_EQ(record.UnlockedBuilding, (std::vector<bool>{true, false}));
  EXPECT_EQ(record.UnlockedCommunityService, (std::vector<bool>{true, true, true, true}));
}

TEST_F(SaveFile, EveryFloatReadsBackBitForBitFromItsShortestForm) {
  // Edge cases the random values could miss: negative zero, the smallest denormal, both ends of
  // the range, and 16777217, which a float can only hold as 16777216.
  std::vector<float> values = {0.1f,
                               0.2f,
                               0.3f,
                               1.0f / 3,
                               2.5f,
                               100,
                               1e-7f,
                               16777217.0f,
                               -0.0f,
                               -1.25f,
                               std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::denorm_min(),
                               std::numeric_limits<float>::lowest()};
  // The fixed seed gives the same values on every run, so a failure can be repeated.
  std::mt19937 random(7);
  while (values.size() < 20000) {
    // Random bit patterns reach every exponent, tiny and huge alike, where a uniform range would
    // give almost only large numbers. The patterns for infinity and NaN are dropped, since JSON
    // has no number for them.
    const std::uint32_t bits = random();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value)) values.push_back(value);
  }
  // Through the codec every float field of the record uses: written, parsed as a file is, read.
  RecordJson written = RecordJson::array();
  for (float value : values) written.push_back(FloatCodec{}.Write(value));
  const ParsedJson parsed = ParsedJson::parse(written.dump());
  JsonReadContext context("PlayerData", JsonReadContext::Mode::Lenient);
  for (size_t i = 0; i < values.size(); ++i) {
    float back = 0;
    FloatCodec{}.Read(parsed[i], back, context);
    // Compares bytes because == treats 0.0 and -0.0 as equal and would miss a lost sign.
    ASSERT_EQ(std::memcmp(&back, &values[i], sizeof back), 0)
        << values[i] << " written as " << parsed[i].dump();
  }
  record.CurrentTime = 0.1f;
  record.waitForFoodBankTimer = 100;
  // The float 0.1 is written as 0.1, not as the longer digits of its double value, and a whole
  // float keeps its ".0".
  EXPECT_NE(record.SaveText().find(R"("CurrentTime":0.1,"waitForFoodBankTimer":100.0,)"), std::string::npos);
}

// The bytes FF and FE never occur in UTF-8, and each is replaced by U+FFFD, the bytes EF BF BD.
// Without that the file would fail to parse on the next load. SetPlayerName saves by itself, so
// the file can be read straight after it.
TEST_F(SaveFile, ANameThatIsNotUtf8IsWrittenAsValidUtf8) {
  record.SetPlayerName("Ali\xff\xfe");
  const std::string text = ReadFile(SavePath());
  PlayerData copy;
  test::LogCapture log;
  ASSERT_TRUE(copy.ReadSaveText(text, "PlayerData"));
  EXPECT_EQ(copy.PlayerName(), "Ali\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST_F(SaveFile, TheFileIsNamedAfterTheRecordInTheDataFolder) {
  EXPECT_EQ(record.SavedFilePath(), folder_.Path() + "/PlayerData");
  EXPECT_FALSE(record.DoesFileExist());
  test::LogCapture log;
  record.LoadData();  // no file: nothing happens, nothing is said
  EXPECT_TRUE(log.Entries().empty());

  record.CheckIfNotExist_Save();
  ASSERT_TRUE(record.DoesFileExist());
  // Changes memory only: the coins become 65 while the file keeps the old amount, which shows
  // whether the next call writes.
  record.UpdatePlayerCoins(5);
  record.CheckIfNotExist_Save();
  EXPECT_EQ(ReadFile(SavePath()).find("\"currentCoins\":65"), std::string::npos)
      << "an existing file is left";
  record.DeleteSavedData();
  EXPECT_FALSE(record.DoesFileExist());
}

// Files that cannot be parsed as a record.
class UnreadableFile : public SaveFile, public ::testing::WithParamInterface<std::string> {};

// Loading must leave just the renamed file in the folder, under a name that the log also gives.
// The later save then creates a new file at the normal path and leaves the renamed one with its
// original bytes.
TEST_P(UnreadableFile, IsMovedAsideNeverOverwrittenAndTheValuesStand) {
  const std::string before = record.SaveText();
  WriteFile(SavePath(), GetParam());
  test::LogCapture log;
  record.LoadData();
  EXPECT_EQ(record.SaveText(), before);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_FALSE(FileSystem::Exists(SavePath()));
  const auto names = FolderEntries();
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].rfind("PlayerData.unreadable-", 0), 0u) << names[0];
  EXPECT_TRUE(log.Has(LogLevel::Error, names[0]));

  ASSERT_TRUE(record.SaveData());
  EXPECT_EQ(ReadFile(folder_.File(names[0])), GetParam());
  EXPECT_EQ(ReadFile(SavePath()), before);
}

// The array and the bare string are valid JSON but not objects. The last case passes its length,
// 11, because the constructor would otherwise stop at the first zero byte.
INSTANTIATE_TEST_SUITE_P(Cases, UnreadableFile,
                         ::testing::Values(std::string(), std::string("{\"currentCoins\":5"),
                                           std::string("[1,2,3]"), std::string("\"PlayerData\""),
                                           std::string("{\"playerName\":\"\xff\"}"),
                                           std::string("{} trailing text"),
                                           std::string("\x89PNG\r\n\x1a\n\0\0\0", 11)));

// The loads run back to back, so the second must not rename its file over the first. The contents
// are sorted because the order of the names need not follow the order of the loads.
TEST_F(SaveFile, TwoUnreadableFilesInTheSameSecondAreBothKept) {
  WriteFile(SavePath(), "first");
  test::LogCapture log;
  record.LoadData();
  WriteFile(SavePath(), "second");
  record.LoadData();
  const auto names = FolderEntries();
  ASSERT_EQ(names.size(), 2u);
  std::vector<std::string> contents = {ReadFile(folder_.File(names[0])), ReadFile(folder_.File(names[1]))};
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SaveFile, AnUnreadableFileThatCannotBeMovedAsideIsNeverWrittenOver) {
  // GetSaveLocationpath sets the path this record uses. The 240 characters plus the 12 of
  // ".unreadable-" make 252, which leaves 3 below the common limit of 255 for a file name.
  PlayerData longNamed;
  longNamed.GetSaveLocationpath(std::string(240, 'P'));  // no room left in the name for the suffix
  WriteFile(longNamed.SavedFilePath(), "not a record");
  test::LogCapture log;
  longNamed.LoadData();
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);  // the failed rename, and what follows from it
  // As the file could not be kept under another name, the record refuses both to save over it and
  // to delete it.
  EXPECT_FALSE(longNamed.SaveData());
  longNamed.DeleteSavedData();
  EXPECT_EQ(ReadFile(longNamed.SavedFilePath()), "not a record");
}

TEST_F(SaveFile, AFailedWriteIsLoggedAndPlayGoesOnWithTheValuesInMemory) {
  // A folder with something in it stands at the save path, so the write fails at its last step,
  // the rename.
  std::filesystem::create_directories(SavePath() + "/in-the-way");  // rename cannot replace it
  record.UpdatePlayerCoins(5);
  test::LogCapture log;
  EXPECT_FALSE(record.SaveData());
  EXPECT_GE(log.Count(LogLevel::Error), 1u);
  EXPECT_EQ(record.CurrentCoins(), 65);
  record.SetPlayerName("Mona");  // saves, and fails again without harm
  EXPECT_EQ(record.PlayerName(), "Mona");

  std::filesystem::remove_all(SavePath());
  // The earlier failures do not block saving: once the path is free, the next save writes the
  // values held in memory.
  EXPECT_TRUE(record.SaveData());
  PlayerData copy;
  ASSERT_TRUE(copy.ReadSaveText(ReadFile(SavePath()), "PlayerData"));
  EXPECT_EQ(copy.CurrentCoins(), 65);
  EXPECT_EQ(copy.PlayerName(), "Mona");
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"PlayerData"}) << "no temporary file is left behind";
}

// Saving does not create the missing parent folder; it fails and logs an error.
TEST_F(SaveFile, AWriteIntoAFolderThatIsGoneFails) {
  PlayerData elsewhere;
  elsewhere.GetSaveLocationpath("missing-folder/PlayerData");
  test::LogCapture log;
  EXPECT_FALSE(elsewhere.SaveData());
  EXPECT_GE(log.Count(LogLevel::Error), 1u);
}

// Uses no fixture, so the record is never activated and has no path. Loading is an error here,
// whereas an activated record whose file does not exist loads silently.
TEST(SaveFileUnactivated, ARecordWithoutAFileSaysSoInsteadOfWriting) {
  PlayerData record;
  test::LogCapture log;
  EXPECT_FALSE(record.SaveData());
  record.LoadData();
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

}  // namespace
}  // namespace kt
