#pragma once
#include <chrono>
#include <cstdio>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/platform/Log.h"

namespace kt::server {

// Writes every kt::Log message as one JSON object a line: time, level, and either the fields of
// a message that is itself a JSON object or the text as "message". Install with Log::SetSink.
class JsonLogSink {
 public:
  explicit JsonLogSink(std::FILE* out) : out_(out) {}

  void operator()(LogLevel level, std::string_view message) const;
  static std::string Line(LogLevel level, std::string_view message,
                          std::chrono::system_clock::time_point time);
  // Logs the fields as one structured message; text that is not valid UTF-8 is replaced, never thrown on.
  static void Event(LogLevel level, const nlohmann::ordered_json& fields);

 private:
  std::FILE* out_;
};

}  // namespace kt::server
