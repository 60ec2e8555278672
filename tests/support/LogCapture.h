#pragma once
#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace kt::test {

// Collects everything logged while it lives, so a test can assert on the warnings a bad input
// must produce.
class LogCapture {
 public:
  struct Entry {
    LogLevel level;
    std::string message;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Entry>& Entries() const { return entries_; }
  size_t Count(LogLevel level) const;
  // Whether a message at this level contains the text.
  bool Has(LogLevel level, const std::string& text) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
  Log::Sink previous_;
};

}  // namespace kt::test
