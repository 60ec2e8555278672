#include "server/RefusalLog.h"

#include <nlohmann/json.hpp>

#include "server/JsonLogSink.h"

namespace kt::server {

void RefusalLog::Count(std::string_view kind, Clock::time_point now) {
  long count = 0;
  {
    std::lock_guard lock(mutex_);
    auto found = tallies_.find(kind);
    if (found == tallies_.end()) found = tallies_.emplace(std::string(kind), Tally{}).first;
    Tally& tally = found->second;
    ++tally.count;
    // The first of a quiet spell is logged at once, the rest together once the interval has passed.
    if (tally.logged != Clock::time_point{} && now - tally.logged < interval_) return;
    count = tally.count;
    tally.count = 0;
    tally.logged = now;
  }
  JsonLogSink::Event(LogLevel::Warning, {{"event", "refused"}, {"kind", kind}, {"count", count}});
}

}  // namespace kt::server
