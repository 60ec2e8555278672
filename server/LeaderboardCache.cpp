/*
 * Answers leaderboard pages from memory while they are younger than the lifetime, and otherwise
 * calls the caller's load outside the lock.
 */
#include "server/LeaderboardCache.h"

namespace kt::server {

LeaderboardCache::LeaderboardCache(std::chrono::milliseconds lifetime, int64_t depth, Clock clock)
    : lifetime_(lifetime), depth_(depth), clock_(std::move(clock)) {}

std::vector<LeaderboardRow> LeaderboardCache::Get(const std::string& statistic, int64_t start, int count,
                                                  const Load& load) {
  // With depth 100, start 80 and count 20 may be kept; start 81 goes straight to load.
  if (lifetime_.count() <= 0 || start + count > depth_) return load();
  Key key{statistic, start, count};
  uint64_t generation = 0;
  {
    std::lock_guard lock(mutex_);
    const auto found = entries_.find(key);
    if (found != entries_.end() && clock_() - found->second.loadedAt < lifetime_) return found->second.rows;
    generation = generation_;
  }
  // Loaded without the lock, so a slow query holds up no other board.
  const auto loadedAt = clock_();
  // Age counts from before the query, since the rows may be that old.
  auto rows = load();
  std::lock_guard lock(mutex_);
  if (generation == generation_) entries_[std::move(key)] = {loadedAt, rows};
  return rows;
}

void LeaderboardCache::Invalidate() {
  std::lock_guard lock(mutex_);
  entries_.clear();
  ++generation_;
}

}  // namespace kt::server
