/*
 * Checks the Coins leaderboard through the API and, for bulk cases, straight through the store.
 * The recurring method is to obtain the order in two ways and compare: pages against an order
 * computed in the test, and a player's own place against the board, again after values change. The
 * order expected is highest value first, ties in joining order, with positions counted from zero
 * across pages. Board fetches the entries of one page and Names reduces them to display names.
 */
#include <cstdint>
#include <limits>
#include <thread>

#include "tests/server/api/ApiTest.h"

namespace kt::test {
namespace {

using nlohmann::json;

class LeaderboardTest : public ApiTest {
 protected:
  json Board(const TestPlayer& reader, const std::string& query) {
    const Reply reply = Client().Call("GET", "/v1/leaderboards/Coins" + query, reader.ticket);
    EXPECT_EQ(reply.status, 200) << reply.text;
    return reply.body["entries"];
  }
  static std::vector<std::string> Names(const json& entries) {
    std::vector<std::string> names;
    for (const auto& entry : entries) names.push_back(entry["displayName"]);
    return names;
  }
};
KT_BOTH_STORES(LeaderboardTest);

TEST_P(LeaderboardTest, HighestFirstTiesInJoiningOrderAndPaged) {
  ApiClient& client = Client();
  // 25 players in joining order P00..P24; values repeat so that ties span page borders.
  std::vector<TestPlayer> players;
  for (int i = 0; i < 25; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "P%02d", i);
    players.push_back(client.NewPlayer(name));
  }
  for (int i = 0; i < 25; ++i) {
    const int value = (i % 5) * 10;  // 0, 10, 20, 30, 40, 0, ...
    ASSERT_EQ(client
                  .Call("PUT", PlayerPath(players[i], "statistics"), players[i].ticket,
                        {{"statistics", {{{"name", "Coins"}, {"value", value}}}}})
                  .status,
              200);
  }
  const TestPlayer reader = client.NewPlayer("Reader");  // has no Coins: not listed
  client.Call("PUT", PlayerPath(reader, "statistics"), reader.ticket,
              {{"statistics", {{{"name", "JoyStars"}, {"value", 99}}}}});

  std::vector<std::string> expected;
  // Builds the expected order by value and then by joining index: 4, 9, 14, 19, 24 for 40, then 3,
  // 8 and so on for 30. Each value is shared by five players.
  for (int value = 40; value >= 0; value -= 10) {
    for (int i = 0; i < 25; ++i) {
      if ((i % 5) * 10 == value) expected.push_back(players[i].id);
    }
  }
  std::vector<std::string> paged;
  // Pages of 7 start at 0, 7, 14, 21 and 28 and hold 7, 7, 7, 4 and 0 entries. The borders fall
  // inside groups of five equal values, so an unstable tie order could repeat or lose a player.
  for (int start = 0; start < 30; start += 7) {
    const json page = Board(reader, "?start=" + std::to_string(start) + "&max=7");
    EXPECT_EQ(page.size(), static_cast<size_t>(std::clamp(25 - start, 0, 7))) << "start " << start;
    for (size_t k = 0; k < page.size(); ++k) {
      EXPECT_EQ(page[k]["position"], start + static_cast<int>(k));
      paged.push_back(page[k]["playerId"]);
    }
  }
  EXPECT_EQ(paged, expected);

  const json top = Board(reader, "");
  ASSERT_EQ(top.size(), 20u);
  EXPECT_EQ(top[0],
            json({{"position", 0}, {"playerId", players[4].id}, {"displayName", "P04"}, {"value", 40}}));
  EXPECT_EQ(Board(reader, ""), top) << "the same board twice in the same order";
  EXPECT_TRUE(Board(reader, "?start=25").empty());
  // A start of 10000 is still accepted and gives an empty page; 10001 is refused in the next test.
  EXPECT_TRUE(Board(reader, "?start=10000").empty());

