/*
 * Checks that JsonLogSink turns any message, plain text or a JSON object, into one line of valid
 * JSON with its own time and level.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/JsonLogSink.h"

namespace kt::server {
namespace {

using nlohmann::json;

// The default time_point is the Unix epoch, which gives the tests a fixed time to compare with. A
// raw newline would split one record into two.
json LineOf(LogLevel level, std::string_view message) {
  const std::string line = JsonLogSink::Line(level, message, std::chrono::system_clock::time_point{});
  EXPECT_EQ(line.find('\n'), std::string::npos);
  return json::parse(line);  // throws, failing the test, if the line is not JSON
}

TEST(JsonLogSinkTest, TextBecomesAMessageField) {
  const json line = LineOf(LogLevel::Warning, "disk \"full\"\nreally");
  EXPECT_EQ(line["level"], "warning");
  EXPECT_EQ(line["time"], "1970-01-01T00:00:00.000Z");
  EXPECT_EQ(line["message"], "disk \"full\"\nreally");
}

TEST(JsonLogSinkTest, ObjectFieldsAreMergedButCannotReplaceTimeOrLevel) {
  const json line = LineOf(LogLevel::Error, R"({"event":"request","status":500,"level":"info","time":"x"})");
  EXPECT_EQ(line["event"], "request");
  EXPECT_EQ(line["status"], 500);
  EXPECT_EQ(line["level"], "error");
  EXPECT_EQ(line["time"], "1970-01-01T00:00:00.000Z");
}

TEST(JsonLogSinkTest, InvalidUtf8StillGivesAValidLine) {
  // The bytes FF and FE never occur in UTF-8, and below C3 needs a continuation byte that 28 is
  // not. By default nlohmann's dump throws on such strings.
  const json text_line = LineOf(LogLevel::Information, "path /v1/\xff\xfe");
  EXPECT_TRUE(text_line["message"].is_string());
  EXPECT_NO_THROW(JsonLogSink::Event(LogLevel::Information, {{"path", "/v1/\xc3\x28"}}));
}

}  // namespace
}  // namespace kt::server
