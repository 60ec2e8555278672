#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "server/Records.h"

namespace kt::server {

// The first pages of each leaderboard, kept for a short while: the top of a board is what nearly
// every reader asks for, and a second-old copy of it is as good as a fresh one. Writes through this
// server drop the copies, so its own players see their change at once; a write through another
// server of the deployment shows within the lifetime.
class LeaderboardCache {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  using Load = std::function<std::vector<LeaderboardRow>()>;

  // Pages that end deeper than depth are never kept.
  LeaderboardCache(std::chrono::milliseconds lifetime, int64_t depth,
                   Clock clock = std::chrono::steady_clock::now);

  // The kept copy of the page, or what load gives (kept when the page is shallow enough).
  std::vector<LeaderboardRow> Get(const std::string& statistic, int64_t start, int count, const Load& load);
  // Called after anything that can move a board (a statistic or a display name) was written.
  void Invalidate();

 private:
  using Key = std::tuple<std::string, int64_t, int>;
  struct Entry {
    std::chrono::steady_clock::time_point loadedAt;
    std::vector<LeaderboardRow> rows;
  };

  const std::chrono::milliseconds lifetime_;
  const int64_t depth_;
  Clock clock_;
  std::mutex mutex_;
  std::map<Key, Entry> entries_;
  uint64_t generation_ = 0;  // moved by Invalidate, so that a load begun before it is not kept
};

}  // namespace kt::server
