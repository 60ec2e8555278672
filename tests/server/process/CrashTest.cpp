#include <signal.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/server/process/ServerProcess.h"
#include "tests/server/support/ApiClient.h"
#include "tests/server/support/BothStoresTest.h"
#include "tests/server/support/TempDir.h"

namespace kt::test {
namespace {

using nlohmann::json;

constexpr int kWriters = 4;
constexpr int kMaxWritesEach = 3000;

// A writer's acknowledged work. Write i sets user-data keys W<i> and Last (one write of two keys,
// so a half-applied one shows) and then the statistic Coins to i; acked counts the writes whose
// both calls were answered 200.
struct Writer {
  TestPlayer player;
  int acked = 0;
  std::vector<std::string> unexpected;  // answers other than 200, a 503 or none at all
};

// Whether a reply is one a stopping server may give to a write it did not acknowledge: no
// answer (the connection refused or closed) or 503.
bool IsStopReply(const Reply& reply) {
  return reply.status == 0 || reply.status == 503;
}

class StopTest : public BothStoresTest {
 protected:
  void SetUp() override {
    BothStoresTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    dir_ = std::make_unique<TempDir>();
    const auto settings = dir_->Path() / "settings.json";
    std::ofstream(settings) << R"({"logRequests": false, "rateLimit": {"perSecond": 100000, "burst": 100000},
                                   "limits": {"maxUserDataKeys": 100000}, "keepAliveSeconds": 1})";
    args_ = {"--config", settings.string()};
    if (GetParam() == StoreKind::Sqlite) {
      args_.insert(args_.end(), {"--data-dir", (dir_->Path() / "data").string()});
    } else {
      args_.insert(args_.end(), {"--db", PostgresCluster::Shared(nullptr)->CreateDatabase()});
    }
  }

  std::unique_ptr<ServerProcess> Start(const std::string& logName) {
    return std::make_unique<ServerProcess>(args_, (dir_->Path() / logName).string());
  }

  // Streams writes from kWriters clients until their server stops acknowledging them; calls
  // stop() once enough have been acknowledged.
  std::vector<Writer> WriteUntilStopped(int port, const std::function<void()>& stop) {
    std::vector<Writer> writers(kWriters);
    for (int i = 0; i < kWriters; ++i)
      writers[i].player = ApiClient(port).Login("crash-writer-device-" + std::to_string(i));
    std::atomic<int> total{0};
    std::vector<std::thread> threads;
    for (auto& writer : writers) {
      threads.emplace_back([&writer, &total, port] {
        ApiClient client(port);
        const std::string base = "/v1/players/" + writer.player.id;
        // True when the reply acknowledges the write; otherwise the stream ends.
        const auto acknowledged = [&writer](const Reply& reply, bool expected) {
          if (reply.status == 200 && expected) return true;
          if (!IsStopReply(reply))
            writer.unexpected.push_back(std::to_string(reply.status) + " " + reply.text);
          return false;
        };
        for (int i = 0; i < kMaxWritesEach; ++i) {
          const std::string value = std::to_string(i);
          const Reply data = client.Call("PUT", base + "/user-data", writer.player.ticket,
                                         {{"data", {{"W" + value, value}, {"Last", value}}}});
          if (!acknowledged(data, data.body == json::object())) return;
          const Reply stats = client.Call("PUT", base + "/statistics", writer.player.ticket,
                                          {{"statistics", {{{"name", "Coins"}, {"value", i}}}}});
          if (!acknowledged(stats, stats.body.contains("statistics"))) return;
          writer.acked = i + 1;
          ++total;
        }
      });
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (total.load() < 400 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    stop();
    for (auto& thread : threads) thread.join();
    return writers;
  }

  // After a restart every acknowledged write is there, whole, and the one that was in flight at
  // the stop is there whole or not at all.
  void ExpectAcknowledgedWritesKept(const std::vector<Writer>& writers) {
    auto server = Start("after.log");
    ApiClient client(server->Port());
    for (const auto& writer : writers) {
      EXPECT_TRUE(writer.unexpected.empty()) << "first unexpected answer: " << writer.unexpected.front();
      ASSERT_GT(writer.acked, 0) << "the stream never got going";
      const TestPlayer again =
          client.Login("crash-writer-device-" + std::to_string(&writer - writers.data()));
      ASSERT_EQ(again.id, writer.player.id);
      const json data =
          client.Call("GET", "/v1/players/" + again.id + "/user-data", again.ticket).body["data"];
      const int last = std::stoi(data.value("Last", "-1"));
      ASSERT_GE(last, writer.acked - 1) << "acknowledged write " << writer.acked - 1 << " lost";
      ASSERT_LE(last, writer.acked) << "a write that was never sent landed";
      for (int i = 0; i <= last; ++i) {
        ASSERT_EQ(data.value("W" + std::to_string(i), ""), std::to_string(i))
            << (i < writer.acked ? "acknowledged write " : "half-applied write ") << i << " lost";
      }
      EXPECT_EQ(data.size(), static_cast<size_t>(last + 2)) << "a key of a write past Last landed";
      const json stats =
          client.Call("GET", "/v1/players/" + again.id + "/statistics", again.ticket).body["statistics"];
      ASSERT_EQ(stats.size(), 1u);
      EXPECT_GE(stats[0]["value"].get<int>(), writer.acked - 1);
      EXPECT_LE(stats[0]["value"].get<int>(), writer.acked);
    }
  }

  std::unique_ptr<TempDir> dir_;
  std::vector<std::string> args_;
};
KT_BOTH_STORES(StopTest);

TEST_P(StopTest, KillNineDuringWritesLosesNoAcknowledgedWrite) {
  auto server = Start("before.log");
  const auto writers = WriteUntilStopped(server->Port(), [&] { server->Process().Signal(SIGKILL); });
  EXPECT_EQ(server->Process().Wait(), 128 + SIGKILL);
  ExpectAcknowledgedWritesKept(writers);
}

TEST_P(StopTest, SigtermFinishesRequestsInFlightAndExitsCleanly) {
  auto server = Start("before.log");
  const auto writers = WriteUntilStopped(server->Port(), [&] { server->Process().Signal(SIGTERM); });
  EXPECT_EQ(server->Process().Wait(), 0);
  const auto lines = server->LogLines();
  ASSERT_FALSE(lines.empty());
  for (const auto& line : lines)
    EXPECT_TRUE(line.is_object()) << "a log line that is not JSON: " << line.dump();
  ASSERT_TRUE(lines.back().is_object());
  EXPECT_EQ(lines.back().value("event", ""), "stopped");
  ExpectAcknowledgedWritesKept(writers);
}

}  // namespace
}  // namespace kt::test
