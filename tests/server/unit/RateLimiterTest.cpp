/*
 * Checks the limiter's token arithmetic: a rate per second, a burst size and an optional cap on
 * the number of keys. Each call is given its time explicitly, so the tests move a made-up clock
 * instead of sleeping. Allow spends a token while Available only looks, and both can report the
 * seconds to wait.
 */
#include <gtest/gtest.h>

#include "server/RateLimiter.h"

namespace kt::server {
namespace {

using std::chrono::milliseconds;

TEST(RateLimiterTest, BurstThenRefillAtTheRate) {
  RateLimiter limiter(2.0, 3.0);
  const auto t0 = RateLimiter::Clock::time_point{} + std::chrono::hours(1);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Allow("a", t0)) << i;
  double retry = 0;
  EXPECT_FALSE(limiter.Allow("a", t0, &retry));
  // An empty bucket at 2 tokens a second needs 1 / 2 = 0.5 s for the next token.
  EXPECT_NEAR(retry, 0.5, 1e-9);
  EXPECT_FALSE(limiter.Allow("a", t0 + milliseconds(400)));
  // 0.51 s gives 1.02 tokens, so this passes only if the refused calls before it cost nothing;
  // 0.02 are left.
  EXPECT_TRUE(limiter.Allow("a", t0 + milliseconds(510)));
  EXPECT_FALSE(limiter.Allow("a", t0 + milliseconds(520)));
  // A long pause refills to the burst, not beyond.
  const auto later = t0 + std::chrono::seconds(100);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Allow("a", later)) << i;
  EXPECT_FALSE(limiter.Allow("a", later));
}

TEST(RateLimiterTest, KeysAreIndependent) {
  RateLimiter limiter(1.0, 1.0);
  const auto t0 = RateLimiter::Clock::time_point{} + std::chrono::hours(1);
  EXPECT_TRUE(limiter.Allow("a", t0));
  EXPECT_FALSE(limiter.Allow("a", t0));
  EXPECT_TRUE(limiter.Allow("b", t0));
}

TEST(RateLimiterTest, AvailableLooksWithoutTaking) {
  RateLimiter limiter(1.0, 2.0);
  const auto t0 = RateLimiter::Clock::time_point{} + std::chrono::hours(1);
  // Five looks at a burst of two would run dry if looking took a token.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(limiter.Available("a", t0));
  EXPECT_TRUE(limiter.Allow("a", t0));
  EXPECT_TRUE(limiter.Allow("a", t0));
  double retry = 0;
  EXPECT_FALSE(limiter.Available("a", t0 + milliseconds(250), &retry));
  // After 250 ms the bucket holds 0.25 of a token, and the missing 0.75 takes 0.75 s.
  EXPECT_NEAR(retry, 0.75, 1e-9);
  EXPECT_TRUE(limiter.Available("a", t0 + milliseconds(1000)));
}

TEST(RateLimiterTest, ClockGoingBackDoesNotRefill) {
  RateLimiter limiter(1.0, 1.0);
  const auto t0 = RateLimiter::Clock::time_point{} + std::chrono::hours(1);
  EXPECT_TRUE(limiter.Allow("a", t0));
  EXPECT_FALSE(limiter.Allow("a", t0 - std::chrono::seconds(30)));
  // Only half a token has come since t0. Had the earlier time been stored as the last refill, 30.5
  // s would count here and the call would pass.
  EXPECT_FALSE(limiter.Allow("a", t0 + milliseconds(500)));
}

TEST(RateLimiterTest, PruningForgetsOnlyIdleKeys) {
  RateLimiter limiter(1.0, 2.0, 3);
  const auto t0 = RateLimiter::Clock::time_point{} + std::chrono::hours(1);
  EXPECT_TRUE(limiter.Allow("idle", t0));
  // A full bucket equals a new one, so forgetting it loses nothing.
  const auto t1 = t0 + std::chrono::seconds(10);  // "idle" has long refilled
  EXPECT_TRUE(limiter.Allow("busy", t1));
  EXPECT_TRUE(limiter.Allow("busy", t1));
  EXPECT_TRUE(limiter.Allow("other", t1));
  EXPECT_TRUE(limiter.Allow("new", t1));  // the table is full: "idle" makes room
  // Had "busy" been dropped, it would return with two fresh tokens and be allowed.
  EXPECT_FALSE(limiter.Allow("busy", t1)) << "an active key kept its spent bucket";
}

}  // namespace
}  // namespace kt::server
