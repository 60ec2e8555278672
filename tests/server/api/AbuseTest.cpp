#include "tests/server/api/ApiTest.h"
#include "tests/support/LogCapture.h"

namespace kt::test {
namespace {

using nlohmann::json;

class AbuseTest : public ApiTest {
 protected:
  Reply LoginAs(const std::string& device, bool create, const ApiClient::Headers& headers = {}) {
    const json body{{"deviceId", device}, {"titleId", "KindTown"}, {"createAccount", create}};
    return Client().Send("POST", "/v1/login", body.dump(), headers);
  }
};
KT_BOTH_STORES(AbuseTest);

// Every refusal names its kind in the log, and says how many it stands for.
long LoggedRefusals(const LogCapture& log, const std::string& kind) {
  long total = 0;
  for (const auto& entry : log.Entries()) {
    const json line = json::parse(entry.message, nullptr, false);
    if (line.is_object() && line.value("event", "") == "refused" && line.value("kind", "") == kind)
      total += line.value("count", 0L);
  }
  return total;
}

TEST_P(AbuseTest, AnAccountFloodFromOneAddressIsRefused) {
  Backend([](server::Config& c) { c.addressLimits.newAccounts = {0.001, 20}; });
  LogCapture log;
  int created = 0;
  int refused = 0;
  for (int i = 0; i < 200; ++i) {
    // A forged forwarded header changes nothing: no proxy is trusted.
    const Reply reply = LoginAs("flood-device-" + std::to_string(1000000 + i), true,
                                {{"X-Forwarded-For", "10.0.0." + std::to_string(i % 250)}});
    if (reply.status == 200) ++created;
    if (reply.status == 429) {
      ++refused;
      EXPECT_EQ(reply.Error(), "rate_limited");
    }
  }
  EXPECT_EQ(created, 20);
  EXPECT_EQ(refused, 180);
  EXPECT_GE(LoggedRefusals(log, "new_accounts"), 1);
  // Accounts that exist still sign in.
  EXPECT_EQ(LoginAs("flood-device-1000000", false).status, 200);
}

TEST_P(AbuseTest, LoginsPerAddressHaveABudget) {
  Backend([](server::Config& c) { c.addressLimits.logins = {0.001, 5}; });
  LogCapture log;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(LoginAs("budget-device-000001", true).status, 200) << i;
  const Reply refused = LoginAs("budget-device-000001", true);
  EXPECT_EQ(refused.status, 429);
  EXPECT_EQ(refused.Error(), "rate_limited");
  EXPECT_GE(std::stoi(refused.retryAfter.empty() ? "0" : refused.retryAfter), 1);
  EXPECT_EQ(LoggedRefusals(log, "logins"), 1);
}

TEST_P(AbuseTest, FailedTicketChecksStopTheGuessing) {
  Backend([](server::Config& c) { c.addressLimits.failedTickets = {0.001, 5}; });
  const TestPlayer me = Client().NewPlayer();
  std::string guess = me.ticket;
  guess.back() = guess.back() == 'A' ? 'B' : 'A';
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(Client().Call("GET", PlayerPath(me, "profile"), guess).status, 401) << i;
  const Reply refused = Client().Call("GET", PlayerPath(me, "profile"), guess);
  EXPECT_EQ(refused.status, 429);
  EXPECT_FALSE(refused.retryAfter.empty());
  // While the address is spent, a right ticket from it gets no answer about validity either.
  EXPECT_EQ(Client().Call("GET", PlayerPath(me, "profile"), me.ticket).status, 429);
}

TEST_P(AbuseTest, AForwardedAddressIsBelievedOnlyFromATrustedProxy) {
  Backend([](server::Config& c) {
    c.trustedProxies = {"127.0.0.1"};
    c.addressLimits.newAccounts = {0.001, 2};
  });
  int device = 0;
  auto create = [&](const std::string& forwardedFor) {
    const ApiClient::Headers headers =
        forwardedFor.empty() ? ApiClient::Headers{} : ApiClient::Headers{{"X-Forwarded-For", forwardedFor}};
    return LoginAs("proxied-device-" + std::to_string(100000 + ++device), true, headers).status;
  };
  for (const std::string client : {"203.0.113.5", "203.0.113.6", "2001:db8::7"}) {
    EXPECT_EQ(create(client), 200) << client;
    EXPECT_EQ(create(client), 200) << client;
    EXPECT_EQ(create(client), 429) << client;
  }
  // The client may write anything left of what the proxy appended; only the proxy's hop counts.
  EXPECT_EQ(create("198.51.100.1, 203.0.113.5"), 429);
  EXPECT_EQ(create("203.0.113.5, 198.51.100.2"), 200);
  // The same address in another spelling is the same client.
  EXPECT_EQ(create("::ffff:203.0.113.6"), 429);
  EXPECT_EQ(create("2001:db8:0::7"), 429);
  // The proxy's own requests count as the proxy.
  EXPECT_EQ(create(""), 200);
}

}  // namespace
}  // namespace kt::test
