#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "server/Records.h"

namespace kt::server {

// Sessions read from the store, kept for a short while so that a player's run of calls costs one
// look-up rather than one each. The ticket is still checked against the kept hash and expiry on
// every call. A login through this server forgets the player's kept sessions, since it may have
// pruned them; a prune by another server of the deployment takes effect within the lifetime.
class SessionCache {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  using Load = std::function<std::optional<SessionRecord>()>;

  // Beyond capacity sessions, everything kept is dropped rather than swept one by one.
  SessionCache(std::chrono::milliseconds lifetime, size_t capacity,
               Clock clock = std::chrono::steady_clock::now);

  // The kept session, or what load gives (kept when it found one).
  std::optional<SessionRecord> Find(const std::string& sessionId, const Load& load);
  void ForgetPlayer(int64_t playerId);

 private:
  struct Entry {
    std::chrono::steady_clock::time_point loadedAt;
    SessionRecord record;
  };

  const std::chrono::milliseconds lifetime_;
  const size_t capacity_;
  Clock clock_;
  std::mutex mutex_;
  std::unordered_map<std::string, Entry> entries_;
  uint64_t generation_ = 0;  // moved by ForgetPlayer, so that a load begun before it is not kept
};

}  // namespace kt::server
