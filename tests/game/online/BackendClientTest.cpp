/*
 * Runs the game's HTTP client against a real server in the same process and checks what its
 * callbacks deliver. Calls start on the test thread, and their answers come back through the
 * poster of the scene's MainThreadQueue, so a test steps the scene until a captured variable shows
 * that the answer is there. Login comes before the other calls, because without a session a call
 * fails at once. The captured locals have to stay alive for as long as the scene is stepped with
 * calls under way.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/MainThreadQueue.h"
#include "engine/scene/Scene.h"
#include "game/online/BackendClient.h"
#include "tests/game/online/OnlineTestSupport.h"
#include "tests/server/support/TestBackend.h"

namespace kt {
namespace {

using test::StepUntil;

// The client against the real server, in this process, on SQLite in a temporary folder.
class ClientOnServer : public ::testing::Test {
 protected:
  // Clients made here share the poster of one scene, so stepping that scene delivers the answers
  // of two clients side by side.
  std::unique_ptr<BackendClient> NewClient() {
    return std::make_unique<BackendClient>("http://127.0.0.1:" + std::to_string(server.Port()), "KindTown",
                                           scene.System<MainThreadQueue>().Poster());
  }
  // Logs the client in with this device; the player's id.
  std::string SignIn(BackendClient& client, const std::string& device) {
    std::optional<LoginResult> login;
    client.Login(
        device, [&](const LoginResult& result) { login = result; }, nullptr);
    // EXPECT and not ASSERT, since GoogleTest's fatal form needs a function that returns void; a
    // failed login hands the caller an empty id.
    EXPECT_TRUE(StepUntil(scene, [&] { return login.has_value(); }));
    return login ? login->playerId : "";
  }
  // How one call ended. The callbacks fill either value or error, and waiting on Done ends on a
  // failure too, instead of stepping until the wait gives up.
  template <typename T>
  struct Outcome {
    std::optional<T> value;
    std::optional<BackendError> error;
    // Tests that an optional is filled, not what it holds: an Outcome<bool> with the value false
    // is done as well.
    bool Done() const { return value || error; }
  };

  // Declared before the scene, so it is destroyed after it; clients are locals of the tests and go
  // before both.
  test::TestBackend server{test::StoreKind::Sqlite,
                           [](server::Config& config) { config.operatorKey = "op-key"; }};
  Scene scene;
};

// Three rounds of calls, each awaited before the next because the later ones read what the earlier
// ones stored.
TEST_F(ClientOnServer, ChildAndFriendGoThroughEveryCallOfTheGame) {
  auto sara = NewClient();
  auto omar = NewClient();
  const std::string saraId = SignIn(*sara, "device-sara-0001");
  const std::string omarId = SignIn(*omar, "device-omar-0001");
  // Also stops the test when SignIn returned the empty id of a failed login.
  ASSERT_EQ(saraId.size(), 16u);
  EXPECT_TRUE(sara->IsLoggedIn());
  EXPECT_EQ(sara->PlayerId(), saraId);

  Outcome<std::string> name;
  sara->UpdateDisplayName(
      "  سارة_2 ", [&](const std::string& stored) { name.value = stored; },
      [&](const BackendError& error) { name.error = error; });
  Outcome<std::string> omarName;
  omar->UpdateDisplayName(
      "Omar", [&](const std::string& stored) { omarName.value = stored; },
      [&](const BackendError& error) { omarName.error = error; });
  Outcome<StatisticList> stats;
  omar->UpdateStatistics(
      {{"Coins", 40}, {"JoyStars", 3}}, [&](const StatisticList& list) { stats.value = list; },
      [&](const BackendError& error) { stats.error = error; });
  // Omar's name and coins must be stored before Sara searches for them, and nothing here orders
  // the calls of two clients against each other.
  ASSERT_TRUE(StepUntil(scene, [&] { return name.Done() && omarName.Done() && stats.Done(); }));
  // The callback gets the name as stored: the spaces sent around it are gone.
  EXPECT_EQ(name.value, "سارة_2");
  EXPECT_EQ(omarName.value, "Omar");
  EXPECT_EQ(stats.value, (StatisticList{{"Coins", 40}, {"JoyStars", 3}}));

  Outcome<FriendEntry> added;
  // The lookup ignores case: "omar" finds the child stored as "Omar", and the answer carries the
  // stored spelling.
  sara->AddFriend(
      "omar", [&](const FriendEntry& entry) { added.value = entry; },
      [&](const BackendError& error) { added.error = error; });
  Outcome<std::vector<FriendEntry>> friends;
  // Sent without waiting for AddFriend, yet the list must already hold the new friend, so this
  // relies on one client's calls taking effect in the order they are made.
  sara->GetFriends([&](const std::vector<FriendEntry>& list) { friends.value = list; },
                   [&](const BackendError& error) { friends.error = error; });
  Outcome<PlayerProfile> profile;
  sara->GetProfile(
      omarId, [&](const PlayerProfile& value) { profile.value = value; },
      [&](const BackendError& error) { profile.error = error; });
  Outcome<LeaderboardPage> board;
  sara->GetLeaderboard(
      "Coins", 0, 20, [&](const LeaderboardPage& page) { board.value = page; },
      [&](const BackendError& error) { board.error = error; });
  ASSERT_TRUE(
      StepUntil(scene, [&] { return added.Done() && friends.Done() && profile.Done() && board.Done(); }));
  // The message is built only if the assertion fails, and Done has then made sure that error is
  // filled.
  ASSERT_TRUE(added.value) << added.error->message;
  EXPECT_EQ(added.value->displayName, "Omar");
  ASSERT_TRUE(friends.value);
  ASSERT_EQ(friends.value->size(), 1u);
  EXPECT_EQ((*friends.value)[0].playerId, omarId);
  EXPECT_EQ((*friends.value)[0].statistics, (StatisticList{{"Coins", 40}, {"JoyStars", 3}}));
  ASSERT_TRUE(profile.value);
  EXPECT_EQ(profile.value->displayName, "Omar");
  ASSERT_TRUE(board.value);
  // Sara has uploaded no statistics, so she has no entry although she is a player.
  ASSERT_EQ(board.value->entries.size(), 1u);
  EXPECT_EQ(board.value->entries[0].displayName, "Omar");
  EXPECT_EQ(board.value->entries[0].value, 40);

  // These two calls succeed without a payload, so the callbacks store true as a mark.
  Outcome<bool> removed, stored;
  sara->RemoveFriend(
      omarId, [&] { removed.value = true; }, [&](const BackendError& error) { removed.error = error; });
  sara->UpdateUserData(
      {{"Market_Juice", "2"}, {"Coins", "60"}}, [&] { stored.value = true; },
      [&](const BackendError& error) { stored.error = error; });
  Outcome<TextMap> title;
  sara->GetTitleData(
      {"CurrentTheme"}, [&](const TextMap& data) { title.value = data; },
      [&](const BackendError& error) { title.error = error; });
  ASSERT_TRUE(StepUntil(scene, [&] { return removed.Done() && stored.Done() && title.Done(); }));
  EXPECT_TRUE(removed.value);
  EXPECT_TRUE(stored.value);
  // A key without a value is left out of the answer and is no failure. An empty optional would not
  // equal the empty map, so a failed call is noticed here.
  EXPECT_EQ(title.value, TextMap{}) << "no theme has been set";
}

// Tickets that expire within a session: every call made with an expired ticket, and every call
// made while the new one is fetched, goes through in the order it was made, with nothing lost.
TEST(ClientOnShortTickets, CallsWithAnExpiredTicketSignInAgainAndGoThrough) {
  test::TestBackend server{test::StoreKind::Sqlite,
                           [](server::Config& config) { config.ticketLifetimeSeconds = 60; }};
  Scene scene;
  BackendClient client("http://127.0.0.1:" + std::to_string(server.Port()), "KindTown",
                       scene.System<MainThreadQueue>().Poster());
  std::optional<LoginResult> login;
  client.Login(
      "device-expiry-001", [&](const LoginResult& result) { login = result; }, nullptr);
  ASSERT_TRUE(StepUntil(scene, [&] { return login.has_value(); }));
  // The second round shows that the ticket fetched by the first renewal is renewed in its turn.
  for (int coins : {70, 85}) {
    // One second past the 60-second lifetime, moved on the server's clock so that the test need
    // not wait.
    server.AdvanceClock(61);
    std::vector<std::string> ends;
    std::optional<StatisticList> read;
    // Failures go into the same list as successes, so the wait for three ends also finishes on
    // errors and the comparison then prints their messages.
    auto failed = [&](const BackendError& error) { ends.push_back("failed: " + error.message); };
    client.UpdateStatistics(
        {{"Coins", coins}}, [&](const StatisticList&) { ends.push_back("stored"); }, failed);
    client.GetFriends([&](const std::vector<FriendEntry>&) { ends.push_back("friends"); }, failed);
    client.GetStatistics(
        [&](const StatisticList& list) {
          ends.push_back("read");
          read = list;
        },
        failed);
    ASSERT_TRUE(StepUntil(scene, [&] { return ends.size() == 3; })) << coins;
    EXPECT_EQ(ends, (std::vector<std::string>{"stored", "friends", "read"})) << coins;
    // The read was made last and must see the upload made first: 70 in the first round, 85 in the
    // second.
    EXPECT_EQ(read, (StatisticList{{"Coins", coins}})) << coins;
    EXPECT_EQ(client.PlayerId(), login->playerId);
  }
}

TEST_F(ClientOnServer, TheChildsOwnPlaceComesWithThePageEvenBelowTheTopTwenty) {
  auto api = server.Client();
  // Twenty-one others hold 100 to 120 coins, one child more than a page of 20 can show.
  for (int i = 0; i < 21; ++i) {
    const test::TestPlayer other = api.NewPlayer("Player" + std::to_string(i));
    api.Call("PUT", "/v1/players/" + other.id + "/statistics", other.ticket,
             {{"statistics", {{{"name", "Coins"}, {"value", 100 + i}}}}});
  }
  auto client = NewClient();
  const std::string id = SignIn(*client, "device-low-000001");
  struct Case {
    int coins;
    bool listed;
    int position;
  };
  // Positions count from zero. With 5 coins all 21 others are ahead, which gives position 21,
  // outside the page; with 500 nobody is, which gives 0.
  for (const Case& c : {Case{5, true, 21}, Case{500, true, 0}}) {
    bool stored = false;
    client->UpdateStatistics(
        {{"Coins", c.coins}}, [&](const StatisticList&) { stored = true; }, nullptr);
    ASSERT_TRUE(StepUntil(scene, [&] { return stored; }));
    Outcome<LeaderboardPage> board;
    client->GetLeaderboard(
        "Coins", 0, 20, [&](const LeaderboardPage& page) { board.value = page; },
        [&](const BackendError& error) { board.error = error; });
    ASSERT_TRUE(StepUntil(scene, [&] { return board.Done(); }));
    ASSERT_TRUE(board.value) << board.error->message;
    EXPECT_EQ(board.value->entries.size(), 20u);
    // The child's own place is filled in both cases, even when the child is already among the
    // entries.
    ASSERT_EQ(board.value->hasOwn, c.listed) << c.coins;
    EXPECT_EQ(board.value->own.position, c.position) << c.coins;
    EXPECT_EQ(board.value->own.playerId, id);
    EXPECT_EQ(board.value->own.value, c.coins);
  }
}

TEST_F(ClientOnServer, RefusalsCarryTheServersCodeAndMessage) {
  auto first = NewClient();
  auto second = NewClient();
  SignIn(*first, "device-first-0001");
  SignIn(*second, "device-second-001");
  bool named = false;
  first->UpdateDisplayName(
      "Layla", [&](const std::string&) { named = true; }, nullptr);
  // The name has to be stored before the second child asks for it, or "LAYLA" could be granted.
  ASSERT_TRUE(StepUntil(scene, [&] { return named; }));
  struct Case {
    const char* what;
    // Takes the failure callback as an argument, so the loop below can hand its own capture to
    // four different calls.
    std::function<void(BackendClient::Failure)> call;
    int status;
    const char* code;
  };
  const std::vector<Case> cases = {
      {"a name another child has", [&](auto failed) { second->UpdateDisplayName("LAYLA", nullptr, failed); },
       409, "display_name_taken"},
      {"a friend nobody is called", [&](auto failed) { second->AddFriend("Nobody", nullptr, failed); }, 404,
       "player_not_found"},
      {"a statistic the title lacks",
       [&](auto failed) {
         second->UpdateStatistics({{"Gold", 1}}, nullptr, failed);
       },
       400, "unknown_statistic"},
      {"a friend id that is not one", [&](auto failed) { second->RemoveFriend("../../x", nullptr, failed); },
       400, "invalid_player_id"},
  };
  for (const Case& c : cases) {
    std::optional<BackendError> error;
    c.call([&](const BackendError& e) { error = e; });
    ASSERT_TRUE(StepUntil(scene, [&] { return error.has_value(); })) << c.what;
    EXPECT_EQ(error->status, c.status) << c.what;
    EXPECT_EQ(error->code, c.code) << c.what;
    EXPECT_FALSE(error->message.empty()) << c.what;
  }
}

TEST_F(ClientOnServer, AnswersComeOnTheMainThreadInTheOrderTheyCame) {
  auto client = NewClient();
  SignIn(*client, "device-order-0001");
  std::vector<int> order;
  bool offThread = false;
  const auto main = std::this_thread::get_id();
  for (int i = 0; i < 10; ++i) {
    client->UpdateStatistics(
        {{"Coins", i}},
        [&, i](const StatisticList&) {
          offThread |= std::this_thread::get_id() != main;
          order.push_back(i);
        },
        nullptr);
  }
  ASSERT_TRUE(StepUntil(scene, [&] { return order.size() == 10; }));
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_FALSE(offThread);
}

TEST_F(ClientOnServer, WithoutASessionNothingIsSentAndTheCallFailsAtOnce) {
  auto client = NewClient();
  std::optional<BackendError> error;
  client->GetFriends(nullptr, [&](const BackendError& e) { error = e; });
  // The failure callback has run inside GetFriends itself, as the scene is not stepped in this
  // test.
  ASSERT_TRUE(error.has_value()) << "no frame needed";
  EXPECT_EQ(error->code, "not_signed_in");
  EXPECT_FALSE(client->IsLoggedIn());
}

TEST_F(ClientOnServer, AClientDestroyedWithCallsInFlightHearsNothingMore) {
  auto client = NewClient();
  SignIn(*client, "device-gone-00001");
  int answers = 0;
  for (int i = 0; i < 5; ++i) client->GetStatistics([&](const StatisticList&) { ++answers; }, nullptr);
  // The scene has not been stepped since the five calls, so none of their answers can have been
  // delivered yet.
  client.reset();
  // Gives late answers time to arrive. They must be dropped, since callbacks capture locals by
  // reference that may be gone once a client is.
  test::StepFor(scene, std::chrono::milliseconds(300));
  EXPECT_EQ(answers, 0);
}

}  // namespace
}  // namespace kt
