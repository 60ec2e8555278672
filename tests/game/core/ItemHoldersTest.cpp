/*
 * Checks how item holders count categories, in which order they list them, and how their
 * dictionaries are stored as JSON. The order tests play a list of steps on one holder and compare
 * the whole list, so position matters as well as count. Inventory keeps quest items in a
 * dictionary of their own, next to the ordinary one and the one of the base holder. The stored
 * form is tested both ways, reading through the codec alone and writing through the Inventory
 * schema.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/DonatedItems.h"
#include "game/core/Inventory.h"
#include "game/core/ItemsDictionary.h"
#include "tests/support/LogCapture.h"

namespace kt {
namespace {

using C = ItemCategory;

// One step on a holder: add (+) or remove (-) a category.
struct Step {
  // '+' adds and '-' removes; any other letter clears the holder and ignores the category, as 'c'
  // with None does in the table.
  char op;
  C category;
};

struct OrderCase {
  // Becomes the last part of the test's name, so it must be unique in the table and use letters,
  // digits or underscores only.
  const char* name;
  std::vector<Step> steps;
  ItemsList expected;
};

class HolderOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(HolderOrder, ListsEntriesInDictionaryOrder) {
  DonatedItems holder;
  for (const Step& step : GetParam().steps) {
    if (step.op == '+') {
      holder.AddItem(step.category, false);
    } else if (step.op == '-') {
      holder.RemoveItem(step.category, false);
    } else {
      holder.ClearData();
    }
  }
  EXPECT_EQ(holder.GetItemsList(), GetParam().expected);
}

// A removed entry leaves its place free, and a new category takes the place freed last before the
// list grows. In TheLatestFreedPlaceIsReusedFirst, Chips, Book and Juice hold places 0, 1 and 2;
// removing Chips and then Juice frees 0 and then 2, so Doll goes to 2, Bicycle to 0 and Scooter to
// a new place 3. Clearing forgets the free places too.
INSTANTIATE_TEST_SUITE_P(
    Cases, HolderOrder,
    ::testing::Values(
        OrderCase{"CountsRepeats",
                  {{'+', C::Market_Chips}, {'+', C::Market_Chips}, {'+', C::Market_Book}},
                  {{C::Market_Chips, 2}, {C::Market_Book, 1}}},
        OrderCase{
            "LastOneRemovesTheEntryAndANewCategoryTakesItsPlace",
            {{'+', C::Market_Chips}, {'+', C::Market_Book}, {'-', C::Market_Chips}, {'+', C::Giftshop_Doll}},
            {{C::Giftshop_Doll, 1}, {C::Market_Book, 1}}},
        OrderCase{
            "ALowerCountKeepsThePlace",
            {{'+', C::Market_Chips}, {'+', C::Market_Chips}, {'+', C::Market_Book}, {'-', C::Market_Chips}},
            {{C::Market_Chips, 1}, {C::Market_Book, 1}}},
        OrderCase{
            "TheLatestFreedPlaceIsReusedFirst",
            {{'+', C::Market_Chips},
             {'+', C::Market_Book},
             {'+', C::Market_Juice},
             {'-', C::Market_Chips},
             {'-', C::Market_Juice},
             {'+', C::Giftshop_Doll},
             {'+', C::Giftshop_Bicycle},
             {'+', C::Giftshop_Scooter}},
            {{C::Giftshop_Bicycle, 1}, {C::Market_Book, 1}, {C::Giftshop_Doll, 1}, {C::Giftshop_Scooter, 1}}},
        OrderCase{
            "ARemovedCategoryComingBackTakesTheFreedPlace",
            {{'+', C::Market_Chips}, {'+', C::Market_Book}, {'-', C::Market_Chips}, {'+', C::Market_Chips}},
            {{C::Market_Chips, 1}, {C::Market_Book, 1}}},
        OrderCase{"EmptyingForgetsEveryPlace",
                  {{'+', C::Market_Chips},
                   {'+', C::Market_Book},
                   {'-', C::Market_Chips},
                   {'c', C::None},
                   {'+', C::Giftshop_Doll},
                   {'+', C::Market_Juice}},
                  {{C::Giftshop_Doll, 1}, {C::Market_Juice, 1}}},
        OrderCase{
            "RemovingWhatIsAbsentChangesNothing",
            {{'-', C::Market_Chips}, {'+', C::Market_Book}, {'-', C::Market_Chips}, {'+', C::Market_Juice}},
            {{C::Market_Book, 1}, {C::Market_Juice, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Inventory, KeepsQuestItemsApartAndListsThemAfterTheOthers) {
  Inventory inventory;
  inventory.AddItem(C::Market_Book, true);
  inventory.AddItem(C::Market_Chips, false);
  inventory.AddItem(C::Market_Book, false);
  inventory.AddItem(C::Market_Book, true);
  // Book was added first as a quest item but comes last, and it is listed twice, once per
  // dictionary: 1 ordinary and 2 quest.
  EXPECT_EQ(inventory.GetItemsList(),
            (ItemsList{{C::Market_Chips, 1}, {C::Market_Book, 1}, {C::Market_Book, 2}}));
  EXPECT_TRUE(inventory.ItemsHolderList().Empty());

  // The quest flag picks the dictionary: the quest count falls from 2 to 1 and the ordinary Book
  // stays at 1.
  inventory.RemoveItem(C::Market_Book, true);
  inventory.RemoveItem(C::Market_Chips, true);  // not a quest item: nothing happens
  EXPECT_EQ(inventory.GetItemsList(),
            (ItemsList{{C::Market_Chips, 1}, {C::Market_Book, 1}, {C::Market_Book, 1}}));

  inventory.ResetQuestItems();
  EXPECT_EQ(inventory.GetItemsList(), (ItemsList{{C::Market_Chips, 1}, {C::Market_Book, 1}}));
}

TEST(Inventory, ClearDataEmptiesAllThreeDictionaries) {
  Inventory inventory;
  inventory.AddItem(C::Market_Chips, false);
  inventory.AddItem(C::Market_Book, true);
  // Naming the base class bypasses Inventory's own AddItem and fills the base dictionary, which
  // that AddItem leaves empty.
  inventory.ItemHolder::AddItem(C::Market_Juice, false);
  inventory.ClearData();
  EXPECT_TRUE(inventory.GetItemsList().empty());
  EXPECT_TRUE(inventory.ItemsHolderList().Empty());
  inventory.AddItem(C::Giftshop_Doll, false);
  EXPECT_EQ(inventory.GetItemsList(), (ItemsList{{C::Giftshop_Doll, 1}}));
}

TEST(Inventory, GetItemsListIsACopy) {
  Inventory inventory;
  inventory.AddItem(C::Market_Chips, false);
  ItemsList list = inventory.GetItemsList();
  inventory.AddItem(C::Market_Chips, false);
  EXPECT_EQ(list, (ItemsList{{C::Market_Chips, 1}}));
}

// The stored form: what an "m_keys"/"m_values" pair reads to, starting from a dictionary that
// holds (Market_Juice, 4).
struct StoredCase {
  const char* name;
  const char* json;
  ItemsList expected;
  bool warns;
};

class StoredDictionary : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredDictionary, ReadsByTheRules) {
  test::LogCapture log;
  ItemsDictionary dictionary;
  // With this entry in place, a read that keeps the old content differs from one that empties it.
  dictionary.Set(C::Market_Juice, 4);
  JsonReadContext context("PlayerData", JsonReadContext::Mode::Lenient);
  ItemsDictionaryCodec{}.Read(ParsedJson::parse(GetParam().json), dictionary, context);
  EXPECT_EQ(dictionary.Entries(), GetParam().expected);
  EXPECT_EQ(log.Count(LogLevel::Warning) > 0, GetParam().warns);
}

// Trouble with the arrays as a whole, such as different lengths or a wrong type, keeps the old
// content, with a warning unless both are absent. Two usable arrays replace it, and bad pairs drop
// out one at a time: of the keys 99, -1, 8 and "2" just 8 stays. When no pair is usable the result
// is empty, as in the last case, where 2147483648 is one above the largest 32-bit signed value.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredDictionary,
    ::testing::Values(StoredCase{"PairsInArrayOrder",
                                 R"({"m_keys":[8,2],"m_values":[1,3]})",
                                 {{C::Market_Book, 1}, {C::Market_Chips, 3}},
                                 false},
                      StoredCase{"ARepeatedCategoryEndsWithTheLaterCount",
                                 R"({"m_keys":[2,2],"m_values":[1,3]})",
                                 {{C::Market_Chips, 3}},
                                 false},
                      StoredCase{"EmptyArraysEmptyIt", R"({"m_keys":[],"m_values":[]})", {}, false},
                      StoredCase{"LengthsThatDifferKeepIt",
                                 R"({"m_keys":[1,2,3],"m_values":[1,3]})",
                                 {{C::Market_Juice, 4}},
                                 true},
                      StoredCase{"AMissingArrayKeepsIt", R"({"m_keys":[1]})", {{C::Market_Juice, 4}}, true},
                      StoredCase{"NoArraysKeepItQuietly", R"({"other":1})", {{C::Market_Juice, 4}}, false},
                      StoredCase{"NotAnObjectKeepsIt", R"([1,2])", {{C::Market_Juice, 4}}, true},
                      StoredCase{"ArraysOfTheWrongTypeKeepIt",
                                 R"({"m_keys":"8","m_values":[1]})",
                                 {{C::Market_Juice, 4}},
                                 true},
                      StoredCase{"UnknownCategoriesAreLeftOut",
                                 R"({"m_keys":[99,-1,8,"2"],"m_values":[1,1,2,1]})",
                                 {{C::Market_Book, 2}},
                                 true},
                      StoredCase{"CountsBelowOneOrTooLargeAreLeftOut",
                                 R"({"m_keys":[1,2,3,8],"m_values":[0,-4,2147483648,1.5]})",
                                 {},
                                 true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoredDictionary, WritesPairsInOrder) {
  Inventory inventory;
  inventory.AddItem(C::Market_Chips, false);
  inventory.AddItem(C::Giftshop_Doll, false);
  inventory.AddItem(C::Giftshop_Doll, false);
  inventory.AddItem(C::Market_Book, true);
  // The text is compared exactly, so key names, their order and the empty dictionary count.
  // Categories are stored as numbers, here 2, 17 and 8, so renumbering them would change what
  // existing saves mean.
  EXPECT_EQ(Inventory::Schema().Write(inventory).dump(),
            R"({"itemsHolderList":{"m_keys":[],"m_values":[]},)"
            R"("InventoryItems":{"m_keys":[2,17],"m_values":[1,2]},)"
            R"("QuestItems":{"m_keys":[8],"m_values":[1]}})");
}

}  // namespace
}  // namespace kt
