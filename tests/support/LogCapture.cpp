/*
 * Diverts the log into entries_ until destruction, then restores the earlier sink, so nested
 * captures must end in reverse order.
 */
#include "tests/support/LogCapture.h"

namespace kt::test {

LogCapture::LogCapture() {
  previous_ = Log::SetSink([this](LogLevel level, std::string_view message) {
    entries_.push_back({level, std::string(message)});
  });
}

LogCapture::~LogCapture() {
  // The installed sink points at this object and must be replaced before entries_ is destroyed.
  Log::SetSink(std::move(previous_));
}

size_t LogCapture::Count(LogLevel level) const {
  size_t n = 0;
  for (const auto& e : entries_) n += e.level == level ? 1 : 0;
  return n;
}

bool LogCapture::Has(LogLevel level, const std::string& text) const {
  for (const auto& e : entries_) {
    if (e.level == level && e.message.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace kt::test
