/*
 * Checks the way settings reach a Config: JSON is applied over the defaults, CommandLine layers
 * file, environment and options, and Validate judges the result. ApplyJson refuses wrong types and
 * malformed values, while Validate refuses values that are well formed but unusable. Both report
 * through ConfigError, and unknown keys only cause a warning.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "server/CommandLine.h"
#include "server/Config.h"
#include "tests/support/LogCapture.h"

namespace kt::server {
namespace {

using nlohmann::json;

TEST(ConfigTest, FileSettingsAreRead) {
  Config config;
  config.ApplyJson(json::parse(R"({
    "listen": "[::1]:9000", "titleId": "Other", "statistics": ["A", "B"], "ticketLifetimeSeconds": 60,
    "sqliteFullSync": false, "limits": {"maxFriends": 5, "maxBodyBytes": 1024, "maxHeaderBytes": 4096}, "rateLimit": {"perSecond": 2.5},
    "addressLimits": {"newAccounts": {"perSecond": 0.5, "burst": 9}}, "trustedProxies": ["10.1.2.3"],
    "maxConnections": 300, "headerTimeoutSeconds": 4, "bodyTimeoutSeconds": 6, "stopTimeoutSeconds": 7
  })"));
  EXPECT_EQ(config.listenHost, "::1");
  EXPECT_EQ(config.listenPort, 9000);
  EXPECT_EQ(config.titleId, "Other");
  EXPECT_EQ(config.statistics, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(config.ticketLifetimeSeconds, 60);
  EXPECT_FALSE(config.sqliteFullSync);
  EXPECT_EQ(config.limits.maxFriends, 5);
  EXPECT_EQ(config.limits.maxBodyBytes, 1024u);
  EXPECT_EQ(config.limits.maxHeaderBytes, 4096);
  EXPECT_EQ(config.maxConnections, 300);
  EXPECT_DOUBLE_EQ(config.addressLimits.newAccounts.perSecond, 0.5);
  EXPECT_DOUBLE_EQ(config.addressLimits.newAccounts.burst, 9);
  // The JSON sets only newAccounts, so logins must keep its default. Comparing with a fresh
  // AddressLimits keeps this true when the default changes.
  EXPECT_DOUBLE_EQ(config.addressLimits.logins.burst, AddressLimits{}.logins.burst);
  EXPECT_EQ(config.trustedProxies, (std::vector<std::string>{"10.1.2.3"}));
  EXPECT_EQ(config.headerTimeoutSeconds, 4);
  EXPECT_EQ(config.bodyTimeoutSeconds, 6);
  EXPECT_EQ(config.stopTimeoutSeconds, 7);
  EXPECT_EQ(config.limits.maxUserDataKeys, Limits{}.maxUserDataKeys);
  EXPECT_DOUBLE_EQ(config.rateLimit.perSecond, 2.5);
  EXPECT_NO_THROW(config.Validate());
}

TEST(ConfigTest, WrongTypesAndRangesAreRefused) {
  // The numbers cover more than wrong types: 1.5 must not be truncated, 99999999999 does not fit a
  // 32-bit int, and -1 must not wrap round to a huge size limit.
  const char* bad[] = {
      R"({"threads": "8"})",
      R"({"threads": 1.5})",
      R"({"threads": 99999999999})",
      R"({"limits": {"maxBodyBytes": -1}})",
      R"({"statistics": "Coins"})",
      R"({"statistics": [1]})",
      R"({"sqliteFullSync": 1})",
      R"({"limits": 5})",
      R"({"trustedProxies": "10.0.0.1"})",
      R"({"addressLimits": {"logins": {"burst": "many"}}})",
      R"({"listen": "nohost"})",
      R"({"listen": "127.0.0.1:70000"})",
      R"({"listen": "127.0.0.1:80x"})",
      R"([])",
  };
  for (const char* text : bad) {
    // A fresh Config for each text, so nothing a refused text had already applied reaches the next
    // case.
    Config config;
    EXPECT_THROW(config.ApplyJson(json::parse(text)), ConfigError) << text;
  }
}

TEST(ConfigTest, ValidationNamesImpossibleSettings) {
  // Each entry spoils one setting of a default Config. The defaults themselves pass at the end of
  // the test, so each refusal is due to that one change.
  const std::function<void(Config&)> bad[] = {
      [](Config& c) { c.statistics = {}; },
      [](Config& c) {
        c.statistics = {"Coins", "Coins"};
      },
      [](Config& c) { c.statistics = {"Coins; DROP"}; },
      [](Config& c) { c.titleId = ""; },
      [](Config& c) { c.ticketLifetimeSeconds = 0; },
      [](Config& c) { c.threads = 0; },
      [](Config& c) { c.logLevel = "debug"; },
      [](Config& c) { c.db = "mysql://x"; },
      [](Config& c) { c.rateLimit.perSecond = 0; },
      [](Config& c) { c.limits.maxFriends = 0; },
      [](Config& c) { c.ioThreads = 0; },
      [](Config& c) { c.maxConnections = 0; },
      [](Config& c) { c.headerTimeoutSeconds = 0; },
      [](Config& c) { c.stopTimeoutSeconds = 0; },
      [](Config& c) { c.limits.maxHeaderBytes = 100; },
      [](Config& c) { c.addressLimits.failedTickets.perSecond = 0; },
      [](Config& c) { c.trustedProxies = {"proxy.local"}; },
  };
  for (const auto& change : bad) {
    Config config;
    change(config);
    EXPECT_THROW(config.Validate(), ConfigError);
  }
  EXPECT_NO_THROW(Config{}.Validate());
}

TEST(ConfigTest, UnknownKeysWarnAndAreIgnored) {
  // The capture has to exist before ApplyJson runs, since the warnings are logged during that
  // call.
  test::LogCapture log;
  Config config;
  config.ApplyJson(json::parse(R"({"colour": "blue", "limits": {"maxWidgets": 3}})"));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "colour"));
  // A nested key is reported with its path, so the reader of the log can find it in the file.
  EXPECT_TRUE(log.Has(LogLevel::Warning, "limits.maxWidgets"));
}

TEST(ConfigTest, CommandLineOverridesEnvironmentOverridesFile) {
  // The process id in the name keeps test processes running at the same time from sharing the
  // file.
  const auto file =
      std::filesystem::temp_directory_path() / ("kt-config-" + std::to_string(getpid()) + ".json");
  {
    // The inner scope closes the stream, which flushes the text to disk before CommandLine reads
    // the file.
    std::ofstream out(file);
    out << R"({"operatorKey": "from-the-file-0000", "dataDir": "file-dir", "listen": "127.0.0.1:1000"})";
  }
  // The environment belongs to the whole process, so the variable is removed again before the
  // checks; left set, it would leak into later tests.
  setenv("KT_OPERATOR_KEY", "from-the-environment", 1);
  Config config;
  CommandLine({"--config", file.string(), "--listen", "127.0.0.1:2000"}).Apply(config);
  unsetenv("KT_OPERATOR_KEY");
  std::filesystem::remove(file);
  // The file also sets operatorKey and port 1000, and both lose: the key to the environment, the
  // port to --listen with 2000. dataDir is set in the file alone and survives.
  EXPECT_EQ(config.operatorKey, "from-the-environment");
  EXPECT_EQ(config.dataDir, "file-dir");
  EXPECT_EQ(config.listenPort, 2000);
}

TEST(ConfigTest, CommandLineMistakes) {
  EXPECT_TRUE(CommandLine({"--help"}).Help());
  // An unknown option or a missing value is refused by the constructor, before there is any Config
  // to apply to.
  EXPECT_THROW(CommandLine({"--port", "1"}), ConfigError);
  EXPECT_THROW(CommandLine({"--listen"}), ConfigError);
  Config config;
  // These options are well formed, so construction succeeds and the error comes from Apply, which
  // opens the file and checks the values.
  EXPECT_THROW(CommandLine({"--config", "no-such-file.json"}).Apply(config), ConfigError);
  EXPECT_THROW(CommandLine({"--db", "sqlite://x"}).Apply(config), ConfigError);
}

}  // namespace
}  // namespace kt::server
