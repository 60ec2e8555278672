/*
 * Moves pieces between the kid room's inventory and shelf by drags and checks that screen, player
 * record and save file agree. Enter builds the record from JSON text and opens the room, so it
 * comes before any drag or lookup. Cards and counts are read from the tree, Held and record_ show
 * the record in memory, and SavedShelf reads the file on disk. Lists are compared in shown order,
 * so a change in sorting fails these tests too.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/scene/GameObject.h"
#include "game/minigames/UIDragAndDropElementRoom.h"
#include "tests/game/shops/ShopsFixture.h"

namespace kt::test {
namespace {

using C = ItemCategory;

// An empty list in the save's form of two parallel arrays.
constexpr const char* kNone = R"({"m_keys":[],"m_values":[]})";
constexpr const char* kRoom = "Panels/Screens/KidRoomPanel";

std::string Path(const std::string& part) {
  return std::string(kRoom) + "/Room/" + part;
}

// The shipped kid room over a record whose inventory and shelf each test chooses, played by drags.
class KidRoom : public ShopsFixture {
 protected:
  // Each list as the save file holds it: {"m_keys":[categories],"m_values":[counts]}.
  void Enter(const std::string& inventory, const std::string& shelf, const std::string& quest = kNone) {
    // The arguments are pasted in as raw JSON, so each must be a complete object with as many
    // values as keys.
    Build(R"({"isArabic":false,"playerInventory":{"InventoryItems":)" + inventory + R"(,"QuestItems":)" +
          quest + R"(},"playerShelf":{"InventoryItems":)" + shelf + "}}");
    Open(BuildingType::KidRoom);
  }
  std::vector<std::string> Inventory() const { return Cards(Path("Inventory/List")); }
  std::vector<std::string> Shelf() const { return Cards(Path("Shelf")); }
  // Returns the label's text, so counts are compared as strings such as "2".
  std::string Count(const std::string& list, const std::string& card) const {
    return Text(Path(list) + "/" + card + "/Count");
  }
  // The shelf as the save file holds it, category to count.
  std::map<int, int> SavedShelf() const {
    // Keys and values are paired by index: keys [9,8] with values [2,1] become {9:2, 8:1}. The map
    // sorts by category, so the order in the file does not matter, and a file that does not exist
    // gives an empty map.
    std::map<int, int> shelf;
    const auto text = FileSystem::ReadAll(SavePath());
    if (!text) return shelf;
    const auto saved = nlohmann::json::parse(*text, nullptr, false);
    const auto& list = saved["playerShelf"]["InventoryItems"];
    for (size_t i = 0; i < list["m_keys"].size(); ++i) shelf[list["m_keys"][i]] = list["m_values"][i];
    return shelf;
  }
  // One drag moves one piece, not the whole stack on the card.
  void ToShelf(const std::string& card) { Drag(Path("Inventory/List/" + card), Path("Shelf")); }
  void OffShelf(const std::string& card) { Drag(Path("Shelf/" + card), Path("Inventory")); }
};

TEST_F(KidRoom, OnePieceMovesToTheShelfAndBackEachMoveSavedAtOnce) {
  // Category 9 is the balloons, held twice, and 8 the book, held once. The first drag therefore
  // leaves a balloon card on both sides, each with count 1, and only the second one empties the
  // inventory card.
  Enter(R"({"m_keys":[9,8],"m_values":[2,1]})", kNone);
  EXPECT_EQ(Inventory(), (std::vector<std::string>{"Market_Balloons", "Market_Book"}));
  EXPECT_TRUE(Shelf().empty());

  ToShelf("Market_Balloons");
  EXPECT_EQ(Inventory(), (std::vector<std::string>{"Market_Balloons", "Market_Book"}));
  EXPECT_EQ(Count("Inventory/List", "Market_Balloons"), "1");
  EXPECT_EQ(Shelf(), (std::vector<std::string>{"Market_Balloons"}));
  EXPECT_EQ(Count("Shelf", "Market_Balloons"), "1");
  // Written before the room closes: a crash now loses nothing.
  EXPECT_EQ(SavedShelf(), (std::map<int, int>{{9, 1}}));

  ToShelf("Market_Balloons");
  ToShelf("Market_Book");
  EXPECT_TRUE(Inventory().empty());
  EXPECT_EQ(Count("Shelf", "Market_Balloons"), "2");
  EXPECT_EQ(SavedShelf(), (std::map<int, int>{{9, 2}, {8, 1}}));

  // The last piece of a kind taken off removes its shelf button.
  OffShelf("Market_Book");
  EXPECT_EQ(Shelf(), (std::vector<std::string>{"Market_Balloons"}));
  EXPECT_EQ(Inventory(), (std::vector<std::string>{"Market_Book"}));
  // The piece is back in the record as well, not only on the screen.
  EXPECT_EQ(Held(C::Market_Book), 1);
  EXPECT_EQ(SavedShelf(), (std::map<int, int>{{9, 2}}));

  // Dropped where it came from: nothing moves.
  Drag(Path("Shelf/Market_Balloons"), Path("Shelf"));
  Drag(Path("Inventory/List/Market_Book"), Path("Inventory"));
  // Gives the dropped cards time to settle, so that a late move would still be seen.
  Frames(40);
  EXPECT_EQ(Shelf(), (std::vector<std::string>{"Market_Balloons"}));
  EXPECT_EQ(Inventory(), (std::vector<std::string>{"Market_Book"}));
  EXPECT_EQ(SavedShelf(), (std::map<int, int>{{9, 2}}));
}

// The shelf holds one piece in each of five kinds. The doll would be a sixth kind while the book,
// category 8, is already there; both must be refused, so a matching kind is no way round the
// limit.
TEST_F(KidRoom, AFullShelfRefusesEveryDropEvenOfAKindItHolds) {
  const std::string five = R"({"m_keys":[6,7,8,9,10],"m_values":[1,1,1,1,1]})";
  for (const char* card : {"Giftshop_Doll", "Market_Book"}) {
    SCOPED_TRACE(card);
    Enter(R"({"m_keys":[17,8],"m_values":[1,1]})", five);
    ASSERT_EQ(Shelf().size(), 5u);
    ToShelf(card);
    Frames(40);
    EXPECT_EQ(Shelf().size(), 5u);
    EXPECT_EQ(Inventory(), (std::vector<std::string>{"Giftshop_Doll", "Market_Book"}));
    EXPECT_EQ(Held(C::Giftshop_Doll), 1);
    EXPECT_EQ(Held(C::Market_Book), 1);
    // Checks the record too, since a refused piece could be missing on screen and still be
    // counted.
    EXPECT_EQ(record_.PlayerShelf().GetItemsList().size(), 5u);
  }
}

// The quest doll has the same category, 17, as an ordinary doll but is kept in its own list, and
// its card carries a "Quest_" prefix. It comes after the ordinary items and cannot be dragged, so
// the attempt must leave its count at 1.
TEST_F(KidRoom, QuestItemsAreShownButStayInTheInventory) {
  Enter(R"({"m_keys":[8],"m_values":[1]})", kNone, R"({"m_keys":[17],"m_values":[1]})");
  EXPECT_EQ(Inventory(), (std::vector<std::string>{"Market_Book", "Quest_Giftshop_Doll"}));
  const GameObject* quest = Find(Path("Inventory/List/Quest_Giftshop_Doll"));
  ASSERT_NE(quest, nullptr);
  EXPECT_FALSE(quest->GetComponent<UIDragAndDropElementRoom>()->IsDraggable());
  ToShelf("Quest_Giftshop_Doll");
  Frames(40);
  EXPECT_TRUE(Shelf().empty());
  EXPECT_EQ(record_.PlayerInventory().GetQuestItems().Count(C::Giftshop_Doll), 1);
}

// The record is changed behind the closed room, so the lists must be rebuilt on opening and not
// kept from the last visit.
TEST_F(KidRoom, AReopenedRoomShowsTheRecordAsItIsNow) {
  Enter(R"({"m_keys":[8,9,10],"m_values":[1,1,1]})", R"({"m_keys":[6],"m_values":[2]})");
  EXPECT_EQ(Inventory().size(), 3u);
  Close();
  // Used elsewhere while the room was shut.
  record_.PlayerInventory().RemoveItem(C::Market_Balloons, false);
  record_.PlayerInventory().RemoveItem(C::Market_BuildingBlocks, false);
  // The book is added without being taken from the inventory, so it is expected in both lists.
  record_.PlayerShelf().AddItem(C::Market_Book, false);
  Open(BuildingType::KidRoom);
  EXPECT_EQ(Inventory(), (std::vector<std::string>{"Market_Book"}));
  EXPECT_EQ(Shelf(), (std::vector<std::string>{"Market_ColoringBook", "Market_Book"}));
  EXPECT_EQ(Count("Shelf", "Market_ColoringBook"), "2");
}

}  // namespace
}  // namespace kt::test
