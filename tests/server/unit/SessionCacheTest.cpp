/*
 * Checks when the cache answers from memory and when it asks its loader again. The fixture's map
 * plays the store and loads_ counts the calls to the loader, so a test can change the store behind
 * the cache's back and see which answer comes out. Time moves only through now_.
 */
#include <gtest/gtest.h>

#include <map>

#include "server/SessionCache.h"

namespace kt::server {
namespace {

using namespace std::chrono_literals;

class SessionCacheTest : public ::testing::Test {
 protected:
  // What the store holds: session id -> player id.
  std::optional<SessionRecord> Find(const std::string& id) {
    return cache_.Find(id, [&]() -> std::optional<SessionRecord> {
      ++loads_;
      const auto found = stored_.find(id);
      if (found == stored_.end()) return std::nullopt;
      return SessionRecord{id, {found->second, "p"}, "salt", "hash", 100};
    });
  }

  std::map<std::string, int64_t> stored_{{"a", 1}, {"b", 1}, {"c", 2}, {"d", 3}};
  std::chrono::steady_clock::time_point now_{};
  int loads_ = 0;
  // Sessions live 1000 ms and three fit; the clock reads now_, declared above so that it exists
  // first.
  SessionCache cache_{1000ms, 3, [this] { return now_; }};
};

TEST_F(SessionCacheTest, KeepsFoundSessionsForTheirLifetimeButNeverAMiss) {
  ASSERT_TRUE(Find("a"));
  stored_.erase("a");  // pruned by another server
  now_ += 999ms;
  EXPECT_EQ(Find("a")->player.id, 1);
  now_ += 1ms;
  // Exactly 1000 ms counts as expired, so the store is asked and the erased session is gone.
  EXPECT_FALSE(Find("a"));
  EXPECT_FALSE(Find("zz"));
  stored_["zz"] = 9;
  EXPECT_EQ(Find("zz")->player.id, 9);
  // Loads: "a" twice, then "zz" twice, as its miss was not remembered.
  EXPECT_EQ(loads_, 4);
}

TEST_F(SessionCacheTest, ALoginForgetsOnlyThatPlayersSessions) {
  Find("a");
  Find("b");
  Find("c");
  stored_.erase("a");
  cache_.ForgetPlayer(1);
  EXPECT_FALSE(Find("a"));
  EXPECT_TRUE(Find("b"));
  EXPECT_TRUE(Find("c"));
  EXPECT_EQ(loads_, 5);  // c came from memory
}

TEST_F(SessionCacheTest, ASessionReadWhileALoginPrunesIsNotKept) {
  cache_.Find("a", [&]() -> std::optional<SessionRecord> {
    // The player is forgotten while the load is still running, so the record returned below may
    // already be out of date and must not be cached.
    cache_.ForgetPlayer(1);
    return SessionRecord{"a", {1, "p"}, "salt", "hash", 100};
  });
  stored_.erase("a");
  EXPECT_FALSE(Find("a"));
}

TEST_F(SessionCacheTest, BeyondCapacityEverythingIsDropped) {
  // The fourth session exceeds the capacity of three, which empties the cache before "d" goes in.
  for (const char* id : {"a", "b", "c", "d"}) Find(id);
  EXPECT_EQ(loads_, 4);
  Find("d");
  Find("a");
  EXPECT_EQ(loads_, 5);  // d was kept after the others were dropped
}

}  // namespace
}  // namespace kt::server
