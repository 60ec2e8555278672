/*
 * Covers title data, the texts an operator writes and players read. Write sends the operator key
 * in a header, Read uses a player's ticket, and refused writes are followed by a read that must
 * find nothing. One test runs without a configured key, where writing is off altogether; the other
 * sets one and tries wrong credentials before the right key.
 */
#include "tests/server/api/ApiTest.h"

namespace kt::test {
namespace {

using nlohmann::json;

constexpr const char* kOperatorKey = "test-operator-key-4f1c9a";

class TitleDataTest : public ApiTest {
 protected:
  // An empty key leaves the header out instead of sending it empty.
  Reply Write(const json& data, const std::string& key) {
    ApiClient::Headers headers;
    if (!key.empty()) headers.emplace_back("X-Operator-Key", key);
    return Client().Send("PUT", "/v1/title-data", json{{"data", data}}.dump(), headers);
  }
  // The keys go into the URL as they are, separated by commas, so callers must pass text that
  // needs no escaping.
  json Read(const TestPlayer& player, const std::string& keys) {
    const Reply reply = Client().Call("GET", "/v1/title-data?keys=" + keys, player.ticket);
    EXPECT_EQ(reply.status, 200) << reply.text;
    return reply.body["data"];
  }
};
KT_BOTH_STORES(TitleDataTest);

TEST_P(TitleDataTest, WithoutAnOperatorKeyWritesAreOff) {
  const TestPlayer player = Client().NewPlayer();
  // Even the key used by the other test is refused, with 403 and not 401: no key can be right
  // while none is configured.
  for (const char* key : {"", "anything", kOperatorKey}) {
    const Reply reply = Write({{"CurrentTheme", "Eid"}}, key);
    EXPECT_EQ(reply.status, 403) << key;
    EXPECT_EQ(reply.Error(), "operator_disabled") << key;
  }
  EXPECT_EQ(Read(player, "CurrentTheme"), json::object());
}

TEST_P(TitleDataTest, OperatorWritesAndPlayersRead) {
  Backend([](server::Config& c) { c.operatorKey = kOperatorKey; });
  const TestPlayer player = Client().NewPlayer();
  EXPECT_EQ(Read(player, "CurrentTheme"), json::object());

  struct Attempt {
    const char* label;
    ApiClient::Headers headers;
  };
  // The near misses differ in the last character, stop after ten, or run one too long, so neither
  // a prefix comparison in either direction nor a partial match would refuse them all.
  const Attempt refused[] = {
      {"no key", {}},
      {"wrong key", {{"X-Operator-Key", "test-operator-key-4f1c9b"}}},
      {"prefix of the key", {{"X-Operator-Key", std::string(kOperatorKey).substr(0, 10)}}},
      {"key with more after it", {{"X-Operator-Key", std::string(kOperatorKey) + "0"}}},
      {"a player's ticket", {{"Authorization", "Bearer " + player.ticket}}},
  };
  for (const auto& a : refused) {
    const Reply reply =
        Client().Send("PUT", "/v1/title-data", R"({"data":{"CurrentTheme":"Eid"}})", a.headers);
    EXPECT_EQ(reply.status, 401) << a.label;
    EXPECT_EQ(reply.Error(), "invalid_operator_key") << a.label;
  }
  EXPECT_EQ(Read(player, "CurrentTheme"), json::object());

  ASSERT_EQ(Write({{"CurrentTheme", "Ramadan"}, {"Banner", "رمضان كريم"}}, kOperatorKey).status, 200);
  EXPECT_EQ(Read(player, "CurrentTheme,Banner,Missing"),
            json({{"CurrentTheme", "Ramadan"}, {"Banner", "رمضان كريم"}}));
  // A null removes its key: Banner is gone from the next read, while CurrentTheme is overwritten.
  ASSERT_EQ(Write({{"CurrentTheme", "Eid"}, {"Banner", nullptr}}, kOperatorKey).status, 200);
  EXPECT_EQ(Read(player, "CurrentTheme,Banner"), json({{"CurrentTheme", "Eid"}}));

  // Unlike user data, title data cannot be read without naming keys.
  EXPECT_EQ(Client().Call("GET", "/v1/title-data", player.ticket).Error(), "invalid_request");
  EXPECT_EQ(Write({{"Current Theme", "Eid"}}, kOperatorKey).Error(), "invalid_key");
}

}  // namespace
}  // namespace kt::test
