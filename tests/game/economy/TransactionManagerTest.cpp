/*
 * Runs a TransactionManager over a real record, star counter and journal, and checks what
 * purchases, gifts, gallery moves and donations do to them. A test hands Build a save text, which
 * goes through the record to disk, and a fresh scene starts over it. The test then calls the
 * manager and compares coins, items, journal lines and the words gathered in heard_. The record,
 * the journal and heard_ outlive a Build, so tests clear or measure them where the save text is
 * not enough. Events are compared in order, not only by presence.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/ItemList.h"
#include "game/core/PlayerData.h"
#include "game/economy/PurchaseGameLauncher.h"
#include "game/economy/TransactionManager.h"
#include "game/journal/ActivityData.h"
#include "game/journal/ActivityLog.h"
#include "game/journal/StarAmountText.h"
#include "game/progress/StarsManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace kt::test {
namespace {

using C = ItemCategory;
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The asset, English and Arabic names all differ, so a journal line shows which of them it was
// built from: "Chips" also gives "Chips asset". An empty game means the item has none.
Item MakeItem(C category, std::string name, std::int32_t cost, bool consumable, std::string game,
              ActionStars stars) {
  Item item;
  item.assetName = name + " asset";
  item.itemName = name;
  item.itemArabicName = "اسم " + name;
  item.itemCost = cost;
  item.itemCategory = category;
  item.isConsumable = consumable;
  // Has to be read before game is moved from on the next line, after which the string's content is
  // unspecified.
  item.hasMinigame = !game.empty();
  item.miniGame = std::move(game);
  item.actionStars = stars;
  return item;
}

// A launcher that only notes what it was asked to play.
class FakeLauncher : public Component, public PurchaseGameLauncher {
 public:
  bool LaunchMiniGame(const std::string& miniGame, ItemCategory category) override {
    // Noted before the answer is given, so a refused game counts as a launch too; the Ice Cream
    // case relies on that.
    launches.push_back({miniGame, category});
    return miniGame != kUnplayable;
  }
  static constexpr const char* kUnplayable = "Unplayable";
  struct Launch {
    std::string game;
    ItemCategory category;
  };
  std::vector<Launch> launches;
};

// Everything a transaction touches, in a scene of its own: the game manager over a record saved in
// a folder of the test's own, the stars, the journal, and the manager with or without a launcher.
// Every event the manager raises is written down as a word in the order heard.
class TransactionTest : public ::testing::Test {
 protected:
  TransactionTest() : platform_(PlatformOverrides{.dataFolder = folder_.Path(), .language = "en"}) {
    // Comes before the two activations, so that neither runs without a current platform.
    Platform::SetCurrent(&platform_);
    record_.Activate();
    journal_.Activate();
  }
  ~TransactionTest() override {
    // The scene ends while the platform is still current, because the journal saves what is left
    // unsaved when its scene ends.
    scene_.reset();
    Platform::SetCurrent(nullptr);
  }

  // Replaces the scene with a new one over saveText and listens to the new manager. It leaves
  // heard_ and the journal as earlier builds left them, and sets launcher_ only when withLauncher
  // is true, which matters to a test that builds more than once.
  void Build(const std::string& saveText, bool withLauncher = true) {
    // The handles belong to the old manager's events, so they go while that manager still exists.
    subscriptions_.clear();
    scene_.reset();
    ASSERT_TRUE(record_.ReadSaveText(saveText, "test"));
    // The game manager loads the record from its file when it is created.
    ASSERT_TRUE(record_.SaveData());
    scene_ = std::make_unique<Scene>();
    GameObject& root = scene_->Root();
    root.AddChild("GameManager").AddComponent<GameManager>(record_, items_);
    stars_ = &root.AddChild("Stars").AddComponent<StarsManager>();
    root.AddChild("Journal").AddComponent<ActivityLog>(journal_, record_);
    GameObject& owner = root.AddChild("Transactions");
    // The manager is handed no launcher; the fake sits on the same object and is added first, so
    // it is in place when the manager is created and started.
    if (withLauncher) launcher_ = &owner.AddComponent<FakeLauncher>();
    manager_ = &owner.AddComponent<TransactionManager>();
    scene_->Start();
    scene_->Step(Scene::kFixedStep);
    // Listening begins after the start and the first step, so nothing raised while the scene comes
    // up lands in heard_. This word also notes the coins at that moment: "got Chips at 5" from a
    // start of 5 coins shows the event comes before the price is taken.
    subscriptions_.push_back(manager_->OnPlayerGotItem.Subscribe([this](const Item& item) {
      heard_.push_back("got " + item.itemName + " at " + std::to_string(record_.CurrentCoins()));
    }));
    subscriptions_.push_back(manager_->OnPlayerGotConsumbleItem.Subscribe(
        [this](const Item& item) { heard_.push_back("eat " + item.itemName); }));
    // The numbers are the enums' own values, as in "bought 14 2" for Market_Chips, so renumbering
    // either enum breaks the words the cases expect.
    subscriptions_.push_back(manager_->OnItemBoughtEvent.Subscribe([this](StoryEventType type, C category) {
      heard_.push_back("bought " + std::to_string(static_cast<int>(type)) + " " +
                       std::to_string(static_cast<int>(category)));
    }));
    subscriptions_.push_back(manager_->OnItemDonatedEvent.Subscribe([this](StoryEventType type, C category) {
      heard_.push_back("donated " + std::to_string(static_cast<int>(type)) + " " +
                       std::to_string(static_cast<int>(category)));
    }));
    subscriptions_.push_back(
        manager_->OnItemAddedToGalleryEvent.Subscribe([this](StoryEventType type, C category) {
          heard_.push_back("gallery " + std::to_string(static_cast<int>(type)) + " " +
                           std::to_string(static_cast<int>(category)));
        }));
    subscriptions_.push_back(
        manager_->OnItemHoldersChanged.Subscribe([this] { heard_.push_back("holders"); }));
  }

  // Counts ordinary items only; quest items are in a list of their own, read through
  // GetQuestItems.
  std::int32_t Held(C category) const {
    return record_.PlayerInventory().GetInventoryItems().Count(category);
  }
  // Returns a copy, so a list taken before a call stays as it was when the journal grows.
  std::vector<std::string> English() const { return journal_.ActivityListData(); }

  // Declared before platform_, whose constructor takes its path. Members are built in this order
  // and destroyed in reverse, so the folder outlives the rest.
  TempFolder folder_;
  Platform platform_;
  LogCapture log_;
  PlayerData record_;
  ActivityData journal_;
  // One item for each mix the tests need: Chips are eaten and have no game, the Sandwich is eaten
  // and has one, the Book is kept without a game, the Balloons are kept with one, and the Ice
  // Cream has a game the launcher refuses.
  ItemList items_{{
      MakeItem(C::Market_Chips, "Chips", 5, true, "", {0.5f, 0, 0}),
      MakeItem(C::Market_Sandwich, "Sandwich", 10, true, "Sandwitch", {0.5f, 0, 0}),
      MakeItem(C::Market_Book, "Story Book", 15, false, "", {1, 0.5f, 0}),
      MakeItem(C::Market_Balloons, "Balloons", 8, false, "Balloon", {0, 1, 0}),
      MakeItem(C::Market_IceCream, "Ice Cream", 6, true, FakeLauncher::kUnplayable, {0.5f, 0, 0}),
  }};
  std::unique_ptr<Scene> scene_;
  StarsManager* stars_ = nullptr;
  FakeLauncher* launcher_ = nullptr;
  TransactionManager* manager_ = nullptr;
  std::vector<Subscription> subscriptions_;
  std::vector<std::string> heard_;
};

// One row of the buying table. A row counts as bought when coinsAfter differs from coins, which
// works because every price in the catalogue is above zero.
struct BuyCase {
  const char* name;
  C category;
  std::int32_t coins;
  bool withLauncher;
  std::int32_t coinsAfter;
  std::int32_t held;  // of the category, in the inventory afterwards
  std::vector<std::string> heard;
  std::string launched;  // the game asked for, "" for none
};

// For an item with a game the coins choose the path: at a price of 10, 9 coins do nothing, 10 buy
// at once, and 30 start the game and take nothing yet. With no launcher, or one that refuses, the
// item is bought directly, so 10 coins less 6 for the Ice Cream leave 4. An eaten item leaves the
// inventory count at 0 and ends in "eat", a kept one ends in "holders".
TEST_F(TransactionTest, BuyingFollowsTheCoinsThePriceAndTheGame) {
  const std::vector<BuyCase> cases = {
      {"too few coins", C::Market_Chips, 4, true, 4, 0, {}, ""},
      {"too few coins for an item with a game", C::Market_Sandwich, 9, true, 9, 0, {}, ""},
      {"exactly enough, consumable",
       C::Market_Chips,
       5,
       true,
       0,
       0,
       {"got Chips at 5", "bought 14 2", "eat Chips"},
       ""},
      {"exactly enough for an item with a game: bought without it",
       C::Market_Sandwich,
       10,
       true,
       0,
       0,
       {"got Sandwich at 10", "bought 14 0", "eat Sandwich"},
       ""},
      {"more than enough for an item with a game: its game plays",
       C::Market_Sandwich,
       30,
       true,
       30,
       0,
       {},
       "Sandwitch"},
      {"an item with a game and no launcher",
       C::Market_Sandwich,
       30,
       false,
       20,
       0,
       {"got Sandwich at 30", "bought 14 0", "eat Sandwich"},
       ""},
      {"kept item", C::Market_Book, 20, true, 5, 1, {"got Story Book at 20", "bought 14 8", "holders"}, ""},
      {"an item whose game the launcher cannot play: bought without it",
       C::Market_IceCream,
       10,
       true,
       4,
       0,
       {"got Ice Cream at 10", "bought 14 3", "eat Ice Cream"},
       FakeLauncher::kUnplayable},
      {"an item the catalogue lacks", C::Giftshop_Doll, 500, true, 500, 0, {}, ""},
  };
  for (const BuyCase& c : cases) {
    SCOPED_TRACE(c.name);
    heard_.clear();
    // Done before Build, which writes the record to the file the new scene loads; the save text
    // says nothing about the inventory.
    record_.PlayerInventory().ClearData();
    Build(R"({"currentCoins":)" + std::to_string(c.coins) +
              R"(,"marketSpentCoins":0,"joyBar":0,"communityEngagementBar":0})",
          c.withLauncher);
    // Taken after Build, because the journal still carries the lines of earlier cases and anything
    // the start wrote.
    const size_t lines = English().size();
    manager_->BuyItem(c.category);

    EXPECT_EQ(record_.CurrentCoins(), c.coinsAfter);
    EXPECT_EQ(record_.MarketSpentCoins(), c.coins - c.coinsAfter);
    EXPECT_EQ(Held(c.category), c.held);
    EXPECT_EQ(heard_, c.heard);
    // Build gives launcher_ an object of this scene only when a launcher was asked for.
    if (c.withLauncher) {
      ASSERT_EQ(launcher_->launches.size(), c.launched.empty() ? 0u : 1u);
      if (!c.launched.empty()) {
        EXPECT_EQ(launcher_->launches[0].game, c.launched);
        EXPECT_EQ(launcher_->launches[0].category, c.category);
      }
    }
    const bool bought = c.coinsAfter != c.coins;
    // Used only when something was bought, since the catalogue holds no Giftshop_Doll to describe.
    const Item* item = items_.GetItemData(c.category);
    EXPECT_FLOAT_EQ(stars_->JoyStars(), bought ? item->actionStars.joyStar : 0);
    EXPECT_FLOAT_EQ(stars_->CommStars(), bought ? item->actionStars.commEngagementStar : 0);
    // Six strings are three pairs of tag and value: joy star, community star, text. Chips have a
    // community star of 0 and still add all six.
    EXPECT_EQ(English().size(), lines + (bought ? 6u : 0u));
  }
}

// The Book carries stars of 1 and 0.5 and costs 15. Both stars come before the text, and each
// language uses its own name for the item.
TEST_F(TransactionTest, APurchaseWritesItsStarsAndItsLinesInBothLanguages) {
  Build(R"({"currentCoins":20})");
  manager_->BuyItem(C::Market_Book);
  const std::vector<std::string> english = English();
  // Fatal, because end() - 6 below is valid only with six strings or more.
  ASSERT_GE(english.size(), 6u);
  const std::vector<std::string> tail(english.end() - 6, english.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"J", StarAmountText::Format(1), "C", StarAmountText::Format(0.5f),
                                            "A", "You Bought An Story Book with 15LE."}));
  EXPECT_EQ(journal_.ActivityListData_Arabic().back(), "لقد اشتريت اسم Story Book مقابل 15 جنية");
}

// Finishing a game needs strictly more coins than the price: Balloons at 8 go through with 9 and
// leave 1, while a Sandwich at 10 is not sold for exactly 10, though BuyItem would sell it. This
// path also raises no "got" word, leaves the market total at 0 and puts assetName in the journal
// line.
TEST_F(TransactionTest, AWonGameBuysOnlyWhileTheCoinsAreAboveThePrice) {
  struct Case {
    const char* name;
    C category;
    std::int32_t coins;
    std::int32_t coinsAfter;
    std::int32_t held;
    std::vector<std::string> heard;
  };
  const std::vector<Case> cases = {
      {"consumable", C::Market_Sandwich, 30, 20, 0, {"bought 14 0", "eat Sandwich"}},
      {"kept item", C::Market_Balloons, 9, 1, 1, {"bought 14 9", "holders"}},
      {"coins fell to the price while the game ran", C::Market_Sandwich, 10, 10, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    heard_.clear();
    record_.PlayerInventory().ClearData();
    Build(R"({"currentCoins":)" + std::to_string(c.coins) + R"(,"marketSpentCoins":0})");
    manager_->CompleteGamePurchase(c.category);
    EXPECT_EQ(record_.CurrentCoins(), c.coinsAfter);
    EXPECT_EQ(record_.MarketSpentCoins(), 0);
    EXPECT_EQ(Held(c.category), c.held);
    EXPECT_EQ(heard_, c.heard);
    if (c.coinsAfter != c.coins) {
      EXPECT_EQ(English().back(), "You Bought An " + items_.GetItemData(c.category)->assetName + " with " +
                                      std::to_string(c.coins - c.coinsAfter) + "LE.");
    }
  }
}

// A gift skips the payment, the stars and the journal. Its events also run in another order than a
// purchase's: "holders" first and "got" last, with the 3 coins untouched.
TEST_F(TransactionTest, AGiftArrivesInTheInventoryForNothing) {
  Build(R"({"currentCoins":3,"joyBar":0})");
  const size_t lines = English().size();
  manager_->GetItemToPlayer(C::Market_Chips);
  EXPECT_EQ(Held(C::Market_Chips), 1);  // a consumable gift is kept all the same
  EXPECT_EQ(record_.CurrentCoins(), 3);
  EXPECT_FLOAT_EQ(stars_->JoyStars(), 0);
  EXPECT_EQ(English().size(), lines);
  EXPECT_EQ(heard_, (std::vector<std::string>{"holders", "bought 14 2", "got Chips at 3"}));
}

// Two books are held at the start, so a move that works leaves one and a refused one leaves both.
// Asking for Balloons, which are not held, must raise no event and fill neither holder.
TEST_F(TransactionTest, AnItemMovesToTheGalleryOrTheDonationsOnlyWhenTheInventoryHoldsOne) {
  struct Case {
    const char* name;
    bool gallery;
    C category;
    std::vector<std::string> heard;
    std::int32_t booksLeft;
    std::int32_t moved;  // of the category, in the receiving holder
  };
  const std::vector<Case> cases = {
      {"gallery", true, C::Market_Book, {"holders", "gallery 16 8"}, 1, 1},
      {"donations", false, C::Market_Book, {"holders", "donated 15 8"}, 1, 1},
      {"gallery, not held", true, C::Market_Balloons, {}, 2, 0},
      {"donations, not held", false, C::Market_Balloons, {}, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    heard_.clear();
    record_.PlayerInventory().ClearData();
    record_.PlayerGalleryItems().ClearData();
    record_.PlayerDonatedItems().ClearData();
    Build(R"({"currentCoins":0})");
    // Added straight to the record, which raises none of the manager's events; the cases that
    // expect no words depend on that.
    record_.PlayerInventory().AddItem(C::Market_Book, false);
    record_.PlayerInventory().AddItem(C::Market_Book, false);
    if (c.gallery) {
      manager_->AddGalleryItem(c.category);
    } else {
      manager_->AddDonationItem(c.category);
    }
    // The cast gives both arms the common type ItemHolder, so the conditional refers to the holder
    // itself.
    const ItemHolder& target = c.gallery ? static_cast<const ItemHolder&>(record_.PlayerGalleryItems())
                                         : record_.PlayerDonatedItems();
    const ItemHolder& other = c.gallery ? static_cast<const ItemHolder&>(record_.PlayerDonatedItems())
                                        : record_.PlayerGalleryItems();
    EXPECT_EQ(heard_, c.heard);
    EXPECT_EQ(Held(C::Market_Book), c.booksLeft);
    EXPECT_EQ(target.ItemsHolderList().Count(c.category), c.moved);
    EXPECT_TRUE(other.ItemsHolderList().Empty());
  }
}

// One ordinary and one quest book are held, so the two counts show which list gave up its item:
// quest true leaves 1 and 0, quest false leaves 0 and 1.
TEST_F(TransactionTest, AQuestItemMovesFromTheQuestItemsAndEachMoveWritesBothJournalLines) {
  struct Case {
    bool gallery;
    bool quest;
    std::int32_t ordinaryLeft;
    std::int32_t questLeft;
    const char* english;
    const char* arabic;
  };
  const std::vector<Case> cases = {
      {true, true, 1, 0, "You Put Story Book In Your Family House.",
       "لقد وضعت اسم Story Book في بيت العائلة"},
      {false, false, 0, 1, "You Gave Story Book To The Orphans' Shelter.",
       "لقد أهديت اسم Story Book إلى دار الأيتام"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.english);
    record_.PlayerInventory().ClearData();
    Build(R"({"currentCoins":0})");
    record_.PlayerInventory().AddItem(C::Market_Book, false);
    record_.PlayerInventory().AddItem(C::Market_Book, true);
    if (c.gallery) {
      manager_->AddGalleryItem(C::Market_Book, c.quest);
    } else {
      manager_->AddDonationItem(C::Market_Book, c.quest);
    }
    EXPECT_EQ(Held(C::Market_Book), c.ordinaryLeft);
    EXPECT_EQ(record_.PlayerInventory().GetQuestItems().Count(C::Market_Book), c.questLeft);
    EXPECT_EQ(English().back(), c.english);
    EXPECT_EQ(journal_.ActivityListData_Arabic().back(), c.arabic);
  }
  // With no quest item left, asking for one moves nothing and writes nothing.
  const size_t lines = English().size();
  // The last case leaves its quest book in the inventory, so the move fails because no quest item
  // of this category is held, not because the list is empty.
  manager_->AddGalleryItem(C::Market_Balloons, true);
  EXPECT_EQ(English().size(), lines);
}

// A gift above the coins in hand is refused whole, not cut down: 21 out of 20 leaves 20 and the
// donated total at 100, while 7 gives 13 and 107. Zero and negative amounts change nothing, and
// coin donations raise none of the events listened to.
TEST_F(TransactionTest, CoinDonationsNeverExceedTheCoinsInHand) {
  struct Case {
    std::int32_t coins;
    std::int32_t amount;
    std::int32_t coinsAfter;
  };
  for (const Case& c : std::vector<Case>{{20, 20, 0}, {20, 7, 13}, {20, 21, 20}, {20, 0, 20}, {20, -5, 20}}) {
    SCOPED_TRACE(std::to_string(c.coins) + " give " + std::to_string(c.amount));
    Build(R"({"currentCoins":)" + std::to_string(c.coins) + R"(,"currentDonatedCoins":100})");
    manager_->MakeCoinsDonation(c.amount);
    EXPECT_EQ(record_.CurrentCoins(), c.coinsAfter);
    EXPECT_EQ(record_.CurrentDonatedCoins(), 100 + c.coins - c.coinsAfter);
    EXPECT_TRUE(heard_.empty());
  }
}

// The spent total has room for 2 and gets 5, the donated one has room for 1 and gets 10. Both stop
// at kMax instead of overflowing, yet the coins are charged in full: 50 - 5 - 10 = 35.
TEST_F(TransactionTest, TotalsStopAtTheirLimit) {
  Build(R"({"currentCoins":50,"marketSpentCoins":)" + std::to_string(kMax - 2) +
        R"(,"currentDonatedCoins":)" + std::to_string(kMax - 1) + "}");
  manager_->BuyItem(C::Market_Chips);
  manager_->MakeCoinsDonation(10);
  EXPECT_EQ(record_.CurrentCoins(), 35);
  EXPECT_EQ(record_.MarketSpentCoins(), kMax);
  EXPECT_EQ(record_.CurrentDonatedCoins(), kMax);
}

// Two books at 15 and a gift of 4 take 40 coins to 6, and donating one book leaves one.
TEST_F(TransactionTest, EveryChangeIsSavedAtOnce) {
  Build(R"({"currentCoins":40})");
  manager_->BuyItem(C::Market_Book);
  manager_->BuyItem(C::Market_Book);
  manager_->AddDonationItem(C::Market_Book);
  manager_->MakeCoinsDonation(4);
  // A second record knows only what the file holds. No scene step runs before it loads, so the
  // manager's calls must have saved by themselves.
  PlayerData reloaded;
  reloaded.Activate();
  reloaded.LoadData();
  EXPECT_EQ(reloaded.CurrentCoins(), 6);
  EXPECT_EQ(reloaded.CurrentDonatedCoins(), 4);
  EXPECT_EQ(reloaded.PlayerInventory().GetInventoryItems().Count(C::Market_Book), 1);
  EXPECT_EQ(reloaded.PlayerDonatedItems().ItemsHolderList().Count(C::Market_Book), 1);
}

}  // namespace
}  // namespace kt::test
