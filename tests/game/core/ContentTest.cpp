/*
 * Checks that the shipped catalogue and player defaults load with the expected values, and that a
 * damaged copy is refused with an error naming the file. The damaged cases are made by replacing
 * one piece of the shipped text, so they follow the real files and stop at an assertion if that
 * piece is no longer there. Catalogue text goes straight to ItemList::Parse, while the defaults
 * are written to a temporary content folder, because GameData::Load takes a folder.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "game/core/GameData.h"
#include "game/core/ItemList.h"
#include "tests/game/core/RecordFixture.h"

namespace kt {
namespace {

using C = ItemCategory;

// The parameterised suites below derive from this class, so they share the record fixture's
// folders and file helpers.
class Content : public test::RecordFixture {};

TEST_F(Content, TheShippedCatalogueHasOneItemForEachCategory) {
  ItemList items;
  const auto error = items.Load(ContentFolder() + "/items.json");
  ASSERT_FALSE(error) << *error;
  // The size matches the number of categories and the loop finds an item for each index, so
  // together they rule out a missing or doubled category.
  ASSERT_EQ(items.ItemsList().size(), static_cast<size_t>(kItemCategoryCount));
  std::set<std::string> assetNames;
  for (int index = 0; index < kItemCategoryCount; ++index) {
    const Item* item = items.GetItemData(static_cast<C>(index));
    ASSERT_NE(item, nullptr) << index;
    EXPECT_FALSE(item->itemName.empty());
    EXPECT_FALSE(item->itemArabicName.empty());
    EXPECT_FALSE(item->itemIcon.empty());
    EXPECT_GT(item->itemCost, 0);
    assetNames.insert(item->assetName);
    // Relies on the order of the enum: the categories up to and including Market_Juice are the
    // food. A category inserted before it counts as food here.
    const bool food = index <= static_cast<int>(C::Market_Juice);
    EXPECT_EQ(item->isConsumable, food) << item->itemName;
  }
  // The set drops repeats, so a smaller size would mean that two items share an asset name.
  EXPECT_EQ(assetNames.size(), static_cast<size_t>(kItemCategoryCount));
  EXPECT_EQ(items.GetItemData(C::None), nullptr);
}

TEST_F(Content, TheSandwichAndTheIceCreamCarryTheAssemblyGameAndNothingElseDoes) {
  ItemList items;
  ASSERT_FALSE(items.Load(ContentFolder() + "/items.json"));
  for (const Item& item : items.ItemsList()) {
    // Compared letter for letter with the catalogue, so this spelling and the one in items.json
    // have to change together.
    const char* expected = item.itemCategory == C::Market_Sandwich   ? "Sandwitch"
                           : item.itemCategory == C::Market_IceCream ? "IceCream"
                                                                     : "";
    EXPECT_EQ(item.miniGame, expected) << item.itemName;
    // The flag must be set exactly when a game is named; the first character of an empty name is
    // the terminator.
    EXPECT_EQ(item.hasMinigame, *expected != '\0');
  }
}

TEST_F(Content, TheDefaultsAreANewGameOnDayOne) {
  GameData data;
  const auto error = data.Load(ContentFolder());
  ASSERT_FALSE(error) << *error;
  const PlayerData& record = data.playerData;
  EXPECT_EQ(record.DaysCount(), 1);
  EXPECT_EQ(record.CurrentCoins(), 60);
  EXPECT_EQ(record.Allowance(), 50);
  EXPECT_TRUE(record.FirstTimePlay());
  EXPECT_EQ(record.WishedItem(), C::None);
  // Eleven buildings, with only the first one open.
  EXPECT_EQ(record.UnlockedBuilding,
            (std::vector<bool>{true, false, false, false, false, false, false, false, false, false, false}));
  EXPECT_EQ(record.UnlockedCommunityService, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(record.currentStoryEvent, StoryEventType::GameStart);
  EXPECT_EQ(record.WaitDayForJuiceShop(), -1);
  EXPECT_EQ(record.WaitDayForRecycleBoth(), -1);
  EXPECT_EQ(record.SavingItemInfo().ItemCategory, C::None);
  // Loading sets the path of the save even though no file is there yet.
  EXPECT_EQ(record.SavedFilePath(), SavePath());
  EXPECT_FALSE(record.DoesFileExist()) << "loading the content writes nothing";

  // A new game from the defaults is the game a reset starts, apart from the placeholder name.
  PlayerData reset;
  // The defaults go in before the reset, as the reset game is compared with one that was loaded
  // from them.
  LoadDefaults(reset);
  reset.ResetPlayerData();
  reset.SetPlayerName("");
  // Comparing the whole save text covers every saved field, including those not checked one by one
  // above.
  EXPECT_EQ(reset.SaveText(), record.SaveText());
}

// One change to a valid catalogue, and the key the error must name.
struct CatalogueError {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  // Must match the file's text exactly, spacing included. Only the first occurrence is replaced,
  // which is why many of the expected keys point at item 0.
  const char* from;
  const char* to;
  // Looked for anywhere in the message; list positions in it count from 0.
  const char* key;
};

class BrokenCatalogue : public Content, public ::testing::WithParamInterface<CatalogueError> {};

TEST_P(BrokenCatalogue, FailsNamingTheFileAndTheKey) {
  std::string text = ReadFile(ContentFolder() + "/items.json");
  const size_t at = text.find(GetParam().from);
  ASSERT_NE(at, std::string::npos) << GetParam().from;
  text.replace(at, std::strlen(GetParam().from), GetParam().to);
  ItemList items;
  // The valid catalogue is loaded first, so the last check can show that a failed Parse leaves the
  // earlier items in place.
  ASSERT_FALSE(items.Load(ContentFolder() + "/items.json"));
  // The text comes from memory; the file name is passed for the message.
  const auto error = items.Parse(text, "items.json");
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("items.json: key \""), std::string::npos) << *error;
  EXPECT_NE(error->find(GetParam().key), std::string::npos) << *error;
  EXPECT_EQ(items.ItemsList().size(), static_cast<size_t>(kItemCategoryCount)) << "the catalogue stays whole";
}

// In MissingCategory the new value is itself a valid category, so the failure is that no item is
// left for Market_Chips, and the error names that category instead of a path. NotAList moves the
// original list under another key, which keeps the text valid JSON and leaves the wrong type as
// the thing to report.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenCatalogue,
    ::testing::Values(
        CatalogueError{"UnknownCategory", R"("itemCategory": "Market_Chips")",
                       R"("itemCategory": "Market_Crisps")", "_itemsList[2].itemCategory"},
        CatalogueError{"MissingCategory", R"("itemCategory": "Market_Chips")",
                       R"("itemCategory": "Market_Book")", "Market_Chips"},
        CatalogueError{"UnknownValueName", R"("ActionsCategories": "Joy")", R"("ActionsCategories": "Fun")",
                       "_itemsList[0].actionType[0].ActionsCategories"},
        CatalogueError{"WrongType", R"("itemCost": 10)", R"("itemCost": "10")", "_itemsList[0].itemCost"},
        CatalogueError{"WrongTypeInANestedValue", R"("joyStar": 0.5)", R"("joyStar": true)",
                       "_itemsList[0].actionStars.joyStar"},
        CatalogueError{"UnknownKey", R"("isDonatable": false,)", R"("isDonatable": false, "isTasty": true,)",
                       "_itemsList[0].isTasty"},
        CatalogueError{"MissingKey", R"("itemIcon": "items/sandwich",)", "", "_itemsList[0].itemIcon"},
        CatalogueError{"AMiniGameWithoutTheFlag", R"("hasMinigame": true)", R"("hasMinigame": false)",
                       "_itemsList[0].miniGame"},
        CatalogueError{"NotAList", R"("_itemsList": [)", R"("_itemsList": 5, "items": [)", "_itemsList"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Content, ACatalogueThatIsNotJsonFailsNamingTheFile) {
  // The second holds a number too large for any number type.
  for (const char* text : {"{\"_itemsList\": [", "{\"_itemsList\": [1e999]}"}) {
    // The first text breaks off inside its list. Neither text gets as far as a key, so only the
    // file name is required.
    ItemList items;
    const auto error = items.Parse(text, "items.json");
    ASSERT_TRUE(error) << text;
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(error->rfind("items.json: ", 0), 0u) << *error;
  }
}

// One change to the shipped defaults, and the key the error must name.
class BrokenDefaults : public Content, public ::testing::WithParamInterface<CatalogueError> {};

// Unlike the catalogue cases, this goes through the full start-up load, so the changed text has to
// be on disk.
TEST_P(BrokenDefaults, FailStartUpNamingTheFileAndTheKey) {
  std::string text = ReadFile(ContentFolder() + "/player_defaults.json");
  const size_t at = text.find(GetParam().from);
  ASSERT_NE(at, std::string::npos) << GetParam().from;
  text.replace(at, std::strlen(GetParam().from), GetParam().to);
  const std::string contentCopy = folder_.File("content");
  std::filesystem::create_directories(contentCopy);
  // The catalogue is copied unchanged, so the load can fail only on the defaults.
  std::filesystem::copy_file(ContentFolder() + "/items.json", contentCopy + "/items.json");
  WriteFile(contentCopy + "/player_defaults.json", text);

  GameData data;
  const auto error = data.Load(contentCopy);
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("player_defaults.json: key \""), std::string::npos) << *error;
  EXPECT_NE(error->find(GetParam().key), std::string::npos) << *error;
}

// UnknownNumber has the right type but a value that is no category, whereas -1 is accepted and
// means None. In NestedWrongType a 0 must not pass for false. UnknownKey keeps the correct
// allowance beside the extra key, so nothing is missing and the extra key alone is at fault. The
// text replaced in HolderWithoutItsArrays spans several lines, so its line breaks and indentation
// must equal those of player_defaults.json.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenDefaults,
    ::testing::Values(
        CatalogueError{"WrongType", R"("currentCoins": 60)", R"("currentCoins": "60")", "currentCoins"},
        CatalogueError{"MissingKey", R"("allowance": 50,)", "", "allowance"},
        CatalogueError{"UnknownKey", R"("allowance": 50,)", R"("allowance": 50, "alowance": 50,)",
                       "alowance"},
        CatalogueError{"UnknownNumber", R"("wishedItem": -1)", R"("wishedItem": 40)", "wishedItem"},
        CatalogueError{"TooFewServices", R"("UnlockedCommunityService": [false, false, false])",
                       R"("UnlockedCommunityService": [false, false])", "UnlockedCommunityService"},
        CatalogueError{"NestedWrongType", R"("isCurrentlySaving": false)", R"("isCurrentlySaving": 0)",
                       "savingItemInfo.isCurrentlySaving"},
        CatalogueError{"NestedMissingKey", R"("ItemCategory": -1,)", "", "savingItemInfo.ItemCategory"},
        CatalogueError{"HolderWithoutItsArrays", R"("playerDonatedItems": {
    "itemsHolderList": {"m_keys": [], "m_values": []}
  })",
                       R"("playerDonatedItems": {"itemsHolderList": {}})",
                       "playerDonatedItems.itemsHolderList"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kt
