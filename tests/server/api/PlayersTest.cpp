/*
 * Drives the player endpoints over HTTP: display names, statistics, user data, and at the end
 * health and unknown paths. The fixture's helpers send requests with the player's own ticket, and
 * most tests follow a write with a separate read, so both the reply and the stored state are
 * checked. Refused writes are followed by a read as well where partial writing would matter. Tests
 * that need other settings pass a callback to Backend before they first use Client.
 */
#include "tests/server/api/ApiTest.h"

namespace kt::test {
namespace {

using nlohmann::json;

class PlayersTest : public ApiTest {
 protected:
  // Sends the name exactly as given, so any trimming seen in a reply was done by the server. The
  // whole reply is returned because callers check refusals as well as successes.
  Reply Rename(const TestPlayer& player, const std::string& name) {
    return Client().Call("PUT", PlayerPath(player, "display-name"), player.ticket, {{"displayName", name}});
  }
  Reply SetStatistics(const TestPlayer& player, const json& list) {
    return Client().Call("PUT", PlayerPath(player, "statistics"), player.ticket, {{"statistics", list}});
  }
  // Drops the status, so a failed call shows up as a body that does not match, not as a wrong
  // status.
  json Profile(const TestPlayer& player) {
    return Client().Call("GET", PlayerPath(player, "profile"), player.ticket).body;
  }
};
KT_BOTH_STORES(PlayersTest);

TEST_P(PlayersTest, NewPlayerHasAnEmptyProfile) {
  const TestPlayer player = Client().NewPlayer();
  // Comparing the whole object also fails on a field that is not expected. A player without a name
  // has an empty string there, not a missing field.
  EXPECT_EQ(Profile(player),
            json({{"playerId", player.id}, {"displayName", ""}, {"statistics", json::array()}}));
}

TEST_P(PlayersTest, DisplayNameIsStoredNormalisedAndReturned) {
  const TestPlayer player = Client().NewPlayer();
  // The spaces at both ends go; the Arabic letters, the underscore and the digit stay.
  const Reply reply = Rename(player, "  سارة_2 ");
  ASSERT_EQ(reply.status, 200) << reply.text;
  EXPECT_EQ(reply.body["displayName"], "سارة_2");
  EXPECT_EQ(Profile(player)["displayName"], "سارة_2");

  for (const char* bad : {"ab", "Sara!", "x'; DROP TABLE players; --", "Ali\xE2\x80\xAE"}) {
    const Reply refused = Rename(player, bad);
    EXPECT_EQ(refused.status, 400) << bad;
    EXPECT_EQ(refused.Error(), "invalid_display_name") << bad;
  }
  // The refused attempts must leave the earlier name in place.
  EXPECT_EQ(Profile(player)["displayName"], "سارة_2");
}

TEST_P(PlayersTest, DisplayNamesClashWhateverTheirCase) {
  ApiClient& client = Client();
  const TestPlayer layla = client.NewPlayer("Layla");
  const TestPlayer other = client.NewPlayer();
  // The padded spelling shows that trimming comes before the comparison. The last spelling has no
  // ASCII byte in it, so folding ASCII case alone would not make it clash.
  for (const char* clash :
       {"Layla", "LAYLA", " layla ", "\xEF\xBC\xAC\xEF\xBD\x81\xEF\xBD\x99\xEF\xBD\x8C\xEF\xBD\x81"}) {
    const Reply reply = Rename(other, clash);
    EXPECT_EQ(reply.status, 409) << clash;
    EXPECT_EQ(reply.Error(), "display_name_taken") << clash;
  }
  // The holder may change the case of their own name; then the old spelling is still theirs.
  EXPECT_EQ(Rename(layla, "LAYLA").status, 200);
  // The claim covers the folded name, not the spelling stored last: the holder is now LAYLA, yet
  // Layla is still refused.
  EXPECT_EQ(Rename(other, "Layla").status, 409);
  // Once given up, the name is free.
  EXPECT_EQ(Rename(layla, "Layla Kareem").status, 200);
  EXPECT_EQ(Rename(other, "layla").status, 200);
  // The profile gives back the spelling that was sent, not the form used to compare names.
  EXPECT_EQ(Profile(other)["displayName"], "layla");

  const TestPlayer arabic = client.NewPlayer("عمر");
  const TestPlayer arabic_clash = client.NewPlayer();
  EXPECT_EQ(Rename(arabic_clash, "عمر").Error(), "display_name_taken");
  // One more letter makes a different name, so a clash needs the whole name to match and not just
  // its beginning.
  EXPECT_EQ(Rename(arabic_clash, "عمرو").status, 200);
  EXPECT_EQ(Profile(arabic)["displayName"], "عمر");
}

TEST_P(PlayersTest, StatisticsAreWrittenTogetherAndReadBack) {
  const TestPlayer player = Client().NewPlayer();
  // Deliberately not in name order, and with a negative value, which must be accepted.
  const json eight = json::parse(R"([
    {"name":"Coins","value":60},{"name":"DonatedCoins","value":15},{"name":"SavedCoins","value":20},
    {"name":"SpentCoins","value":35},{"name":"DaysSpent","value":4},{"name":"JoyStars","value":7},
    {"name":"CommunityStars","value":2},{"name":"FinantialStars","value":-1}])");
  const Reply written = SetStatistics(player, eight);
  ASSERT_EQ(written.status, 200) << written.text;
  // JSON arrays compare by position, so this also fixes the order of the reply: by name, whatever
  // order the request had.
  const json sorted = json::parse(R"([
    {"name":"Coins","value":60},{"name":"CommunityStars","value":2},{"name":"DaysSpent","value":4},
    {"name":"DonatedCoins","value":15},{"name":"FinantialStars","value":-1},{"name":"JoyStars","value":7},
    {"name":"SavedCoins","value":20},{"name":"SpentCoins","value":35}])");
  EXPECT_EQ(written.body["statistics"], sorted);
  EXPECT_EQ(Profile(player)["statistics"], sorted);

