#pragma once
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace kt::server {

// Token buckets per key (a player, a client address), kept in this process only: behind a load
// balancer each server allows the full rate, so the effective limit grows with the number of servers.
class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  RateLimiter(double perSecond, double burst, size_t maxKeys = 100000)
      : perSecond_(perSecond), burst_(burst), maxKeys_(maxKeys) {}

  // Takes one token; when none is left, returns false and the seconds until one is.
  bool Allow(const std::string& key, Clock::time_point now, double* retryAfterSeconds = nullptr);
  // Whether a token is left, without taking it.
  bool Available(const std::string& key, Clock::time_point now, double* retryAfterSeconds = nullptr);

 private:
  struct Bucket {
    double tokens;
    Clock::time_point updated;
  };

  // The key's bucket refilled up to now.
  Bucket& Refill(const std::string& key, Clock::time_point now);
  bool Check(Bucket& bucket, double* retryAfterSeconds) const;
  void Prune(Clock::time_point now);

  const double perSecond_;
  const double burst_;
  const size_t maxKeys_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace kt::server