  // A change moves the player; ties among the rest stay in joining order.
  client.Call("PUT", PlayerPath(players[0], "statistics"), players[0].ticket,
              {{"statistics", {{{"name", "Coins"}, {"value", 45}}}}});
  const json moved = Board(reader, "?max=3");
  EXPECT_EQ(Names(moved), (std::vector<std::string>{"P00", "P04", "P09"}));
}

TEST_P(LeaderboardTest, RefusesBadPagingAndUnknownStatistics) {
  const TestPlayer reader = Client().NewPlayer();
  // These sit just past the ends, such as 101 for max and 10001 for start where 100 and 10000 are
  // accepted, or are not plain digits: 1e2 is refused although it equals 100.
  for (const char* query : {"?max=101", "?max=0", "?start=-1", "?start=abc", "?start=10001", "?max=1e2"}) {
    const Reply reply = Client().Call("GET", std::string("/v1/leaderboards/Coins") + query, reader.ticket);
    EXPECT_EQ(reply.Error(), "invalid_paging") << query;
  }
  // A known statistic that nobody has yet is an empty board, not an error.
  EXPECT_EQ(Board(reader, "?max=100").size(), 0u);
  EXPECT_EQ(Client().Call("GET", "/v1/leaderboards/Diamonds", reader.ticket).Error(), "unknown_statistic");
}

TEST_P(LeaderboardTest, PlayersWithoutANameAreListedWithAnEmptyOne) {
  ApiClient& client = Client();
  const TestPlayer anonymous = client.NewPlayer();
  client.Call("PUT", PlayerPath(anonymous, "statistics"), anonymous.ticket,
              {{"statistics", {{{"name", "Coins"}, {"value", 5}}}}});
  const json board = Board(anonymous, "");
  ASSERT_EQ(board.size(), 1u);
  EXPECT_EQ(board[0]["displayName"], "");
}

TEST_P(LeaderboardTest, APlayersPlaceWithNeighboursMatchesTheBoard) {
  ApiClient& client = Client();
  // Values 50, 40, 40, 40, 30, 20, 10 in joining order: ties at positions 1 to 3.
  const std::vector<int> values = {50, 40, 40, 40, 30, 20, 10};
  std::vector<TestPlayer> players;
  for (size_t i = 0; i < values.size(); ++i) {
    players.push_back(client.NewPlayer("Near" + std::to_string(i)));
    client.Call("PUT", PlayerPath(players[i], "statistics"), players[i].ticket,
                {{"statistics", {{{"name", "Coins"}, {"value", values[i]}}}}});
  }
  const json board = Board(players[0], "");
  ASSERT_EQ(board.size(), values.size());

  // player is both the index into players and the expected position, which works because values is
  // already in board order. Without around, up to two neighbours are taken on each side. The slice
  // is cut at the ends of the board: player 6 has 4 and 5 above and nobody below, so it starts at
  // 4 with 3 entries, and around=10 for player 5 gives all 7.
  struct Case {
    size_t player;
    std::string query;
    int first;  // position of the first entry
    int count;
  };
  const Case cases[] = {
      {0, "", 0, 3},                          // the top: nobody above
      {2, "", 0, 5},                          // inside a tie, two either side
      {3, "?around=1", 2, 3}, {6, "", 4, 3},  // the bottom: nobody below
      {4, "?around=0", 4, 1}, {5, "?around=10", 0, 7},
  };
  for (const Case& c : cases) {
    const TestPlayer& me = players[c.player];
    const Reply reply = client.Call("GET", "/v1/leaderboards/Coins/players/" + me.id + c.query, me.ticket);
    ASSERT_EQ(reply.status, 200) << reply.text;
    EXPECT_EQ(reply.body["statistic"], "Coins");
    EXPECT_EQ(reply.body["playerId"], me.id);
    EXPECT_EQ(reply.body["position"], c.player) << "player " << c.player;
    const json expected(board.begin() + c.first, board.begin() + c.first + c.count);
    EXPECT_EQ(reply.body["entries"], expected) << "player " << c.player << c.query;
  }

  // A friend's place can be read too; a stranger's cannot.
  const TestPlayer watcher = client.NewPlayer("Watcher");
  const std::string friendPath = "/v1/leaderboards/Coins/players/" + players[6].id;
  // The same request is made before and after adding the friend. The friendship runs from watcher
  // to player 6, so it is the reader who gains access, by their own act.
  EXPECT_EQ(client.Call("GET", friendPath, watcher.ticket).Error(), "forbidden");
  client.Call("POST", PlayerPath(watcher, "friends"), watcher.ticket, {{"displayName", "Near6"}});
  EXPECT_EQ(client.Call("GET", friendPath, watcher.ticket).body["position"], 6);

  // Not on the board yet: no place, no entries.
  const Reply absent = client.Call("GET", "/v1/leaderboards/Coins/players/" + watcher.id, watcher.ticket);
  ASSERT_EQ(absent.status, 200) << absent.text;
  EXPECT_TRUE(absent.body["position"].is_null());
  EXPECT_EQ(absent.body["entries"], json::array());

  // around=10 is accepted above and 11 is refused here. Bad values are refused even for a player
  // who is not on the board.
  for (const char* query : {"?around=-1", "?around=11", "?around=x"}) {
    EXPECT_EQ(
        client.Call("GET", "/v1/leaderboards/Coins/players/" + watcher.id + query, watcher.ticket).Error(),
        "invalid_paging")
        << query;
  }
  EXPECT_EQ(client.Call("GET", "/v1/leaderboards/Gold/players/" + watcher.id, watcher.ticket).Error(),
            "unknown_statistic");
}

// Every place must match the board when values sit at the ends of the range and on powers of two,
// tie, go negative, and move a little, far, or onto the board for the first time, also when
// many writes share batches.
TEST_P(LeaderboardTest, EveryPlaceMatchesTheBoardAsValuesMove) {
  server::Store& store = Backend().Store();
  constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();
  constexpr int32_t kHighest = std::numeric_limits<int32_t>::max();
  const std::vector<int32_t> first = {kLowest, -1025, -1024, -1,   0,      0,        1,       1023,
                                      1024,    1024,  2047,  2048, 100000, kHighest, kHighest};
  std::vector<server::SeedPlayer> seeds;
  // 100 + i keeps three digits for the 15 players, so the ids have one length and sort in seeding
  // order.
  for (size_t i = 0; i < first.size(); ++i) {
    const std::string id = "0000000000run" + std::to_string(100 + i);
    seeds.push_back({id,
                     "run-device-" + id,
                     "Run" + std::to_string(i),
                     "run" + std::to_string(i),
                     {{"Coins", first[i]}}});
  }
  store.InsertPlayers(seeds);
  std::vector<int64_t> ids;
  for (const auto& seed : seeds) ids.push_back(*store.FindPlayer(seed.publicId));
  const int64_t late = *store.FindPlayer(Client().NewPlayer("Late").id);

  // Reads each listed player's place by two routes, from the board and from a lookup with no
  // neighbours, and they must agree. The limit of 100 covers all 16 players. A failed ASSERT
  // leaves only the lambda.
  const auto expectPlacesMatchTheBoard = [&](const std::string& stage) {
    const auto board = store.GetLeaderboard("Coins", 0, 100);
    for (const auto& row : board) {
      const auto found = store.FindPlayer(row.publicId);
      ASSERT_TRUE(found);
      const auto around = store.GetLeaderboardAround("Coins", *found, 0);
      ASSERT_EQ(around.size(), 1u) << stage << ", " << row.displayName;
      EXPECT_EQ(around[0].position, row.position) << stage << ", " << row.displayName << " at " << row.value;
    }
  };
  expectPlacesMatchTheBoard("seeded");

  struct Move {
    int64_t player;
    int32_t value;
  };
  // The moves build on each other. After the first, ids[4] ties with ids[7] at 1023; ids[0]
  // reaches 1024, where ids[8] has left and ids[9] remains; late joins ids[10] at 2047.
  const Move moves[] = {
      {ids[4], 1023},      // a little
      {ids[8], -1},        // down across zero
      {ids[13], kLowest},  // from the top to the bottom
      {ids[0], 1024},      // from the bottom into a tie
      {late, 2047},        // onto the board
  };
  for (const Move& move : moves) {
    store.SetStatistics(move.player, {{"Coins", move.value}});
    expectPlacesMatchTheBoard("after a move to " + std::to_string(move.value));
  }
  // Every value moved again at once from many threads, so that writes share batches.
  std::vector<std::thread> writers;
  for (size_t i = 0; i < ids.size(); ++i) {
    // i is captured by value because the loop changes it; store and ids may be references because
    // the threads are joined before either goes away. The values 0, 700 and so on up to 9800 all
    // differ.
    writers.emplace_back([&store, &ids, i] {
      store.SetStatistics(ids[i], {{"Coins", static_cast<int32_t>(i * 700)}});
    });
  }
  for (auto& writer : writers) writer.join();
  expectPlacesMatchTheBoard("after every value moved");
}

TEST_P(LeaderboardTest, ARenamedPlayerIsShownRenamedEverywhere) {
  ApiClient& client = Client();
  const TestPlayer renamed = client.NewPlayer("Before");
  const TestPlayer reader = client.NewPlayer("Reader");
  client.Call("PUT", PlayerPath(renamed, "statistics"), renamed.ticket,
              {{"statistics", {{{"name", "Coins"}, {"value", 7}}}}});
  // Done before the rename, as it looks up the old name. The friendship also lets reader ask for
  // the renamed player's place further down.
  client.Call("POST", PlayerPath(reader, "friends"), reader.ticket, {{"displayName", "Before"}});
  ASSERT_EQ(Names(Board(reader, "")), std::vector<std::string>{"Before"});  // the first page is now kept

  ASSERT_EQ(
      client.Call("PUT", PlayerPath(renamed, "display-name"), renamed.ticket, {{"displayName", "After"}})
          .status,
      200);
  // The page read before the rename must not be served again with the old name.
  EXPECT_EQ(Names(Board(reader, "")), std::vector<std::string>{"After"});
  EXPECT_EQ(
      client.Call("GET", PlayerPath(reader, "friends"), reader.ticket).body["friends"][0]["displayName"],
      "After");
  EXPECT_EQ(client.Call("GET", "/v1/leaderboards/Coins/players/" + renamed.id, reader.ticket)
                .body["entries"][0]["displayName"],
            "After");
  // The old name is free again and finds nobody.
  EXPECT_EQ(
      client.Call("POST", PlayerPath(reader, "friends"), reader.ticket, {{"displayName", "Before"}}).Error(),
      "player_not_found");
}

TEST_P(LeaderboardTest, ManySeededPlayers) {
  TestBackend& backend = Backend();
  std::vector<server::SeedPlayer> seeds;
  for (int i = 0; i < 3000; ++i) {
    const std::string id = [&] {
      char text[17];
      // Sixteen hex digits and the closing NUL fill the 17 bytes. The fixed width makes text order
      // the same as seeding order, which the tie check below needs.
      std::snprintf(text, sizeof text, "%016x", 0x100000 + i);
      return std::string(text);
    }();
    // 7919 shares no factor with 1000, so a run of 1000 players takes the values 0 to 999 once
    // each, and 3000 players give three per value.
    seeds.push_back({id,
                     "device-hash-" + id,
                     "Seed" + std::to_string(i),
                     "seed" + std::to_string(i),
                     {{"Coins", (i * 7919) % 1000}}});
  }
  backend.Store().InsertPlayers(seeds);
  const TestPlayer reader = Client().NewPlayer();
  const json page = Board(reader, "?start=100&max=100");
  ASSERT_EQ(page.size(), 100u);
  for (size_t k = 1; k < page.size(); ++k) {
    const bool ordered =
        page[k - 1]["value"] > page[k]["value"] ||
        (page[k - 1]["value"] == page[k]["value"] && page[k - 1]["playerId"] < page[k]["playerId"]);
    EXPECT_TRUE(ordered) << "at " << k;
  }
  // 966 holds positions 99 to 101, so this page begins in the middle of a tie.
  EXPECT_EQ(page[0]["value"], 966);  // values 999..967 take positions 0..98 three at a time

  // A place deep in the board agrees with the page that holds it.
  const json deep = Board(reader, "?start=2500&max=5");
  ASSERT_EQ(deep.size(), 5u);
  // The middle of the five entries sits at position 2502, so two neighbours on each side give 2500
  // to 2504, the same stretch as deep.
  const std::string id = deep[2]["playerId"];
  const auto found = backend.Store().FindPlayer(id);
  ASSERT_TRUE(found);
  const auto around = backend.Store().GetLeaderboardAround("Coins", *found, 2);
  ASSERT_EQ(around.size(), 5u);
  for (size_t k = 0; k < around.size(); ++k) {
    EXPECT_EQ(around[k].position, deep[k]["position"]);
    EXPECT_EQ(around[k].publicId, deep[k]["playerId"]);
  }
}

}  // namespace
}  // namespace kt::test
