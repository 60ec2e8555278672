/*
 * Runs request bodies, path values, query values and headers through the parser and compares the
 * error name of each with the expected one. Most tests are tables of input and outcome, with
 * Outcome turning a thrown ApiError into text so that good and bad input share one loop. The names
 * separate the layers of checking: invalid_json for text that does not parse, invalid_request for
 * a wrong shape or type, and more specific names for bad contents.
 */
#include <gtest/gtest.h>

#include <functional>

#include "server/ApiError.h"
#include "server/RequestParser.h"

namespace kt::server {
namespace {

class RequestParserTest : public testing::Test {
 protected:
  // Default limits and the default statistics list are used, so the tests below can build
  // oversized input from Limits{} instead of repeating the numbers.
  RequestParserTest() : parser_(Limits{}, Config{}.statistics) {}

  // The error code the call throws, or "ok".
  static std::string Outcome(const std::function<void()>& call) {
    // Only ApiError becomes a name. Another exception type leaves this function, and gtest then
    // reports the test as failed.
    try {
      call();
      return "ok";
    } catch (const ApiError& error) {
      return std::string(error.Name());
    }
  }

  RequestParser parser_;
};

TEST_F(RequestParserTest, LoginBodies) {
  const std::pair<std::string, std::string> cases[] = {
      {R"({"deviceId":"0123456789abcdef","titleId":"KindTown","createAccount":true})", "ok"},
      {R"({"deviceId":"0123456789abcdef","titleId":"KindTown"})", "ok"},
      {R"({"deviceId":"a1b2c3d4-e5f6:7890.ABCD_ef","titleId":"x"})", "ok"},
      {R"({"deviceId":"short","titleId":"KindTown"})", "invalid_device_id"},
      {R"({"deviceId":"0123456789abcdef' OR '1'='1","titleId":"KindTown"})", "invalid_device_id"},
      {R"({"deviceId":"0123456789abcdef\u0000","titleId":"KindTown"})", "invalid_device_id"},
      {R"({"deviceId":")" + std::string(129, 'a') + R"(","titleId":"KindTown"})", "invalid_device_id"},
      {R"({"deviceId":12345678901234567,"titleId":"KindTown"})", "invalid_request"},
      {R"({"deviceId":"0123456789abcdef","titleId":"KindTown","createAccount":"yes"})", "invalid_request"},
      {R"({"titleId":"KindTown"})", "invalid_request"},
      {R"(["deviceId"])", "invalid_request"},
      {"", "invalid_json"},
      {"{", "invalid_json"},
      {R"({"deviceId":"0123456789abcdef","titleId":"KindTown"} trailing)", "invalid_json"},
      {"{\"deviceId\":\"0123456789abcd\xff\xfe\",\"titleId\":\"KindTown\"}", "invalid_json"},
      {R"({"deviceId":"0123456789abcdef","titleId":"KindTown","titleId":"Other"})", "invalid_json"},
      {R"({"deviceId":"0123456789abcdef","titleId":"KindTown","createAccount":false,"createAccount":true})",
       "invalid_json"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Outcome([&] { parser_.Login(c.first); }), c.second) << c.first;
  }
  // Leaving createAccount out must mean false, so that a login creates an account only when asked
  // to.
  const LoginRequest login = parser_.Login(R"({"deviceId":"0123456789abcdef","titleId":"KindTown"})");
  EXPECT_FALSE(login.createAccount);
}

TEST_F(RequestParserTest, StatisticsUpdates) {
  // Values must be whole numbers in the signed 32-bit range: both ends pass and one step beyond
  // either fails. 18446744073709551615 would turn into -1 if it were narrowed without a check.
  // 1e400 does not fit a double, so it fails as JSON before the value is looked at. Names are
  // case-sensitive, and an unknown member such as "x" is ignored.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"statistics":[{"name":"Coins","value":10},{"name":"JoyStars","value":-3}]})", "ok"},
      {R"({"statistics":[{"name":"Coins","value":2147483647},{"name":"SavedCoins","value":-2147483648}]})",
       "ok"},
      {R"({"statistics":[{"name":"Coins","value":2147483648}]})", "invalid_value"},
      {R"({"statistics":[{"name":"Coins","value":-2147483649}]})", "invalid_value"},
      {R"({"statistics":[{"name":"Coins","value":18446744073709551615}]})", "invalid_value"},
      {R"({"statistics":[{"name":"Coins","value":7.9}]})", "invalid_value"},
      {R"({"statistics":[{"name":"Coins","value":"7"}]})", "invalid_value"},
      {R"({"statistics":[{"name":"Coins","value":1e400}]})", "invalid_json"},
      {R"({"statistics":[{"name":"coins","value":1}]})", "unknown_statistic"},
      {R"({"statistics":[{"name":"Coins'; DROP TABLE statistics;--","value":1}]})", "unknown_statistic"},
      {R"({"statistics":[{"name":"Coins","value":1},{"name":"Coins","value":2}]})", "invalid_request"},
      // The same key in one object, at any depth; the same key in sibling objects is fine.
      {R"({"statistics":[{"name":"Coins","value":1,"value":2}]})", "invalid_json"},
      {R"({"statistics":[{"name":"Coins","name":"JoyStars","value":1}]})", "invalid_json"},
      {R"({"statistics":[{"name":"Coins","value":1}],"statistics":[]})", "invalid_json"},
      {R"({"statistics":[{"name":"Coins","value":1},{"name":"JoyStars","value":1}],"x":{"name":1}})", "ok"},
      {R"({"statistics":[]})", "invalid_request"},
      {R"({"statistics":{"Coins":1}})", "invalid_request"},
      {R"({"statistics":[{"name":"Coins"}]})", "invalid_request"},
      {R"({"statistics":[5]})", "invalid_request"},
      {R"({"stats":[{"name":"Coins","value":1}]})", "invalid_request"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Outcome([&] { parser_.StatisticsUpdate(c.first); }), c.second) << c.first;
  }
  // Nine entries cannot all be different statistics of the eight.
  std::string nine = R"({"statistics":[)";
  // The entries are also duplicates, which alone would give invalid_request, so the expected
  // too_many_keys shows that the count is checked first.
  for (int i = 0; i < 9; ++i) nine += std::string(i ? "," : "") + R"({"name":"Coins","value":1})";
  EXPECT_EQ(Outcome([&] { parser_.StatisticsUpdate(nine + "]}"); }), "too_many_keys");

  const auto values = parser_.StatisticsUpdate(R"({"statistics":[{"name":"DaysSpent","value":4}]})");
  EXPECT_EQ(values, (std::vector<Statistic>{{"DaysSpent", 4}}));
}

TEST_F(RequestParserTest, DataBodies) {
  // One byte over the user limit is still fine as title data, so the two limits must stay apart,
  // with the title limit the larger.
  const std::string long_user_value(Limits{}.maxUserDataValueBytes + 1, 'v');
  const std::string long_title_value(Limits{}.maxTitleDataValueBytes + 1, 'v');
  std::string many = R"({"data":{)";
  // The <= makes one key more than allowed: a limit of 5 would give k0 to k5, six keys. The keys
  // differ, since a repeated one would fail as invalid_json instead.
  for (int i = 0; i <= Limits{}.maxKeysPerRequest; ++i)
    many += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":\"v\"";
  many += "}}";
  // One body with the outcome expected from UserData and the one expected from TitleData.
  struct Case {
    std::string body;
    std::string user;
    std::string title;
  };
  const Case cases[] = {
      {R"({"data":{"Food":"3","Coins":"60"}})", "ok", "ok"},
      {R"({"data":{"Food":"'; DELETE FROM user_data; --"}})", "ok", "ok"},
      {R"({"data":{"Food":null}})", "invalid_request", "ok"},
      {R"({"data":{"Food":3}})", "invalid_request", "invalid_request"},
      {R"({"data":{"Fo od":"3"}})", "invalid_key", "invalid_key"},
      {R"({"data":{"":"3"}})", "invalid_key", "invalid_key"},
      {R"({"data":{"Food'--":"3"}})", "invalid_key", "invalid_key"},
      {R"({"data":{"كعك":"3"}})", "invalid_key", "invalid_key"},
      {R"({"data":{")" + std::string(65, 'k') + R"(":"3"}})", "invalid_key", "invalid_key"},
      {R"({"data":{}})", "invalid_request", "invalid_request"},
      {R"({"data":["Food"]})", "invalid_request", "invalid_request"},
      {R"({"data":{"Food":")" + long_user_value + R"("}})", "value_too_long", "ok"},
      {R"({"data":{"Food":")" + long_title_value + R"("}})", "value_too_long", "value_too_long"},
      {many, "too_many_keys", "too_many_keys"},
      {"{\"data\":{\"Food\":\"\xc3\x28\"}}", "invalid_json", "invalid_json"},
      {R"({"data":{"Food":"cut\u0000here"}})", "invalid_text", "invalid_text"},
  };
  for (const auto& c : cases) {
    // The message shows only the first 80 bytes, because some bodies are longer than a whole value
    // limit.
    EXPECT_EQ(Outcome([&] { parser_.UserData(c.body); }), c.user) << c.body.substr(0, 80);
    EXPECT_EQ(Outcome([&] { parser_.TitleData(c.body); }), c.title) << c.body.substr(0, 80);
  }
  const auto changes = parser_.TitleData(R"({"data":{"CurrentTheme":"Eid","Old":null}})");
  EXPECT_EQ(changes.at("CurrentTheme"), std::optional<std::string>("Eid"));
  // A null stays in the result as an empty optional; at() would throw if the key had been dropped.
  EXPECT_EQ(changes.at("Old"), std::nullopt);
}

TEST_F(RequestParserTest, PathAndQueryValues) {
  EXPECT_EQ(Outcome([&] { parser_.PlayerId("0123456789abcdef"); }), "ok");
  // A player id is 16 lowercase hex digits. The list has capitals, 15 and 17 digits, and two texts
  // of the right length with a wrong character in them.
  for (const char* bad : {"0123456789ABCDEF", "0123456789abcde", "0123456789abcdef0", "", "../../etc/passwd",
                          "0123456789abcde\xff", "0123456789abcd' "}) {
    EXPECT_EQ(Outcome([&] { parser_.PlayerId(bad); }), "invalid_player_id") << bad;
  }
  // Statistic names must match letter for letter: FinantialStars is known and FinancialStars is
  // not.
  EXPECT_EQ(Outcome([&] { parser_.StatisticName("FinantialStars"); }), "ok");
  EXPECT_EQ(Outcome([&] { parser_.StatisticName("FinancialStars"); }), "unknown_statistic");

  // A repeated key is returned once, not refused as a repeated statistic is.
  EXPECT_EQ(parser_.Keys("CurrentTheme,Other,CurrentTheme"),
            (std::vector<std::string>{"CurrentTheme", "Other"}));
  // An empty text means no keys, but an empty part between or after commas is an error.
  EXPECT_TRUE(parser_.Keys("").empty());
  for (const char* bad : {",", "a,,b", "a,", "a b", "a;b", "\xff"}) {
    EXPECT_EQ(Outcome([&] { parser_.Keys(bad); }), "invalid_key") << bad;
  }
  std::string many;
  // The keys are numbered so that dropping repeats cannot bring the list back under the limit.
  for (int i = 0; i <= Limits{}.maxKeysPerRequest; ++i) many += (i ? ",k" : "k") + std::to_string(i);
  EXPECT_EQ(Outcome([&] { parser_.Keys(many); }), "too_many_keys");
}

TEST_F(RequestParserTest, LeaderboardPaging) {
  // Empty texts stand for parameters that were not given and yield the defaults.
  const Paging defaults = parser_.LeaderboardPaging("", "");
  EXPECT_EQ(defaults.start, 0);
  EXPECT_EQ(defaults.max, 20);
  // 100 is the largest page accepted; 101 is in the refused list below.
  const Paging chosen = parser_.LeaderboardPaging("40", "100");
  EXPECT_EQ(chosen.start, 40);
  EXPECT_EQ(chosen.max, 100);
  // Pairs of start and max. A start above 10000 is refused, and the twenty nines exceed even 64
  // bits, so overflow must be an error and not wrap. Signs, spaces, fractions and hex prefixes are
  // not read as far as they go but refused whole.
  const std::pair<const char*, const char*> bad[] = {
      {"-1", ""},  {"", "0"},   {"", "101"},   {"x", ""},
      {"1.5", ""}, {" 1", ""},  {"10001", ""}, {"99999999999999999999", ""},
      {"", "-5"},  {"0x10", ""}};
  for (const auto& c : bad) {
    EXPECT_EQ(Outcome([&] { parser_.LeaderboardPaging(c.first, c.second); }), "invalid_paging")
        << c.first << " " << c.second;
  }
}

TEST_F(RequestParserTest, BearerTokens) {
  EXPECT_EQ(RequestParser::BearerToken("Bearer abc.def"), "abc.def");
  // An empty header is reported as missing; one with another scheme, or with "bearer" in small
  // letters, is reported as invalid.
  EXPECT_EQ(Outcome([] { RequestParser::BearerToken(""); }), "missing_ticket");
  EXPECT_EQ(Outcome([] { RequestParser::BearerToken("Basic dXNlcjpwYXNz"); }), "invalid_ticket");
  EXPECT_EQ(Outcome([] { RequestParser::BearerToken("bearer abc"); }), "invalid_ticket");
}

TEST_F(RequestParserTest, DisplayNameBodies) {
  // The spaces around the name are trimmed before it is kept.
  EXPECT_EQ(parser_.Name(R"({"displayName":" سارة "})").Text(), "سارة");
  // A single letter has the right type but is no valid name, hence a different error from the two
  // shape mistakes below.
  EXPECT_EQ(Outcome([&] { parser_.Name(R"({"displayName":"a"})"); }), "invalid_display_name");
  EXPECT_EQ(Outcome([&] { parser_.Name(R"({"displayName":["Ali"]})"); }), "invalid_request");
  EXPECT_EQ(Outcome([&] { parser_.Name(R"({"name":"Ali"})"); }), "invalid_request");
}

}  // namespace
}  // namespace kt::server
