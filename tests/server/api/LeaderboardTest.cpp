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
  for (int value = 40; value >= 0; value -= 10) {
    for (int i = 0; i < 25; ++i) {
      if ((i % 5) * 10 == value) expected.push_back(players[i].id);
    }
  }
  std::vector<std::string> paged;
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
  EXPECT_TRUE(Board(reader, "?start=10000").empty());

  // A change moves the player; ties among the rest stay in joining order.
  client.Call("PUT", PlayerPath(players[0], "statistics"), players[0].ticket,
              {{"statistics", {{{"name", "Coins"}, {"value", 45}}}}});
  const json moved = Board(reader, "?max=3");
  EXPECT_EQ(Names(moved), (std::vector<std::string>{"P00", "P04", "P09"}));
}

TEST_P(LeaderboardTest, RefusesBadPagingAndUnknownStatistics) {
  const TestPlayer reader = Client().NewPlayer();
  for (const char* query : {"?max=101", "?max=0", "?start=-1", "?start=abc", "?start=10001", "?max=1e2"}) {
    const Reply reply = Client().Call("GET", std::string("/v1/leaderboards/Coins") + query, reader.ticket);
    EXPECT_EQ(reply.Error(), "invalid_paging") << query;
  }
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

TEST_P(LeaderboardTest, ManySeededPlayers) {
  TestBackend& backend = Backend();
  std::vector<server::SeedPlayer> seeds;
  for (int i = 0; i < 3000; ++i) {
    const std::string id = [&] {
      char text[17];
      std::snprintf(text, sizeof text, "%016x", 0x100000 + i);
      return std::string(text);
    }();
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
  EXPECT_EQ(page[0]["value"], 966);  // values 999..967 take positions 0..98 three at a time
}

}  // namespace
}  // namespace kt::test
