/*
 * Drives the friends endpoints over HTTP and checks both the replies and the list that results.
 * The fixture wraps adding by display name, removing by player id and listing, with the acting
 * player's own ticket. The first test follows one list through adding, changed statistics, removal
 * and adding again. The second lowers the friend limit and goes through the refusals, checking at
 * the end that they left no entry behind.
 */
#include "tests/server/api/ApiTest.h"

namespace kt::test {
namespace {

using nlohmann::json;

class FriendsTest : public ApiTest {
 protected:
  Reply Add(const TestPlayer& player, const std::string& name) {
    return Client().Call("POST", PlayerPath(player, "friends"), player.ticket, {{"displayName", name}});
  }
  Reply Remove(const TestPlayer& player, const std::string& friendId) {
    return Client().Call("DELETE", PlayerPath(player, "friends/" + friendId), player.ticket);
  }
  // Reports a bad status with EXPECT because the ASSERT macros return without a value and so
  // cannot be used in a function that returns json.
  json List(const TestPlayer& player) {
    const Reply reply = Client().Call("GET", PlayerPath(player, "friends"), player.ticket);
    EXPECT_EQ(reply.status, 200) << reply.text;
    return reply.body["friends"];
  }
};
KT_BOTH_STORES(FriendsTest);

TEST_P(FriendsTest, AddListAndRemove) {
  ApiClient& client = Client();
  const TestPlayer me = client.NewPlayer("Me Myself");
  const TestPlayer omar = client.NewPlayer("Omar");
  const TestPlayer sara = client.NewPlayer("سارة");
  client.Call("PUT", PlayerPath(omar, "statistics"), omar.ticket,
              {{"statistics", {{{"name", "Coins"}, {"value", 40}}, {{"name", "DaysSpent"}, {"value", 3}}}}});
  EXPECT_TRUE(List(me).empty());

  const Reply added = Add(me, "omar");  // names match whatever the case
  ASSERT_EQ(added.status, 200) << added.text;
  EXPECT_EQ(
      added.body,
      json({{"playerId", omar.id},
            {"displayName", "Omar"},
            {"statistics", json::parse(R"([{"name":"Coins","value":40},{"name":"DaysSpent","value":3}])")}}));
  // Spaces around the name do not stop it from matching.
  ASSERT_EQ(Add(me, " سارة ").status, 200);

  json friends = List(me);
  ASSERT_EQ(friends.size(), 2u);
  EXPECT_EQ(friends[0]["playerId"], omar.id);
  EXPECT_EQ(friends[0]["statistics"].size(), 2u);
  EXPECT_EQ(friends[1],
            json({{"playerId", sara.id}, {"displayName", "سارة"}, {"statistics", json::array()}}));
  // Friendship goes one way.
  EXPECT_TRUE(List(omar).empty());

  // The list shows the friend's current values.
  client.Call("PUT", PlayerPath(sara, "statistics"), sara.ticket,
              {{"statistics", {{{"name", "JoyStars"}, {"value", 5}}}}});
  EXPECT_EQ(List(me)[1]["statistics"], json::parse(R"([{"name":"JoyStars","value":5}])"));

  ASSERT_EQ(Remove(me, omar.id).status, 200);
  friends = List(me);
  ASSERT_EQ(friends.size(), 1u);
  EXPECT_EQ(friends[0]["playerId"], sara.id);
  // Removing twice is an error, not a silent success. An id of the right form that belongs to no
  // friend gets the same answer, while text that is not an id is refused as such.
  EXPECT_EQ(Remove(me, omar.id).Error(), "not_friends");
  EXPECT_EQ(Remove(me, "0000000000000000").Error(), "not_friends");
  EXPECT_EQ(Remove(me, "not-an-id").Error(), "invalid_player_id");
  // Adding again puts the friend at the end.
  ASSERT_EQ(Add(me, "Omar").status, 200);
  EXPECT_EQ(List(me)[1]["playerId"], omar.id);
}

TEST_P(FriendsTest, RefusedAdds) {
  Backend([](server::Config& c) { c.limits.maxFriends = 2; });
  ApiClient& client = Client();
  const TestPlayer me = client.NewPlayer("Lonely");
  client.NewPlayer("Friend One");
  client.NewPlayer("Friend Two");
  client.NewPlayer("Friend Three");
  const std::pair<std::string, std::string> refusals[] = {
      {"Nobody Here", "player_not_found"},
      {"LONELY", "cannot_befriend_self"},
      {"x", "invalid_display_name"},
      {"'; DELETE FROM friends; --", "invalid_display_name"},
  };
  // These run while the list is still empty, so the limit of 2 cannot be the cause. LONELY shows
  // that the check against oneself ignores case.
  for (const auto& [name, error] : refusals) EXPECT_EQ(Add(me, name).Error(), error) << name;
  ASSERT_EQ(Add(me, "Friend One").status, 200);
  EXPECT_EQ(Add(me, "friend one").Error(), "already_friends");
  ASSERT_EQ(Add(me, "Friend Two").status, 200);
  const Reply full = Add(me, "Friend Three");
  EXPECT_EQ(full.status, 409);
  EXPECT_EQ(full.Error(), "friend_limit_reached");
  EXPECT_EQ(List(me).size(), 2u);
}

}  // namespace
}  // namespace kt::test
