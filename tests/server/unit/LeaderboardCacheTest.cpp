#include <gtest/gtest.h>

#include "server/LeaderboardCache.h"

namespace kt::server {
namespace {

using namespace std::chrono_literals;

class LeaderboardCacheTest : public ::testing::Test {
 protected:
  std::vector<LeaderboardRow> Read(const std::string& statistic, int64_t start, int count) {
    return cache_.Get(statistic, start, count, [&] {
      ++loads_;
      return std::vector<LeaderboardRow>{{start, "p" + std::to_string(loads_), statistic, loads_}};
    });
  }

  std::chrono::steady_clock::time_point now_{};
  int loads_ = 0;
  LeaderboardCache cache_{1000ms, 100, [this] { return now_; }};
};

TEST_F(LeaderboardCacheTest, KeepsEachShallowPageForItsLifetime) {
  EXPECT_EQ(Read("Coins", 0, 20)[0].value, 1);
  now_ += 999ms;
  EXPECT_EQ(Read("Coins", 0, 20)[0].value, 1);
  // Another board, another page and another size are pages of their own.
  EXPECT_EQ(Read("Days", 0, 20)[0].value, 2);
  EXPECT_EQ(Read("Coins", 20, 20)[0].value, 3);
  EXPECT_EQ(Read("Coins", 0, 5)[0].value, 4);
  now_ += 1ms;
  EXPECT_EQ(Read("Coins", 0, 20)[0].value, 5);
  EXPECT_EQ(loads_, 5);
}

TEST_F(LeaderboardCacheTest, DeepPagesAreAlwaysRead) {
  Read("Coins", 81, 20);
  Read("Coins", 81, 20);
  Read("Coins", 5000, 20);
  EXPECT_EQ(loads_, 3);
}

TEST_F(LeaderboardCacheTest, AWriteDropsKeptPagesAndALoadThatStartedBeforeIt) {
  Read("Coins", 0, 20);
  cache_.Invalidate();
  EXPECT_EQ(Read("Coins", 0, 20)[0].value, 2);

  // A write that lands while a page is being read: that page may be older than the write, so it is
  // answered but not kept.
  cache_.Get("Coins", 20, 20, [&] {
    cache_.Invalidate();
    return std::vector<LeaderboardRow>{};
  });
  EXPECT_EQ(Read("Coins", 20, 20)[0].value, 3);
}

TEST(LeaderboardCacheOff, ALifetimeOfZeroKeepsNothing) {
  int loads = 0;
  LeaderboardCache cache(0ms, 100);
  for (int i = 0; i < 3; ++i) cache.Get("Coins", 0, 20, [&] { return std::vector<LeaderboardRow>(++loads); });
  EXPECT_EQ(loads, 3);
}

}  // namespace
}  // namespace kt::server
