/*
 * Renders each log message as a single line of JSON and writes it to the sink's stream. Event
 * dumps its fields to text and hands them to Log::Write; a message that reaches operator() goes
 * through Line, which parses such text back into fields, so structured and plain messages share
 * one path.
 */
#include "server/JsonLogSink.h"

#include <ctime>
#include <nlohmann/json.hpp>

namespace kt::server {
namespace {

std::string FormatTime(std::chrono::system_clock::time_point time) {
  // Floor, not truncation, keeps the milliseconds from going negative before 1970: 1 ms before the
  // epoch gives second -1 and 999 ms.
  const auto seconds = std::chrono::floor<std::chrono::seconds>(time);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(time - seconds).count();
  const std::time_t t = std::chrono::system_clock::to_time_t(seconds);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
  return text;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Error:
      return "error";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Information:
      break;
  }
  return "info";
}

}  // namespace

std::string JsonLogSink::Line(LogLevel level, std::string_view message,
                              std::chrono::system_clock::time_point time) {
  nlohmann::ordered_json line{{"time", FormatTime(time)}, {"level", LevelName(level)}};
  // With exceptions off, text that is not JSON parses to a discarded value, which is no object and
  // so becomes "message".
  const auto fields = nlohmann::ordered_json::parse(message, nullptr, false);
  if (fields.is_object()) {
    for (const auto& [key, value] : fields.items()) {
      if (key != "time" && key != "level") line[key] = value;
    }
  } else {
    line["message"] = std::string(message);
  }
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void JsonLogSink::Event(LogLevel level, const nlohmann::ordered_json& fields) {
  Log::Write(level, fields.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void JsonLogSink::operator()(LogLevel level, std::string_view message) const {
  const std::string text = Line(level, message, std::chrono::system_clock::now()) + "\n";
  // One fwrite for text and newline keeps lines of several threads whole.
  std::fwrite(text.data(), 1, text.size(), out_);
  std::fflush(out_);
}

}  // namespace kt::server
