/*
 * Runs the backend manager in a scene with a game manager, against the real server where stored
 * values matter and against a fake one where requests are counted or made to fail. Start builds
 * the scene, SignIn waits for the login, and the tests then step on until the follow-up calls have
 * changed the record, raised an event or written a log line. A finished sign-in does not mean that
 * the name, theme or statistics have arrived, so those are awaited separately. The manager works
 * on the fixture's own record, where the tests read its changes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/pool/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "game/core/GameManager.h"
#include "game/core/ItemList.h"
#include "game/journal/ActivityData.h"
#include "game/journal/ActivityLog.h"
#include "game/online/BackendManager.h"
#include "game/online/LeaderBoardCell.h"
#include "tests/game/core/RecordFixture.h"
#include "tests/game/online/FakeServer.h"
#include "tests/game/online/OnlineTestSupport.h"
#include "tests/server/support/TestBackend.h"

namespace kt {
namespace {

using namespace std::chrono_literals;
using test::StepUntil;

// The town's game manager and a backend manager pointed at a server, as the town builds them.
class OnlineGame : public test::RecordFixture {
 protected:
  void SetUp() override {
    LoadDefaults(record);
    ASSERT_FALSE(items.Load(ContentFolder() + "/items.json"));
  }

  // Builds a fresh scene and returns the manager inside it. A second call replaces the scene, so a
  // reference from an earlier call must not be used afterwards.
  BackendManager& Start(const std::string& url, const std::function<void(GameObject& root)>& more = {}) {
    scene = std::make_unique<Scene>();
    scene->Root().AddChild("GameManager").AddComponent<GameManager>(record, items);
    BackendSettings settings;
    settings.serverUrl = url;
    auto& backend = scene->Root().AddChild("Backend").AddComponent<BackendManager>(settings);
    // Runs before the scene starts, so objects a test adds are present from the first frame.
    if (more) more(scene->Root());
    scene->Start();
    scene->Step(Scene::kFixedStep);
    return backend;
  }
  bool SignIn(BackendManager& backend) {
    bool done = false;
    // Both callbacks end the wait, so a refused login returns quickly; IsLoggedIn then tells
    // success from failure.
    backend.AuthenticateUser([&](const LoginResult&) { done = true; },
                             [&](const BackendError&) { done = true; });
    return StepUntil(*scene, [&] { return done; }) && backend.IsLoggedIn();
  }
  std::string ServerUrl() const { return "http://127.0.0.1:" + std::to_string(server.Port()); }
  // What the server holds for the signed-in child, read with a session of its own.
  StatisticList StoredStatistics(const test::TestPlayer& player) {
    auto client = server.Client();
    const test::Reply reply = client.Call("GET", "/v1/players/" + player.id + "/statistics", player.ticket);
    StatisticList list;
    // An answer of another shape gives an empty list, so a caller that polls simply asks again.
    if (!reply.body.is_object() || !reply.body["statistics"].is_array()) return list;
    for (const auto& entry : reply.body["statistics"]) list.push_back({entry["name"], entry["value"]});
    return list;
  }
  PlayerData record;
  ItemList items;
  test::TestBackend server{test::StoreKind::Sqlite,
                           [](server::Config& config) { config.operatorKey = "op-key"; }};
  // Declared last and so destroyed first, while the record, the items and the server that its
  // components work with still exist.
  std::unique_ptr<Scene> scene;
};

TEST_F(OnlineGame, ANewChildSignsInGetsTheRecordsNameAndPublishesAllEightStatistics) {
  record.SetPlayerName("Sara");
  // Changes the coins before the scene exists, so the upload has to take its values from the
  // record and not from a change it heard.
  record.UpdatePlayerCoins(7);
  auto& backend = Start(ServerUrl());
  int raised = 0;
  Subscription heard = backend.OnBackendAuthSucceeded.Subscribe([&] { ++raised; });
  ASSERT_TRUE(SignIn(backend));
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(backend.BackendPlayerId.size(), 16u);
  // The name is set by a call that follows the login, so it may still be missing when SignIn
  // returns.
  ASSERT_TRUE(StepUntil(*scene, [&] { return backend.BackendName == "Sara"; }));
  EXPECT_EQ(record.PlayerName(), "Sara");
  // The same device id leads to the same player, so this second session can read what the manager
  // stored.
  const test::TestPlayer reader = server.Client().Login(Platform::Current().DeviceId());
  StatisticList stored;
  int frames = 0;
  ASSERT_TRUE(StepUntil(*scene, [&] {
    // Asks the server on checks 50, 100, 150 and so on, because StoredStatistics makes a whole
    // HTTP call and would slow each frame.
    if (++frames % 50 == 0) stored = StoredStatistics(reader);
    return stored.size() == 8;
  }));
  // The server lists them by name.
  EXPECT_EQ(stored[0], (StatisticValue{"Coins", record.CurrentCoins()}));
}

TEST_F(OnlineGame, AReturningChildTakesTheServersNameIntoTheRecord) {
  {
    // Creates the account for this device beforehand, so the manager's sign-in finds an existing
    // player with a name of its own, which must win over "Old name".
    auto client = server.Client();
    const test::TestPlayer player = client.Login(Platform::Current().DeviceId());
    client.Call("PUT", "/v1/players/" + player.id + "/display-name", player.ticket,
                {{"displayName", "Huda"}});
  }
  record.SetPlayerName("Old name");
  auto& backend = Start(ServerUrl());
  ASSERT_TRUE(SignIn(backend));
  ASSERT_TRUE(StepUntil(*scene, [&] { return record.PlayerName() == "Huda"; }));
  EXPECT_EQ(backend.BackendName, "Huda");
}

TEST_F(OnlineGame, ATakenNameLeavesTheRecordsNameAndSaysSo) {
  {
    auto client = server.Client();
    client.NewPlayer("Karim");
  }
  // Differs from the taken "Karim" just in case, which is enough for the server to refuse it.
  record.SetPlayerName("karim");
  auto& backend = Start(ServerUrl());
  test::LogCapture log;
  ASSERT_TRUE(SignIn(backend));
  ASSERT_TRUE(StepUntil(*scene, [&] { return backend.DisplayNameTaken(); }));
  EXPECT_EQ(record.PlayerName(), "karim");
  // Stays empty because no name was stored for this child; the record keeps the refused one.
  EXPECT_EQ(backend.BackendName, "");
  EXPECT_TRUE(log.Has(LogLevel::Error, "Failed to update display name due to "));

  bool renamed = false;
  // A name that is accepted clears the taken flag and goes into the record as well, which the
  // refused one left unchanged.
  backend.UpdateDisplayName(
      "Karim Two", [&] { renamed = true; }, nullptr);
  ASSERT_TRUE(StepUntil(*scene, [&] { return renamed; }));
  EXPECT_FALSE(backend.DisplayNameTaken());
  EXPECT_EQ(record.PlayerName(), "Karim Two");
}

TEST_F(OnlineGame, TheOperatorsThemeReachesListenersAndNoThemeRaisesNothing) {
  auto& backend = Start(ServerUrl());
  std::vector<std::string> themes;
  Subscription heard =
      backend.OnThemeUpdated.Subscribe([&](const std::string& theme) { themes.push_back(theme); });
  ASSERT_TRUE(SignIn(backend));
  // An event that should not come cannot be waited for, so the scene runs for a fixed time in
  // which the title data can arrive.
  test::StepFor(*scene, 300ms);
  EXPECT_TRUE(themes.empty());

  auto client = server.Client();
  client.Send("PUT", "/v1/title-data", R"({"data":{"CurrentTheme":"Eid"}})", {{"X-Operator-Key", "op-key"}});
  // The theme reaches the manager through the title data read after a sign-in, so the test signs
  // in again to have it fetched.
  ASSERT_TRUE(SignIn(backend));
  ASSERT_TRUE(StepUntil(*scene, [&] { return !themes.empty(); }));
  EXPECT_EQ(themes, std::vector<std::string>{"Eid"});
  EXPECT_EQ(backend.CurrentTheme, "Eid");
}

TEST_F(OnlineGame, FriendsAreAddedListedAndRemovedAndTheLeaderboardShowsCells) {
  auto client = server.Client();
  const test::TestPlayer omar = client.NewPlayer("Omar");
  client.Call("PUT", "/v1/players/" + omar.id + "/statistics", omar.ticket,
              {{"statistics", {{{"name", "Coins"}, {"value", 90}}}}});
  auto& backend = Start(ServerUrl());
  ASSERT_TRUE(SignIn(backend));
  std::vector<size_t> updates;
  Subscription heard = backend.OnFrienListUpdated.Subscribe(
      [&](const std::vector<FriendEntry>& list) { updates.push_back(list.size()); });
  bool added = false;
  backend.AddFriend(
      "OMAR", [&] { added = true; }, nullptr);
  // Waits for the list as well as the callback, because the cached list is checked right after.
  ASSERT_TRUE(StepUntil(*scene, [&] { return added && !updates.empty(); }));
  ASSERT_EQ(backend.CachedFriendList.size(), 1u);
  EXPECT_EQ(backend.CachedFriendList[0].displayName, "Omar");

  GameObject& board = scene->Root().AddChild("Board");
  backend.leaderBoard = &board;
  // Builds the two named labels that the checks below look up again by "PlayerName" and "Value".
  backend.leaderBoardCell = ObjectTemplate("Cell", [](GameObject& cell) {
    cell.AddChild("PlayerName").AddComponent<Label>();
    cell.AddChild("Value").AddComponent<Label>();
    cell.AddComponent<LeaderBoardCell>();
  });
  std::optional<LeaderboardPage> shown;
  Subscription onShown =
      backend.OnLeaderBoardShown.Subscribe([&](const LeaderboardPage& page) { shown = page; });
  backend.SetLeaderBoardFilter("Coins");
  backend.GetLeaderBoard();
  ASSERT_TRUE(StepUntil(*scene, [&] { return shown.has_value(); }));
  // At least one and not exactly one: the signed-in child is new and may have uploaded coins too,
  // which would add a cell.
  ASSERT_GE(board.ChildCount(), 1u);
  EXPECT_EQ(board.Child(0)->Find("PlayerName")->GetComponent<Label>()->Text(), "Omar");
  EXPECT_EQ(board.Child(0)->Find("Value")->GetComponent<Label>()->Text(), "90");
  backend.RemoveCells();
  // The cells are counted after one more step, which leaves their removal a frame to take effect.
  scene->Step(Scene::kFixedStep);
  EXPECT_EQ(board.ChildCount(), 0u);

  bool removed = false;
  backend.RemoveFriend(
      backend.CachedFriendList[0].playerId, [&] { removed = true; }, nullptr);
  ASSERT_TRUE(StepUntil(*scene, [&] { return removed; }));
  EXPECT_TRUE(backend.CachedFriendList.empty());
  // The removal raises the event as well, this time with an empty list.
  EXPECT_EQ(updates.back(), 0u);
}

// A server that answers the sign-in's calls and counts the uploads.
test::FakeServer::Answer Canned(const std::string& method, const std::string& path) {
  // Leaves out newlyCreated, and the coin test depends on the child then counting as a returning
  // one, for whom the sign-in starts no upload.
  if (path == "/v1/login") return {200, R"({"playerId":"45c2fcd7af57ea99","sessionTicket":"t.s"})"};
  if (path.find("/profile") != std::string::npos)
    return {
        200,
        R"({"playerId":"45c2fcd7af57ea99","displayName":"Sara","statistics":[{"name":"Coins","value":1}]})"};
  if (path.find("/title-data") != std::string::npos) return {200, R"({"data":{}})"};
  // Must come before the next check, which matches the same path for any method and would answer
  // an upload with the values meant for a read.
  if (method == "PUT" && path.find("/statistics") != std::string::npos) return {200, R"({"statistics":[]})"};
  if (path.find("/statistics") != std::string::npos)
    return {200, R"({"statistics":[{"name":"Coins","value":41},{"name":"JoyStars","value":2}]})"};
  return {404, R"({"error":{"code":"not_found","message":"No such path."}})"};
}

TEST_F(OnlineGame, TwentyCoinChangesInAFrameMakeOneUploadOfTheLastValues) {
  test::FakeServer fake(Canned);
  auto& backend = Start(fake.Url());
  ASSERT_TRUE(SignIn(backend));
  // Lets the calls that follow the sign-in finish, so the zero below shows that none of them was
  // an upload.
  test::StepFor(*scene, 200ms);
  EXPECT_EQ(fake.Count("PUT /v1/players/45c2fcd7af57ea99/statistics"), 0u)
      << "a returning player waits for a change";
  // No step runs between the changes, so the twenty fall into one frame and must be gathered into
  // a single PUT.
  for (int i = 0; i < 20; ++i) record.UpdatePlayerCoins(1);
  test::StepFor(*scene, 300ms);
  EXPECT_EQ(fake.Count("PUT /v1/players/45c2fcd7af57ea99/statistics"), 1u);
  // Back at the idle value once the upload has gone out, so none is left pending.
  EXPECT_EQ(backend.tweenId, BackendManager::kNoUpload);
}

TEST_F(OnlineGame, TheJournalsTotalsPageFetchesTheStatisticsIntoTheLog) {
  test::FakeServer fake(Canned);
  ActivityData journal;
  ActivityLog* log = nullptr;
  auto& backend = Start(fake.Url(), [&](GameObject& root) {
    // Start runs this before it returns, so log is set by the time ShowStats is called.
    log = &root.AddChild("Journal").AddComponent<ActivityLog>(journal, record);
  });
  ASSERT_TRUE(SignIn(backend));
  test::LogCapture captured;
  log->ShowStats(1);
  // The numbers are those of the canned GET: 41 coins and 2 joy stars. The coins are looked for in
  // a different line format from the stars, so both formats are covered.
  ASSERT_TRUE(StepUntil(*scene, [&] { return captured.Has(LogLevel::Information, "Coins: 41"); }));
  EXPECT_TRUE(captured.Has(LogLevel::Information, "Received the following Statistics:"));
  EXPECT_TRUE(captured.Has(LogLevel::Information, "Statistic (JoyStars): 2"));
  // Exactly one read, so the sign-in itself does not fetch this path.
  EXPECT_EQ(fake.Count("GET /v1/players/45c2fcd7af57ea99/statistics"), 1u);
}

TEST_F(OnlineGame, StatisticsAndUserDataAreReadFromTheRecord) {
  // The fractions are cut off and not rounded: 7.9 becomes 7, 2.2 becomes 2 and 0.99 becomes 0.
  record.SavePlayerStars(7.9f, 2.2f, 0.99f);
  record.PlayerInventory().AddItem(ItemCategory::Market_Juice, false);
  record.PlayerInventory().AddItem(ItemCategory::Market_Juice, true);
  record.PlayerInventory().AddItem(ItemCategory::Giftshop_Doll, true);
  const StatisticList stats = BackendManager::StatisticsOf(record);
  ASSERT_EQ(stats.size(), 8u);
  // Compared by position and letter for letter, so the order and spelling of these names are part
  // of what is uploaded.
  const std::vector<std::string> names = {"Coins",     "DonatedCoins", "SavedCoins",     "SpentCoins",
                                          "DaysSpent", "JoyStars",     "CommunityStars", "FinantialStars"};
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(stats[i].name, names[i]);
  EXPECT_EQ(stats[5].value, 7);
  EXPECT_EQ(stats[6].value, 2);
  EXPECT_EQ(stats[7].value, 0);
  const TextMap data = BackendManager::UserDataOf(record);
  EXPECT_EQ(data.at("Market_Juice"), "2") << "an item and a quest item of one kind are added up";
  EXPECT_EQ(data.at("Giftshop_Doll"), "1");
  EXPECT_EQ(data.at("Coins"), std::to_string(record.CurrentCoins()));
  EXPECT_EQ(data.at("DonatedCoins"), std::to_string(record.CurrentDonatedCoins()));
}

TEST_F(OnlineGame, OfflineOrWithoutAnAddressNothingIsSent) {
  test::FakeServer fake(Canned);
  struct Case {
    const char* what;
    bool offline;
    std::string url;
  };
  for (const Case& c : {Case{"--offline", true, fake.Url()}, Case{"no address", false, ""}}) {
    // Set before Start and anew for each case, so the offline switch of the first does not carry
    // over into the second.
    platform_ =
        Platform(PlatformOverrides{.dataFolder = folder_.Path(), .language = "en", .offline = c.offline});
    auto& backend = Start(c.url);
    EXPECT_FALSE(backend.CanConnect()) << c.what;
    std::optional<BackendError> error;
    // The refusal comes within the call; no frame is stepped before it is checked.
    backend.AuthenticateUser(nullptr, [&](const BackendError& e) { error = e; });
    EXPECT_TRUE(error.has_value()) << c.what;
    // A coin change is what normally sets off an upload, so it is tried here without a connection
    // too.
    record.UpdatePlayerCoins(1);
    test::StepFor(*scene, 100ms);
  }
  EXPECT_TRUE(fake.Requests().empty());
}

TEST_F(OnlineGame, EveryFailureIsLoggedWithItsTextAndPlayGoesOn) {
  int port = 0;
  {
    test::FakeServer gone(Canned);
    // Keeps the port of a server that is gone after this block, so the login finds nobody there.
    port = gone.Port();
  }
  auto& backend = Start("http://127.0.0.1:" + std::to_string(port));
  test::LogCapture log;
  EXPECT_FALSE(SignIn(backend));
  EXPECT_TRUE(log.Has(LogLevel::Error, "Couldn't login with Android device Id due to "));

  // The login works and whatever follows gets a 500, so the failures logged below belong to the
  // calls after the sign-in.
  test::FakeServer broken([](const std::string& method, const std::string& path) {
    if (path == "/v1/login") return Canned(method, path);
    return test::FakeServer::Answer{500, "oops"};
  });
  auto& again = Start(broken.Url());
  // Drops the lines of the failed login, so that the waits below are met by new ones alone.
  log.Clear();
  ASSERT_TRUE(SignIn(again));
  ASSERT_TRUE(StepUntil(*scene, [&] {
    return log.Has(LogLevel::Error, "An error happen due ") &&
           log.Has(LogLevel::Error, "Failed to retrieve title data due to $");
  }));
  again.SendPlayerData();
  // Passes no callbacks, so the failure has to reach the log without the caller's help.
  again.GetFriendList(nullptr, nullptr);
  ASSERT_TRUE(StepUntil(*scene, [&] {
    return log.Has(LogLevel::Error, "Failed to send data due to ") &&
           log.Has(LogLevel::Error, "Failed to retrieve friendlist due to ");
  }));
}

}  // namespace
}  // namespace kt