  // An update replaces only the values it names.
  ASSERT_EQ(SetStatistics(player, json::parse(R"([{"name":"Coins","value":2147483647}])")).status, 200);
  // Positions 0 and 1 are Coins and CommunityStars because the list is sorted by name. Coins takes
  // the largest signed 32-bit value while its neighbour keeps 2.
  const json statistics =
      Client().Call("GET", PlayerPath(player, "statistics"), player.ticket).body["statistics"];
  EXPECT_EQ(statistics[0], json::parse(R"({"name":"Coins","value":2147483647})"));
  EXPECT_EQ(statistics[1], json::parse(R"({"name":"CommunityStars","value":2})"));

  // One bad entry and nothing of the request is written.
  const Reply refused =
      SetStatistics(player, json::parse(R"([{"name":"Coins","value":1},{"name":"Gold","value":1}])"));
  EXPECT_EQ(refused.Error(), "unknown_statistic");
  // The valid Coins entry came first in the refused request. Had entries been written one by one,
  // this would read 1.
  EXPECT_EQ(Profile(player)["statistics"][0]["value"], 2147483647);
}

TEST_P(PlayersTest, StatisticsFollowTheConfiguredList) {
  // Replaces the list instead of adding to it, so Coins is now unknown both to updates and to
  // leaderboards.
  Backend([](server::Config& c) { c.statistics = {"Gems"}; });
  const TestPlayer player = Client().NewPlayer();
  EXPECT_EQ(SetStatistics(player, json::parse(R"([{"name":"Gems","value":3}])")).status, 200);
  EXPECT_EQ(SetStatistics(player, json::parse(R"([{"name":"Coins","value":3}])")).Error(),
            "unknown_statistic");
  EXPECT_EQ(Client().Call("GET", "/v1/leaderboards/Coins", player.ticket).Error(), "unknown_statistic");
}

TEST_P(PlayersTest, UserDataKeepsTextPerKey) {
  ApiClient& client = Client();
  const TestPlayer player = client.NewPlayer();
  const std::string path = PlayerPath(player, "user-data");
  ASSERT_EQ(
      client.Call("PUT", path, player.ticket, {{"data", {{"Food", "3"}, {"Toys", "1"}, {"Coins", "60"}}}})
          .status,
      200);
  // A second PUT merges: Food goes from 3 to 4, DonatedCoins is added, and Toys and Coins stay
  // although they are not named.
  ASSERT_EQ(
      client.Call("PUT", path, player.ticket, {{"data", {{"Food", "4"}, {"DonatedCoins", "15"}}}}).status,
      200);
  EXPECT_EQ(client.Call("GET", path, player.ticket).body["data"],
            json::parse(R"({"Coins":"60","DonatedCoins":"15","Food":"4","Toys":"1"})"));
  // A requested key that does not exist is left out of the answer; it is neither null nor an
  // error.
  EXPECT_EQ(client.Call("GET", path + "?keys=Food,Missing", player.ticket).body["data"],
            json::parse(R"({"Food":"4"})"));
  // Another player's keys are their own.
  const TestPlayer other = client.NewPlayer();
  EXPECT_EQ(client.Call("GET", PlayerPath(other, "user-data"), other.ticket).body["data"], json::object());
}

TEST_P(PlayersTest, UserDataLimitPerPlayerWritesNothingWhenPassed) {
  Backend([](server::Config& c) { c.limits.maxUserDataKeys = 3; });
  ApiClient& client = Client();
  const TestPlayer player = client.NewPlayer();
  const std::string path = PlayerPath(player, "user-data");
  ASSERT_EQ(client.Call("PUT", path, player.ticket, {{"data", {{"A", "1"}, {"B", "2"}}}}).status, 200);
  // A exists already and takes no new place, but C and D would make four keys against a limit of
  // three. A must then still read 1 and not 9.
  const Reply refused =
      client.Call("PUT", path, player.ticket, {{"data", {{"A", "9"}, {"C", "3"}, {"D", "4"}}}});
  EXPECT_EQ(refused.Error(), "too_many_keys");
  EXPECT_EQ(client.Call("GET", path, player.ticket).body["data"], json::parse(R"({"A":"1","B":"2"})"));
  // Overwriting existing keys and filling up to the limit is fine.
  EXPECT_EQ(client.Call("PUT", path, player.ticket, {{"data", {{"A", "9"}, {"C", "3"}}}}).status, 200);
}

TEST_P(PlayersTest, HealthAndUnknownPaths) {
  ApiClient& client = Client();
  // Health is asked for without a ticket.
  EXPECT_EQ(client.Send("GET", "/v1/health").body, json({{"status", "ok"}}));
  const Reply missing = client.Send("GET", "/v1/nothing-here");
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.Error(), "not_found");
  // The exact status is left open; what counts is that the reply is an error and carries an error
  // code.
  const Reply wrong_method = client.Send("PATCH", "/v1/login", "{}");
  EXPECT_GE(wrong_method.status, 400);
  EXPECT_FALSE(wrong_method.Error().empty()) << wrong_method.text;
}

}  // namespace
}  // namespace kt::test
