/*
 * Checks how the server program starts and how it refuses to, seen from outside through its exit
 * status, its log and its HTTP answers. Runs that must fail go through ServerProcess::Run, which
 * collects the output for LastLogLine to parse. Runs that must succeed use a ServerProcess object,
 * which is listening once it is constructed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/server/process/ServerProcess.h"
#include "tests/server/support/ApiClient.h"
#include "tests/server/support/TempDir.h"

namespace kt::test {
namespace {

using nlohmann::json;

// The last line the program logged, parsed; every line must be JSON.
json LastLogLine(const std::string& output) {
  // Stays null when the output is empty.
  json last;
  size_t begin = 0;
  while (begin < output.size()) {
    const size_t end = output.find('\n', begin);
    // Without a final newline, end is npos and the count is larger than what is left, so substr
    // takes the rest of the text. With one, begin reaches output.size() and the loop ends without
    // parsing an empty line: "a\nb\n" gives the lines "a" and "b".
    const std::string line = output.substr(begin, end - begin);
    last = json::parse(line, nullptr, false);
    EXPECT_FALSE(last.is_discarded()) << line;
    if (end == std::string::npos) break;
    begin = end + 1;
  }
  return last;
}

TEST(StartupTest, HelpDescribesTheOptions) {
  std::string output;
  EXPECT_EQ(ServerProcess::Run({"--help"}, &output), 0);
  for (const char* option : {"--listen", "--data-dir", "--db", "--config", "KT_OPERATOR_KEY"}) {
    EXPECT_NE(output.find(option), std::string::npos) << option;
  }
}

TEST(StartupTest, MistakesEndTheProgramWithAMessageNotACrash) {
  TempDir dir;
  const std::string broken = (dir.Path() / "broken.json").string();
  std::ofstream(broken) << "{ not json";
  const std::string wrong_type = (dir.Path() / "wrong.json").string();
  std::ofstream(wrong_type) << R"({"threads": "many"})";
  const std::string data = (dir.Path() / "data").string();
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* event;
  };
  // Status 2 stands for settings that are refused, and 1 for settings that are accepted but cannot
  // be put to use, such as a socket folder that does not exist or an address that is not valid. A
  // crash would give 128 plus the signal number, for example 139 for SIGSEGV on Linux, and match
  // neither.
  const Case cases[] = {
      {{"--no-such-option"}, 2, "bad_settings"},
      {{"--listen"}, 2, "bad_settings"},
      {{"--listen", "localhost"}, 2, "bad_settings"},
      {{"--config", broken}, 2, "bad_settings"},
      {{"--config", wrong_type}, 2, "bad_settings"},
      {{"--config", (dir.Path() / "missing.json").string()}, 2, "bad_settings"},
      {{"--db", "mysql://x"}, 2, "bad_settings"},
      {{"--listen", "127.0.0.1:0", "--db",
        "postgresql://kt@/none?host=" + (dir.Path() / "no-socket").string()},
       1,
       "cannot_start"},
      {{"--listen", "256.1.1.1:0", "--data-dir", data}, 1, "cannot_start"},
  };
  for (const auto& c : cases) {
    std::string output;
    // Run waits without a time limit, so each case must make the program exit; arguments that let
    // the server start would hang the test.
    EXPECT_EQ(ServerProcess::Run(c.args, &output), c.status) << c.args[0] << "\n" << output;
    const json last = LastLogLine(output);
    EXPECT_EQ(last.value("level", ""), "error") << output;
    EXPECT_EQ(last.value("event", ""), c.event) << output;
  }
}

TEST(StartupTest, APortInUseIsReported) {
  TempDir dir;
  // The two servers get separate data folders, so the port is all they compete for.
  ServerProcess first({"--data-dir", (dir.Path() / "one").string()}, (dir.Path() / "one.log").string());
  std::string output;
  EXPECT_EQ(ServerProcess::Run({"--listen", "127.0.0.1:" + std::to_string(first.Port()), "--data-dir",
                                (dir.Path() / "two").string()},
                               &output),
            1);
  EXPECT_EQ(LastLogLine(output).value("event", ""), "cannot_start");
  // The first server must still answer after the second one has failed.
  EXPECT_EQ(ApiClient(first.Port()).Send("GET", "/v1/health").status, 200);
}

TEST(StartupTest, OperatorKeyComesFromTheEnvironment) {
  TempDir dir;
  setenv("KT_OPERATOR_KEY", "environment-operator-key-31", 1);
  ServerProcess server({"--data-dir", (dir.Path() / "data").string()}, (dir.Path() / "server.log").string());
  // The child received its own copy of the environment when it was started, so the server keeps
  // the key. Removing it here keeps it from servers that later tests start, above all the one that
  // expects no key.
  unsetenv("KT_OPERATOR_KEY");
  ApiClient client(server.Port());
  const std::string body = R"({"data":{"CurrentTheme":"SavingDay"}})";
  EXPECT_EQ(
      client.Send("PUT", "/v1/title-data", body, {{"X-Operator-Key", "environment-operator-key-31"}}).status,
      200);
  EXPECT_EQ(client.Send("PUT", "/v1/title-data", body, {{"X-Operator-Key", "guess"}}).status, 401);
  // The key never reaches the log.
  for (const auto& line : server.LogLines()) {
    // The whole line is turned back into text, so the key is found in whichever field it might
    // appear. Both requests have been made by now, the accepted and the refused one.
    EXPECT_EQ(line.dump().find("environment-operator-key-31"), std::string::npos) << line.dump();
  }
}

TEST(StartupTest, WithoutAKeyTheServerSaysOperatorCallsAreOff) {
  TempDir dir;
  // Needs KT_OPERATOR_KEY to be unset in the environment of the test run, since the child inherits
  // it.
  ServerProcess server({"--data-dir", (dir.Path() / "data").string()}, (dir.Path() / "server.log").string());
  bool warned = false;
  // The log is read once, straight after the server reports that it is listening, so the warning
  // has to be written by then.
  for (const auto& line : server.LogLines()) warned |= line.value("event", "") == "operator_disabled";
  EXPECT_TRUE(warned);
  EXPECT_EQ(ApiClient(server.Port())
                .Send("PUT", "/v1/title-data", R"({"data":{"A":"1"}})", {{"X-Operator-Key", ""}})
                .Error(),
            "operator_disabled");
}

}  // namespace
}  // namespace kt::test
