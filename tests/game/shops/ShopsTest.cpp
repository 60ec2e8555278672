/*
 * Plays the market, family house and orphans' shelter panels through taps and drags, and checks
 * what comes of it in the record, the journal and the cards on screen. A test hands Build a record
 * in save-file form, opens a building's panel, acts on objects found by their path, then reads
 * back coins, counts and texts. Tests that try several cases call Build again for each, so a case
 * begins from the fields written in its own record text. The last test needs no panel: it loads
 * one object straight from JSON and reads the warnings in the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragDropList.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/economy/TransactionManager.h"
#include "game/shops/SellingItems.h"
#include "tests/game/shops/ShopsFixture.h"

namespace kt::test {
namespace {

using C = ItemCategory;

class Shops : public ShopsFixture {
 protected:
  // The row is part of the path, so a card asked for under the wrong shelf is not found even when
  // the market sells it.
  static std::string Card(const std::string& row, const std::string& name) {
    return std::string(kMarket) + "/Goods/" + row + "/" + name;
  }
  // Tells a card the coins cannot pay for by its NoMoney child; the Locked child is separate and
  // is checked on its own.
  bool Covered(const std::string& row, const std::string& name) const {
    return Shown(Card(row, name) + "/NoMoney");
  }
};

TEST_F(Shops, TheMarketShowsItsGoodsFoodOnOneShelfAndTheCoversFollowTheCoins) {
  // Fifteen coins sit right on the boundary: the book costs 15, the building blocks 20 and the
  // chips 5.
  Build(R"({"currentCoins":15,"isArabic":false})");
  Open(BuildingType::Market);
  EXPECT_EQ(Cards(std::string(kMarket) + "/Goods/EdibleRow"),
            (std::vector<std::string>{"Market_Sandwich", "Market_Chocolate", "Market_Chips",
                                      "Market_IceCream", "Market_CottonCandy", "Market_Juice"}));
  EXPECT_EQ(Cards(std::string(kMarket) + "/Goods/GoodsRow"),
            (std::vector<std::string>{"Market_ColoringBook", "Market_TicTacToeGameBoard", "Market_Book",
                                      "Market_Balloons", "Market_BuildingBlocks"}));
  EXPECT_EQ(Text(Card("GoodsRow", "Market_Book") + "/Name"), "Story Book");
  // On a market card Count holds the price, while on an inventory card the same child holds how
  // many are owned.
  EXPECT_EQ(Text(Card("GoodsRow", "Market_Book") + "/Count"), "15");
  // A price equal to the coins is uncovered; one above them is covered.
  EXPECT_FALSE(Covered("GoodsRow", "Market_Book"));
  EXPECT_TRUE(Covered("GoodsRow", "Market_BuildingBlocks"));
  EXPECT_FALSE(Covered("EdibleRow", "Market_Chips"));

  // The book takes all 15 coins, which leaves 0 and makes even the cheapest card too dear.
  Tap(Card("GoodsRow", "Market_Book"));
  EXPECT_EQ(record_.CurrentCoins(), 0);
  EXPECT_EQ(Held(C::Market_Book), 1);
  EXPECT_EQ(English().back(), "You Bought An Story Book with 15LE.");
  // The record is set to English, yet the Arabic journal gets its line too: a purchase is written
  // in both languages.
  EXPECT_EQ(Arabic().back(), "لقد اشتريت كتاب قصص مقابل 15 جنية");
  // Every card whose price is now above the coins is covered.
  for (const char* name : {"Market_Chips", "Market_Chocolate", "Market_Juice"})
    EXPECT_TRUE(Covered("EdibleRow", name));
  // The card just bought is covered as well, since its price of 15 is now above 0 coins.
  EXPECT_TRUE(Covered("GoodsRow", "Market_Book"));
}

// The two shelves and the notice line under them fill the market's panel: no empty band is left
// under the lower shelf, and each row of cards stands on its own shelf.
TEST_F(Shops, TheMarketsShelvesAndNoticeFillItsPanel) {
  Build(R"({"currentCoins":15,"isArabic":false})");
  Open(BuildingType::Market);
  // A part that is not found gives a default Rect, so the lookup itself does not go through a null
  // pointer.
  const auto box = [this](const char* part) {
    const GameObject* object = Find(std::string(kMarket) + "/Goods/" + part);
    return object ? object->Transform().WorldBounds() : Rect{};
  };
  const Rect panel = Find(kMarket)->Transform().WorldBounds();
  const Rect upper = box("EdibleShelf"), lower = box("GoodsShelf"), notice = box("Notice");
  // Edges that touch count as inside, so a row may be exactly as large as its shelf.
  const auto inside = [](const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
           inner.Bottom() <= outer.Bottom();
  };
  EXPECT_TRUE(inside(box("EdibleRow"), upper));
  EXPECT_TRUE(inside(box("GoodsRow"), lower));
  EXPECT_LE(box("EdibleRow").Bottom(), lower.y) << "the upper cards clear of the lower shelf";
  // Y grows downwards here, so a bottom that is less than or equal to the next top means the two
  // do not overlap.
  EXPECT_LE(lower.Bottom(), notice.y);
  EXPECT_TRUE(inside(notice, panel));
  // With the notice already known to be inside the panel, the gap below it must be at least 0 and
  // less than 24.
  EXPECT_LT(panel.Bottom() - notice.Bottom(), 24) << "an empty band under the shelves";
}

TEST_F(Shops, ATapWithTooFewCoinsChangesNothingAndSaysWhyInTheRecordsLanguage) {
  struct Case {
    bool arabic;
    const char* notice;
  };
  // Both cases have 12 coins against a price of 20, hence the 8 missing coins in each text.
  for (const Case& c : {Case{false, "You need 8 more coins for Building Blocks."},
                        Case{true, "ينقصك 8 جنيه لتشتري مكعبات البناء."}}) {
    SCOPED_TRACE(c.arabic ? "Arabic" : "English");
    Build(std::string(R"({"currentCoins":12,"isArabic":)") + (c.arabic ? "true" : "false") + "}");
    Open(BuildingType::Market);
    // The front of a row is where the child starts reading.
    const float first = Find(Card("EdibleRow", "Market_Sandwich"))->Transform().WorldPosition().x;
    const float last = Find(Card("EdibleRow", "Market_Juice"))->Transform().WorldPosition().x;
    // Sandwich is the first card of the row and Juice the last. In Arabic the first must stand
    // further right, in English further left, so one comparison serves both cases.
    EXPECT_EQ(first > last, c.arabic);
    // Counted before the tap, because a refused purchase must add no line to the journal.
    const size_t lines = English().size();
    Tap(Card("GoodsRow", "Market_BuildingBlocks"));
    EXPECT_EQ(record_.CurrentCoins(), 12);
    EXPECT_EQ(Held(C::Market_BuildingBlocks), 0);
    EXPECT_EQ(English().size(), lines);
    EXPECT_FALSE(Shown("AcquireItem/Main"));
    // The notice has to be showing before its text means anything, so the case stops here if it is
    // not.
    ASSERT_TRUE(Shown(std::string(kMarket) + "/Goods/Notice"));
    EXPECT_EQ(Text(std::string(kMarket) + "/Goods/Notice"), c.notice);
    // The line goes after a while, and a new opening starts without it.
    Frames(60 * 4);
    EXPECT_FALSE(Shown(std::string(kMarket) + "/Goods/Notice"));
  }
}

TEST_F(Shops, ALockedCardKeepsItsCoverWhenTheCoinsChange) {
  // Twenty coins are exactly the price of the building blocks, so they start without a NoMoney
  // cover and any later purchase puts them out of reach.
  Build(R"({"currentCoins":20})");
  Open(BuildingType::Market);
  GameObject* blocks = Find(Card("GoodsRow", "Market_BuildingBlocks"));
  ASSERT_NE(blocks, nullptr);
  // The lock is switched on by hand after the panel has opened, so the purchase below is the first
  // change of coins it meets.
  blocks->Find("Locked")->SetActive(true);
  Tap(Card("EdibleRow", "Market_Chips"));
  EXPECT_EQ(record_.CurrentCoins(), 15);
  // With 15 coins left against a price of 20 an unlocked card would be covered; a locked one shows
  // its lock and no second cover on top.
  EXPECT_FALSE(Covered("GoodsRow", "Market_BuildingBlocks"));
  EXPECT_TRUE(Shown(Card("GoodsRow", "Market_BuildingBlocks") + "/Locked"));
}

TEST_F(Shops, TheAcquiredItemScreenShowsWhatArrivedAndFoodWithItsEatingPart) {
  struct Case {
    const char* card;
    const char* picture;
    bool eat;
  };
  for (const Case& c : {Case{"GoodsRow/Market_Balloons", "items/balloons", false},
                        Case{"EdibleRow/Market_Chips", "items/chips", true}}) {
    SCOPED_TRACE(c.card);
    // Forty coins pay for either item, so the two cases differ only in whether the item is food.
    Build(R"({"currentCoins":40})");
    Open(BuildingType::Market);
    Tap(std::string(kMarket) + "/Goods/" + c.card);
    // The screen does not have to be up at once after the tap; 70 frames give it time to appear.
    Frames(70);
    ASSERT_TRUE(Shown("AcquireItem/Main"));
    EXPECT_EQ(Find("AcquireItem/Main/Item")->GetComponent<Image>()->picture, c.picture);
    // The eating part must be there for the chips and absent for the balloons.
    EXPECT_EQ(Shown("AcquireItem/Main/Eat"), c.eat);
    Tap("AcquireItem/Main/Continue");
    EXPECT_FALSE(Shown("AcquireItem/Main"));
  }
}

TEST_F(Shops, TheInventoryShowsOneCardACategoryWithItsCountQuestItemsLast) {
  // Keys are item category numbers and each value is the count at the same position: key 8 is the
  // book and key 9 the balloons, so there are three books, one pack of balloons and one quest
  // book.
  Build(
      R"({"playerInventory":{"InventoryItems":{"m_keys":[8,9],"m_values":[3,1]},"QuestItems":{"m_keys":[8],"m_values":[1]}}})");
  Open(BuildingType::Family_House);
  // The book is held both as an ordinary and as a quest item. It gets two cards, told apart by the
  // Quest_ prefix, and the quest card comes after all the ordinary ones.
  EXPECT_EQ(Cards(std::string(kInventory) + "/List"),
            (std::vector<std::string>{"Market_Book", "Market_Balloons", "Quest_Market_Book"}));
  EXPECT_EQ(Text(std::string(kInventory) + "/List/Market_Book/Count"), "3");
  // What is owned is never covered for want of coins.
  EXPECT_EQ(record_.CurrentCoins(), 0);
  EXPECT_FALSE(Shown(std::string(kInventory) + "/List/Market_Book/NoMoney"));
  EXPECT_FALSE(Shown(std::string(kInventory) + "/Empty"));
  // The house's own list is a different one from the inventory: nothing has been given to the
  // gallery yet, so its empty message shows.
  EXPECT_TRUE(Shown(std::string(kHouse) + "/Items/Empty"));
}

TEST_F(Shops, ADropMovesOneItemOnlyOntoTheGalleryOrTheDonationsAndBothListsFollow) {
  struct Case {
    const char* name;
    BuildingType panel;
    const char* card;
    const char* target;
    std::int32_t booksLeft;
    std::int32_t questBooksLeft;
    std::int32_t gallery;
    std::int32_t donated;
  };
  const std::string house = std::string(kHouse) + "/Items/List";
  const std::string shelter = std::string(kShelter) + "/Items/List";
  const std::string strip = std::string(kInventory) + "/List/";
  // Each case starts with three books and one quest book, and the four expected numbers add up to
  // 4 in every row: a drop moves a book or leaves it, but never makes or loses one.
  const std::vector<Case> cases = {
      {"onto the gallery", BuildingType::Family_House, "Market_Book", kHouse, 2, 1, 1, 0},
      {"onto the donations", BuildingType::Orphans_Shelter, "Market_Book", kShelter, 2, 1, 0, 1},
      {"a quest item", BuildingType::Family_House, "Quest_Market_Book", kHouse, 3, 0, 1, 0},
      {"beside the frame, not the list", BuildingType::Family_House, "Market_Book",
       "Panels/Screens/FamilyHousePanel/Frame/TitleEng", 3, 1, 0, 0},
      {"back onto the inventory", BuildingType::Orphans_Shelter, "Market_Book",
       "Panels/Inventory/List/Market_Balloons", 3, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The record text below names only the inventory, so what an earlier case put in the gallery
    // or the donations is cleared here; otherwise it could be counted again.
    record_.PlayerGalleryItems().ClearData();
    record_.PlayerDonatedItems().ClearData();
    Build(
        R"({"playerInventory":{"InventoryItems":{"m_keys":[8,9],"m_values":[3,1]},"QuestItems":{"m_keys":[8],"m_values":[1]}}})");
    Open(c.panel);
    // A target given as a panel stands for the item list inside that panel. Any other target is
    // already a full path and is used as it is.
    const std::string target = std::string(c.target) == kHouse     ? house
                               : std::string(c.target) == kShelter ? shelter
                                                                   : c.target;
    Drag(strip + c.card, target);
    EXPECT_EQ(Held(C::Market_Book), c.booksLeft);
    // Quest items are counted apart from ordinary ones: dragging the quest card lowers this number
    // and leaves the three ordinary books alone.
    EXPECT_EQ(record_.PlayerInventory().GetQuestItems().Count(C::Market_Book), c.questBooksLeft);
    EXPECT_EQ(record_.PlayerGalleryItems().ItemsHolderList().Count(C::Market_Book), c.gallery);
    EXPECT_EQ(record_.PlayerDonatedItems().ItemsHolderList().Count(C::Market_Book), c.donated);
    // Both lists show the new counts at once, and the dragged copy is gone.
    EXPECT_EQ(Text(strip + "Market_Book/Count"), std::to_string(c.booksLeft));
    const std::string receiving = c.panel == BuildingType::Family_House ? house : shelter;
    // No case moves more than one item, so the sum is 1 after a drop that was taken and 0 after
    // one that was refused.
    const bool moved = c.gallery + c.donated > 0;
    // A quest book arrives as a plain Market_Book card, so the receiving list looks the same
    // whichever card was dragged.
    EXPECT_EQ(Cards(receiving), moved ? std::vector<std::string>{"Market_Book"} : std::vector<std::string>{});
    // The copy that follows the finger is named after its card with Dragged added, so both
    // possible names are looked for.
    EXPECT_EQ(Find("Market_BookDragged"), nullptr);
    EXPECT_EQ(Find("Quest_Market_BookDragged"), nullptr);
  }
}

TEST_F(Shops, BesideTheMarketTheInventoryCannotBeDragged) {
  Build(
      R"({"playerInventory":{"InventoryItems":{"m_keys":[8],"m_values":[1]},"QuestItems":{"m_keys":[],"m_values":[]}}})");
  Open(BuildingType::Family_House);
  // The pointer is kept across closing the house and opening the market, so both checks of
  // dragEnabled look at the same list.
  auto* list = Find(std::string(kInventory) + "/List")->GetComponent<DragDropList>();
  EXPECT_TRUE(list->dragEnabled);
  Close();
  // The market does not need the inventory, but opened beside it the inventory stays still.
  Open(BuildingType::Market);
  // Opening the market does not bring the inventory with it, so it is opened by a call of its own.
  panels_->OpenInventory();
  Frames(30);
  EXPECT_FALSE(list->dragEnabled);
  // The target is the list that takes books in the drop test above; here the count stays 1 and the
  // gallery stays empty.
  Drag(std::string(kInventory) + "/List/Market_Book", std::string(kHouse) + "/Items/List");
  EXPECT_EQ(Held(C::Market_Book), 1);
  EXPECT_TRUE(record_.PlayerGalleryItems().ItemsHolderList().Empty());
}

// A goods list keeps the names it knows, in order; each other name is reported with the file and
// the object it is written in.
TEST_F(Shops, AGoodsNameThatIsNoItemIsLeftOutWithItsFileAndObject) {
  // An empty record is enough, since only the scene and the loader that Build sets up are used.
  Build("{}");
  const auto node = LayoutLoader::Json::parse(
      R"({"name": "Stall", "sellingItems": {"SellingItemsList": "Market_Book Market_Bok Market_Chips Toys"}})");
  // Cleared after Build, so the warnings found below come from loading this one object.
  log_.Clear();
  // The last argument is the file name that the warning must repeat.
  GameObject* stall = loader_.Load(node, scene_->Root(), "stall_goods.json");
  ASSERT_NE(stall, nullptr);
  EXPECT_EQ(stall->GetComponent<SellingItems>()->SellingItemsList(),
            (std::vector<C>{C::Market_Book, C::Market_Chips}));
  // One name is a near miss for Market_Book and the other is nothing like an item; both must be
  // reported by their exact spelling.
  for (const char* name : {"Market_Bok", "Toys"}) {
    EXPECT_TRUE(log_.Has(LogLevel::Warning, std::string("\"") + name + "\" is no item category")) << name;
  }
  EXPECT_TRUE(log_.Has(LogLevel::Warning, "stall_goods.json, object Stall"));
}

}  // namespace
}  // namespace kt::test
