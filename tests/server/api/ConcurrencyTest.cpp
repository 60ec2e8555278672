/*
 * Sends requests from several threads at once to check that writes are neither lost nor mixed up
 * and that limits and unique names hold under a race. Together() starts the threads, releases them
 * at the same moment and joins them before it returns; the tests then read the stored state back
 * from the main thread. Players and settings are prepared before the race. Threads report through
 * atomics or through vector elements of their own, so no test needs a lock.
 */
#include <atomic>
#include <set>
#include <thread>

#include "tests/server/api/ApiTest.h"

namespace kt::test {
namespace {

using nlohmann::json;

class ConcurrencyTest : public ApiTest {
 protected:
  // Runs body(i) on count threads at once, each with its own client.
  void Together(int count, const std::function<void(int, ApiClient&)>& body) {
    // Fetched before any thread starts, because Backend() creates the server on first use without
    // locking.
    TestBackend& backend = Backend();
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) {
      // The index is captured by value since the loop goes on changing it. Everything else is
      // captured by reference, which is valid because the threads are joined before these locals
      // go out of scope.
      threads.emplace_back([&, i] {
        ApiClient client = backend.Client();
        // Counted only once the client exists, so setup time does not spread the starts: every
        // thread spins until the last one has arrived.
        ++ready;
        while (ready.load() < count) std::this_thread::yield();
        body(i, client);
      });
    }
    // After the joins the caller can read whatever the threads wrote without further
    // synchronisation.
    for (auto& thread : threads) thread.join();
  }
};
KT_BOTH_STORES(ConcurrencyTest);

TEST_P(ConcurrencyTest, ARefusedWriteAmongConcurrentOnesUndoesOnlyItself) {
  // Writes that arrive together may share one transaction; the one that breaks a limit must not
  // take the others with it, nor leave part of itself behind.
  constexpr int kWriters = 8;
  constexpr int kRounds = 30;
  // The burst is raised well above the 30 writes per player, so that a 429 cannot be mistaken for
  // a wrong answer.
  Backend([](server::Config& c) {
    c.rateLimit.burst = 1000;
    c.limits.maxUserDataKeys = 3;
  });
  std::vector<TestPlayer> players;
  for (int i = 0; i < kWriters; ++i) players.push_back(Client().NewPlayer());
  std::atomic<int> wrong{0};
  Together(kWriters, [&](int i, ApiClient& client) {
    const TestPlayer& me = players[i];
    for (int round = 0; round < kRounds; ++round) {
      // Odd writers try four new keys at once, over the limit of three.
      const json data = i % 2 == 1 ? json{{"A", "1"}, {"B", "1"}, {"C", "1"}, {"D", "1"}}
                                   : json{{"Round", std::to_string(round)}};
      const Reply reply = client.Call("PUT", PlayerPath(me, "user-data"), me.ticket, {{"data", data}});
      if (reply.status != (i % 2 == 1 ? 400 : 200)) ++wrong;
    }
  });
  EXPECT_EQ(wrong.load(), 0);
  for (int i = 0; i < kWriters; ++i) {
    const json data =
        Client().Call("GET", PlayerPath(players[i], "user-data"), players[i].ticket).body["data"];
    // Odd writers must end with no keys at all, not with the first three that would have fitted.
    // Even writers overwrite one key each round and end with "29".
    const json expected = i % 2 == 1 ? json::object() : json{{"Round", std::to_string(kRounds - 1)}};
    EXPECT_EQ(data, expected) << i;
  }
}

TEST_P(ConcurrencyTest, WritersOfDifferentPlayersDoNotLoseUpdates) {
  constexpr int kWriters = 8;
  constexpr int kRounds = 40;
  Backend([](server::Config& c) { c.rateLimit.burst = 1000; });
  std::vector<TestPlayer> players;
  for (int i = 0; i < kWriters; ++i) players.push_back(Client().NewPlayer("Writer " + std::to_string(i)));
  std::atomic<int> failures{0};
  Together(kWriters, [&](int i, ApiClient& client) {
    const TestPlayer& me = players[i];
    for (int round = 1; round <= kRounds; ++round) {
      // Values of different writers cannot collide, as rounds stay far below 1000: writer 3 goes
      // from 3001 to 3040.
      const json stats = {{{"name", "Coins"}, {"value", i * 1000 + round}},
                          {{"name", "DaysSpent"}, {"value", round}}};
      if (client.Call("PUT", PlayerPath(me, "statistics"), me.ticket, {{"statistics", stats}}).status != 200)
        ++failures;
      // The round modulo 10 cycles through the keys Round0 to Round9, so forty rounds leave ten
      // keys, each written four times. Round0 is written last in round 40.
      if (client
              .Call("PUT", PlayerPath(me, "user-data"), me.ticket,
                    {{"data", {{"Round" + std::to_string(round % 10), std::to_string(round)}}}})
              .status != 200) {
        ++failures;
      }
      // Mixes leaderboard reads in with the writes, so that reading is exercised while scores
      // change.
      if (client.Call("GET", "/v1/leaderboards/Coins?max=5", me.ticket).status != 200) ++failures;
    }
  });
  EXPECT_EQ(failures.load(), 0);
  for (int i = 0; i < kWriters; ++i) {
    const json profile = Client().Call("GET", PlayerPath(players[i], "profile"), players[i].ticket).body;
    EXPECT_EQ(profile["statistics"],
              json::parse("[{\"name\":\"Coins\",\"value\":" + std::to_string(i * 1000 + kRounds) +
                          "},{\"name\":\"DaysSpent\",\"value\":" + std::to_string(kRounds) + "}]"));
    const json data =
        Client().Call("GET", PlayerPath(players[i], "user-data"), players[i].ticket).body["data"];
    EXPECT_EQ(data.size(), 10u);
    EXPECT_EQ(data["Round0"], std::to_string(kRounds));
  }
  const json board = Client().Call("GET", "/v1/leaderboards/Coins?max=3", players[0].ticket).body["entries"];
  // The last writer has the highest final score, 7040, and must lead the board.
  EXPECT_EQ(board[0]["playerId"], players[kWriters - 1].id);
}

TEST_P(ConcurrencyTest, OnePlayersWritesThatArriveTogetherEachAnswerWithTheirOwnValue) {
  // Writes of one player may share a batch; each answer shows the state right after its own write,
  // and no statistic the writes did not name is lost.
  constexpr int kClients = 8;
  constexpr int kRounds = 20;
  Backend([](server::Config& c) { c.rateLimit.burst = 1000; });
  const TestPlayer me = Client().NewPlayer();
  ASSERT_EQ(Client()
                .Call("PUT", PlayerPath(me, "statistics"), me.ticket,
                      {{"statistics", {{{"name", "DaysSpent"}, {"value", 9}}}}})
                .status,
            200);
  std::atomic<int> wrong{0};
  Together(kClients, [&](int i, ApiClient& client) {
    for (int round = 0; round < kRounds; ++round) {
      // Encodes client and round in the value, so each answer can be matched to its write: 2005 is
      // client 2 in round 5.
      const int coins = i * 1000 + round;
      const Reply reply = client.Call("PUT", PlayerPath(me, "statistics"), me.ticket,
                                      {{"statistics", {{{"name", "Coins"}, {"value", coins}}}}});
      // The answer must hold this client's own coins, even if another client's write follows
      // directly, together with the DaysSpent value stored before the race.
      const json expected = {{{"name", "Coins"}, {"value", coins}}, {{"name", "DaysSpent"}, {"value", 9}}};
      if (reply.status != 200 || reply.body["statistics"] != expected) ++wrong;
    }
  });
  EXPECT_EQ(wrong.load(), 0);
  const json stored = Client().Call("GET", PlayerPath(me, "statistics"), me.ticket).body["statistics"];
  ASSERT_EQ(stored.size(), 2u) << stored.dump();
  // Any client may write last, but each one waits for its answer before sending the next write.
  // The final value is therefore some client's last round, such as 4019, and the remainder is 19.
  EXPECT_EQ(stored[0]["value"].get<int>() % 1000, kRounds - 1);
  EXPECT_EQ(stored[1]["value"], 9);
}

TEST_P(ConcurrencyTest, OneNameOneWinner) {
  constexpr int kRivals = 8;
  std::vector<TestPlayer> players;
  for (int i = 0; i < kRivals; ++i) players.push_back(Client().NewPlayer());
  // Sized in advance, so that each thread writes only its own element and the vector never
  // reallocates during the race.
  std::vector<int> statuses(kRivals);
  Together(kRivals, [&](int i, ApiClient& client) {
    // The two spellings differ only in case and count as the same name, so a single rival wins and
    // the other seven get 409.
    const std::string name = i % 2 == 0 ? "Popular Name" : "POPULAR name";
    statuses[i] =
        client.Call("PUT", PlayerPath(players[i], "display-name"), players[i].ticket, {{"displayName", name}})
            .status;
  });
  EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 200), 1);
  EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 409), kRivals - 1);
}

