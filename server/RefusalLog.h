#pragma once
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace kt::server {

// Counts the refusals of each kind (a limit hit, a connection over the cap) and logs them as one
// warning line per kind at most every interval, so a flood is seen in the log without flooding it.
class RefusalLog {
 public:
  using Clock = std::chrono::steady_clock;

  explicit RefusalLog(Clock::duration interval = std::chrono::seconds(10)) : interval_(interval) {}

  void Count(std::string_view kind, Clock::time_point now = Clock::now());

 private:
  struct Tally {
    long count = 0;
    Clock::time_point logged{};
  };

  const Clock::duration interval_;
  std::mutex mutex_;
  std::map<std::string, Tally, std::less<>> tallies_;
};

}  // namespace kt::server
