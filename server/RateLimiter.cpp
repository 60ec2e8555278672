/*
 * Refills a key's bucket from the time passed since its last use, so no timer is needed, then
 * tests whether a whole token is there. Both public calls hold the mutex throughout, since the
 * helpers hand around references into the shared map. Pruning runs only when a new key meets a
 * full map.
 */
#include "server/RateLimiter.h"

#include <algorithm>

namespace kt::server {

bool RateLimiter::Allow(const std::string& key, Clock::time_point now, double* retryAfterSeconds) {
  std::lock_guard lock(mutex_);
  Bucket& bucket = Refill(key, now);
  if (!Check(bucket, retryAfterSeconds)) return false;
  bucket.tokens -= 1.0;
  return true;
}

bool RateLimiter::Available(const std::string& key, Clock::time_point now, double* retryAfterSeconds) {
  std::lock_guard lock(mutex_);
  return Check(Refill(key, now), retryAfterSeconds);
}

RateLimiter::Bucket& RateLimiter::Refill(const std::string& key, Clock::time_point now) {
  auto found = buckets_.find(key);
  if (found == buckets_.end()) {
    if (buckets_.size() >= maxKeys_) Prune(now);
    found = buckets_.emplace(key, Bucket{burst_, now}).first;
  }
  Bucket& bucket = found->second;
  // Callers read the clock before they get the lock, so now may lie behind updated; such an
  // interval adds nothing and updated never moves back.
  const double elapsed = std::chrono::duration<double>(now - bucket.updated).count();
  bucket.tokens = std::min(burst_, bucket.tokens + std::max(0.0, elapsed) * perSecond_);
  bucket.updated = std::max(bucket.updated, now);
  return bucket;
}

bool RateLimiter::Check(Bucket& bucket, double* retryAfterSeconds) const {
  if (bucket.tokens >= 1.0) return true;
  // With 0.25 tokens at 2 per second the wait is 0.75 / 2 = 0.375 seconds.
  if (retryAfterSeconds != nullptr) *retryAfterSeconds = (1.0 - bucket.tokens) / perSecond_;
  return false;
}

void RateLimiter::Prune(Clock::time_point now) {
  // A bucket that has refilled completely carries no information: dropping it changes nothing.
  const auto full_after = std::chrono::duration<double>(burst_ / perSecond_);
  std::erase_if(buckets_, [&](const auto& entry) { return now - entry.second.updated >= full_after; });
  // Still full of active keys: forget the lot rather than grow without bound.
  if (buckets_.size() >= maxKeys_) buckets_.clear();
}

}  // namespace kt::server
