/*
 * Drives the running server through its HTTP API to check login, ticket validation, access between
 * players, the per-player request limit and the pruning of old sessions. Tests log players in
 * through the client and use the returned ids and tickets in later calls, comparing both the
 * status and the error name of the replies. Server and client are created on first use and then
 * kept for the whole test, so a test that needs other settings must pass them to Backend() before
 * it first touches Client(). Expiry and session age are tested by advancing the server's clock
 * instead of waiting.
 */
#include "tests/server/api/ApiTest.h"

namespace kt::test {
namespace {

using nlohmann::json;

class AuthTest : public ApiTest {};
KT_BOTH_STORES(AuthTest);

// With create false an unknown device is answered with 404; with create true it gets an account.
// The default title is the one the server accepts, so only a test about titles needs to pass
// another.
json LoginBody(const std::string& device, bool create, const std::string& title = "KindTown") {
  return {{"deviceId", device}, {"titleId", title}, {"createAccount", create}};
}

// The same device goes through three logins in a fixed order: unknown without creation, then
// creation, then a plain login. The last must find the account of the second, so swapping the
// steps would change every expected answer.
TEST_P(AuthTest, LoginCreatesOnceAndFindsTheSameAccountAgain) {
  ApiClient& client = Client();
  const std::string device = "a1b2c3d4e5f60718";
  const Reply unknown = client.Call("POST", "/v1/login", "", LoginBody(device, false));
  EXPECT_EQ(unknown.status, 404);
  EXPECT_EQ(unknown.Error(), "account_not_found");

  const Reply created = client.Call("POST", "/v1/login", "", LoginBody(device, true));
  ASSERT_EQ(created.status, 200) << created.text;
  EXPECT_TRUE(created.body["newlyCreated"].get<bool>());
  EXPECT_EQ(created.body["playerId"].get<std::string>().size(), 16u);

  const Reply again = client.Call("POST", "/v1/login", "", LoginBody(device, false));
  ASSERT_EQ(again.status, 200);
  EXPECT_FALSE(again.body["newlyCreated"].get<bool>());
  EXPECT_EQ(again.body["playerId"], created.body["playerId"]);
  // Each login issues its own ticket, even though the account behind it is the same.
  EXPECT_NE(again.body["sessionTicket"], created.body["sessionTicket"]);

  // This device id differs from the first only in its last digit (8 becomes 9), so a match on part
  // of the id would show up as a shared account.
  const Reply other = client.Call("POST", "/v1/login", "", LoginBody("a1b2c3d4e5f60719", true));
  EXPECT_NE(other.body["playerId"], created.body["playerId"]);

  // The device is known and creation is allowed, which leaves the title as the only reason for a
  // refusal.
  const Reply wrong_title = client.Call("POST", "/v1/login", "", LoginBody(device, true, "OtherGame"));
  EXPECT_EQ(wrong_title.Error(), "unknown_title");
}

// Takes one valid ticket, damages it in different ways and sends each variant to the same path, so
// that the Authorization header alone decides the outcome. The clock moves only after the table
// has run, because the "valid" row needs a ticket that is still alive.
TEST_P(AuthTest, TicketMatrix) {
  TestBackend& backend = Backend();
  ApiClient& client = Client();
  const TestPlayer me = client.NewPlayer();
  const std::string& ticket = me.ticket;
  // The dot splits the ticket into a session part before it and a secret part after it. Changing a
  // character on one side leaves the other side intact, so each half is tested on its own.
  const size_t dot = ticket.find('.');
  std::string wrong_secret = ticket;
  // Swapping A for B and anything else for A guarantees a different character; writing a fixed
  // letter would sometimes leave the ticket unchanged and valid.
  wrong_secret[dot + 5] = wrong_secret[dot + 5] == 'A' ? 'B' : 'A';
  std::string unknown_id = ticket;
  unknown_id[3] = unknown_id[3] == 'A' ? 'B' : 'A';

  // An empty error marks the row that must succeed with 200; any other row must give 401 with
  // exactly that error.
  struct Case {
    const char* label;
    ApiClient::Headers headers;
    std::string error;
  };
  const Case cases[] = {
      {"no header", {}, "missing_ticket"},
      {"empty bearer", {{"Authorization", "Bearer "}}, "invalid_ticket"},
      {"other scheme", {{"Authorization", "Basic " + ticket}}, "invalid_ticket"},
      {"garbage", {{"Authorization", "Bearer not-a-ticket"}}, "invalid_ticket"},
      {"wrong secret", {{"Authorization", "Bearer " + wrong_secret}}, "invalid_ticket"},
      {"unknown session", {{"Authorization", "Bearer " + unknown_id}}, "invalid_ticket"},
      {"ticket with junk after it", {{"Authorization", "Bearer " + ticket + "x"}}, "invalid_ticket"},
      {"invalid utf-8", {{"Authorization", "Bearer \xff\xfe" + ticket.substr(2)}}, "invalid_ticket"},
      {"operator key is no ticket", {{"X-Operator-Key", "anything-at-all-here"}}, "missing_ticket"},
      {"valid", {{"Authorization", "Bearer " + ticket}}, ""},
  };
  for (const auto& c : cases) {
    // Send takes the headers as they are, which allows malformed schemes and missing headers that
    // a plain ticket argument could not express.
    const Reply reply = client.Send("GET", PlayerPath(me, "profile"), "", c.headers);
    EXPECT_EQ(reply.Error(), c.error) << c.label;
    EXPECT_EQ(reply.status, c.error.empty() ? 200 : 401) << c.label;
  }

  // The lifetime is exclusive at its end: with a lifetime of 100 seconds the ticket still works at
  // 99 and is refused at 100. An expired ticket also has its own error, distinct from
  // invalid_ticket.
  backend.AdvanceClock(backend.Config().ticketLifetimeSeconds - 1);
  EXPECT_EQ(client.Call("GET", PlayerPath(me, "profile"), ticket).status, 200);
  backend.AdvanceClock(1);
  const Reply expired = client.Call("GET", PlayerPath(me, "profile"), ticket);
  EXPECT_EQ(expired.status, 401);
  EXPECT_EQ(expired.Error(), "ticket_expired");
  // Logging in again gives a working ticket.
  const TestPlayer renewed = client.Login("test-device-renew-0001");
  EXPECT_EQ(client.Call("GET", PlayerPath(renewed, "profile"), renewed.ticket).status, 200);
}

TEST_P(AuthTest, EveryCallButLoginAndHealthNeedsATicket) {
  ApiClient& client = Client();
  const TestPlayer me = client.NewPlayer("Ticketed");
  const TestPlayer other = client.NewPlayer("Other Player");
  const std::pair<std::string, std::string> calls[] = {
      {"GET", PlayerPath(me, "profile")},
      {"PUT", PlayerPath(me, "display-name")},
      {"GET", PlayerPath(me, "statistics")},
      {"PUT", PlayerPath(me, "statistics")},
      {"GET", PlayerPath(me, "friends")},
      {"POST", PlayerPath(me, "friends")},
      {"DELETE", PlayerPath(me, "friends/" + other.id)},
      {"GET", PlayerPath(me, "user-data")},
      {"PUT", PlayerPath(me, "user-data")},
      {"GET", "/v1/leaderboards/Coins"},
      {"GET", "/v1/title-data?keys=CurrentTheme"},
  };
  for (const auto& [method, path] : calls) {
    // One body serves every PUT and POST, though it does not fit statistics or user data. The
    // expected 401 therefore also requires the ticket check to come before any judgement of the
    // body.
    const std::string body = method == "PUT" || method == "POST" ? R"({"displayName":"Other Player"})" : "";
    const Reply reply = client.Send(method, path, body);
    EXPECT_EQ(reply.status, 401) << method << " " << path;
    EXPECT_EQ(reply.Error(), "missing_ticket") << method << " " << path;
  }
  EXPECT_EQ(client.Send("GET", "/v1/health").status, 200);
}

TEST_P(AuthTest, APlayerCannotTouchAnotherPlayersData) {
  ApiClient& client = Client();
  const TestPlayer me = client.NewPlayer("Intruder");
  const TestPlayer victim = client.NewPlayer("Victim");
  const TestPlayer third = client.NewPlayer("Third");
  // Gives the victim known statistics, friends and user data first, so that the reads after the
  // refused attempts have definite values to compare with.
  ASSERT_EQ(client
                .Call("PUT", PlayerPath(victim, "statistics"), victim.ticket,
                      {{"statistics", {{{"name", "Coins"}, {"value", 77}}}}})
                .status,
            200);
  ASSERT_EQ(
      client.Call("POST", PlayerPath(victim, "friends"), victim.ticket, {{"displayName", "Third"}}).status,
      200);
  ASSERT_EQ(
      client.Call("PUT", PlayerPath(victim, "user-data"), victim.ticket, {{"data", {{"Food", "2"}}}}).status,
      200);

  struct Attempt {
    std::string method;
    std::string path;
    json body;
  };
  const Attempt attempts[] = {
      {"PUT", PlayerPath(victim, "display-name"), {{"displayName", "Hacked"}}},
      {"PUT", PlayerPath(victim, "statistics"), {{"statistics", {{{"name", "Coins"}, {"value", 0}}}}}},
      {"PUT", PlayerPath(victim, "user-data"), {{"data", {{"Food", "0"}}}}},
      {"GET", PlayerPath(victim, "user-data"), nullptr},
      {"GET", PlayerPath(victim, "friends"), nullptr},
      {"POST", PlayerPath(victim, "friends"), {{"displayName", "Intruder"}}},
      {"DELETE", PlayerPath(victim, "friends/" + third.id), nullptr},
      // Strangers may not read either, and an unknown id looks the same as a stranger.
      {"GET", PlayerPath(victim, "profile"), nullptr},
      {"GET", PlayerPath(victim, "statistics"), nullptr},
      {"GET", "/v1/players/0000000000000000/profile", nullptr},
  };
  for (const auto& a : attempts) {
    // The ticket is valid but belongs to someone else, hence 403 and not the 401 of a bad ticket.
    const Reply reply = client.Call(a.method, a.path, me.ticket, a.body);
    EXPECT_EQ(reply.status, 403) << a.method << " " << a.path;
    EXPECT_EQ(reply.Error(), "forbidden") << a.method << " " << a.path;
  }

  // A 403 alone does not prove that nothing was written. Reading back with the victim's own ticket
  // shows the name, the 77 coins and the Food value as they were set up, not the values from the
  // attempts.
  const Reply profile = client.Call("GET", PlayerPath(victim, "profile"), victim.ticket);
  EXPECT_EQ(profile.body["displayName"], "Victim");
  EXPECT_EQ(profile.body["statistics"], json::parse(R"([{"name":"Coins","value":77}])"));
  const Reply data = client.Call("GET", PlayerPath(victim, "user-data"), victim.ticket);
  EXPECT_EQ(data.body["data"], json::parse(R"({"Food":"2"})"));
  const Reply friends = client.Call("GET", PlayerPath(victim, "friends"), victim.ticket);
  EXPECT_EQ(friends.body["friends"].size(), 1u);

  // Once the victim is my friend, I may read (only read) their profile and statistics.
  ASSERT_EQ(client.Call("POST", PlayerPath(me, "friends"), me.ticket, {{"displayName", "Victim"}}).status,
            200);
  EXPECT_EQ(client.Call("GET", PlayerPath(victim, "profile"), me.ticket).body["displayName"], "Victim");
  EXPECT_EQ(client.Call("GET", PlayerPath(victim, "statistics"), me.ticket).status, 200);
  // Same request shape as the refused attempt above, now sent as a friend: friendship opens
  // reading, while writing stays with the owner.
  EXPECT_EQ(client
                .Call("PUT", PlayerPath(victim, "statistics"), me.ticket,
                      {{"statistics", {{{"name", "Coins"}, {"value", 0}}}}})
                .status,
            403);
}

TEST_P(AuthTest, RateLimitIsPerPlayerNotPerTicket) {
  // These settings must be given before the first Client() call, which would otherwise start a
  // server with the defaults. At 0.001 requests per second a new one becomes available only after
  // about 1000 seconds, so in practice the test has exactly the burst of 3.
  Backend([](server::Config& c) {
    c.rateLimit.perSecond = 0.001;
    c.rateLimit.burst = 3;
  });
  ApiClient& client = Client();
  const TestPlayer first = client.Login("test-device-rate-limited");
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(client.Call("GET", PlayerPath(first, "profile"), first.ticket).status, 200);
  const Reply limited = client.Call("GET", PlayerPath(first, "profile"), first.ticket);
  EXPECT_EQ(limited.status, 429);
  EXPECT_EQ(limited.Error(), "rate_limited");
  // Another player still gets through at this point, which shows that the spent budget belongs to
  // the first player and not to the server or the address.
  const TestPlayer second = client.NewPlayer();
  EXPECT_EQ(client.Call("GET", PlayerPath(second, "profile"), second.ticket).status, 200);
  // Logging in again brings no fresh budget.
  for (int i = 0; i < 5; ++i) {
    const TestPlayer again = client.Login("test-device-rate-limited");
    EXPECT_EQ(again.id, first.id);
    const Reply retried = client.Call("GET", PlayerPath(again, "profile"), again.ticket);
    EXPECT_EQ(retried.status, 429) << "login " << i;
  }
  // The oldest ticket is refused as well: all tickets of a player draw on one budget.
  EXPECT_EQ(client.Call("GET", PlayerPath(first, "profile"), first.ticket).status, 429);
}

TEST_P(AuthTest, OldSessionsArePrunedAtLogin) {
  Backend([](server::Config& c) { c.limits.sessionsPerPlayer = 3; });
  ApiClient& client = Client();
  std::vector<TestPlayer> logins;
  for (int i = 0; i < 5; ++i) {
    logins.push_back(client.Login("test-device-many-logins"));
    // Used at once, so a server that keeps sessions in memory holds it when a later login prunes it.
    ASSERT_EQ(client.Call("GET", PlayerPath(logins.back(), "profile"), logins.back().ticket).status, 200);
    // Moves the clock on between logins so that the sessions differ in age and it is clear which
    // are the oldest.
    Backend().AdvanceClock(1);
  }
  for (int i = 0; i < 5; ++i) {
    const Reply reply = client.Call("GET", PlayerPath(logins[i], "profile"), logins[i].ticket);
    // With five logins and room for three sessions, logins 0 and 1 are gone and 2, 3 and 4 still
    // work.
    EXPECT_EQ(reply.status, i < 2 ? 401 : 200) << "login " << i;
  }
}

}  // namespace
}  // namespace kt::test
