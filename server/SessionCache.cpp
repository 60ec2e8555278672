/*
 * Answers session look-ups from memory, or runs the caller's load with the mutex released so that
 * a slow read does not hold up others. ForgetPlayer moves a generation number, which Find compares
 * before it keeps what it loaded.
 */
#include "server/SessionCache.h"

#include <iterator>

namespace kt::server {

SessionCache::SessionCache(std::chrono::milliseconds lifetime, size_t capacity, Clock clock)
    : lifetime_(lifetime), capacity_(capacity), clock_(std::move(clock)) {}

std::optional<SessionRecord> SessionCache::Find(const std::string& sessionId, const Load& load) {
  // A lifetime of zero or less turns keeping off.
  if (lifetime_.count() <= 0) return load();
  uint64_t generation = 0;
  {
    std::lock_guard lock(mutex_);
    const auto found = entries_.find(sessionId);
    if (found != entries_.end()) {
      if (clock_() - found->second.loadedAt < lifetime_) return found->second.record;
      entries_.erase(found);
    }
    generation = generation_;
  }
  // Taken before the load, so the record's age includes the time of the read.
  const auto loadedAt = clock_();
  auto record = load();
  // Misses are not kept.
  if (!record) return record;
  std::lock_guard lock(mutex_);
  if (generation != generation_) return record;
  if (entries_.size() >= capacity_) entries_.clear();
  entries_.insert_or_assign(sessionId, Entry{loadedAt, *record});
  return record;
}

void SessionCache::ForgetPlayer(int64_t playerId) {
  std::lock_guard lock(mutex_);
  ++generation_;
  for (auto entry = entries_.begin(); entry != entries_.end();) {
    entry = entry->second.record.player.id == playerId ? entries_.erase(entry) : std::next(entry);
  }
}

}  // namespace kt::server