TEST_P(ConcurrencyTest, SameNewDeviceLoggingInTogetherGetsOneAccount) {
  constexpr int kLogins = 8;
  std::vector<json> replies(kLogins);
  Together(kLogins, [&](int i, ApiClient& client) {
    replies[i] =
        client
            .Call("POST", "/v1/login", "",
                  {{"deviceId", "same-device-raced-0001"}, {"titleId", "KindTown"}, {"createAccount", true}})
            .body;
  });
  std::set<std::string> ids;
  int created = 0;
  for (const auto& reply : replies) {
    // Stops here on an error reply, since the lookups below go through a const json, where
    // operator[] on a missing key is undefined behaviour.
    ASSERT_TRUE(reply.is_object() && reply.contains("playerId")) << reply.dump();
    ids.insert(reply["playerId"]);
    created += reply["newlyCreated"].get<bool>() ? 1 : 0;
  }
  EXPECT_EQ(ids.size(), 1u);
  // Exactly one login may report that it created the account; the others must find it, even though
  // all of them asked for creation.
  EXPECT_EQ(created, 1);
}

TEST_P(ConcurrencyTest, FriendLimitHoldsUnderConcurrentAdds) {
  constexpr int kCandidates = 8;
  Backend([](server::Config& c) { c.limits.maxFriends = 3; });
  const TestPlayer me = Client().NewPlayer("Popular Kid");
  for (int i = 0; i < kCandidates; ++i) Client().NewPlayer("Candidate " + std::to_string(i));
  std::atomic<int> added{0};
  // All threads act for the same player with the same ticket, each adding a different candidate,
  // so they compete for the three places.
  Together(kCandidates, [&](int i, ApiClient& client) {
    const Reply reply = client.Call("POST", PlayerPath(me, "friends"), me.ticket,
                                    {{"displayName", "Candidate " + std::to_string(i)}});
    if (reply.status == 200) ++added;
  });
  EXPECT_EQ(added.load(), 3);
  // Checks the stored list as well as the answers: three successes must correspond to three
  // friends actually kept.
  EXPECT_EQ(Client().Call("GET", PlayerPath(me, "friends"), me.ticket).body["friends"].size(), 3u);
}

}  // namespace
}  // namespace kt::test
