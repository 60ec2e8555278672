#include <signal.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "tests/server/process/ServerProcess.h"
#include "tests/server/support/ApiClient.h"
#include "tests/server/support/BothStoresTest.h"
#include "tests/server/support/TempDir.h"

namespace kt::test {
namespace {

using nlohmann::json;

constexpr int kWriters = 4;
constexpr int kMaxWritesEach = 3000;

// A writer's acknowledged work: user-data keys W0..W<acked-1> and the last Coins value answered.
struct Writer {
  TestPlayer player;
  int acked = 0;
  int torn = 0;  // answers that were neither a clean success nor a refusal
};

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

  // Streams writes from kWriters clients until their server stops answering; calls stop() once
  // enough have been acknowledged.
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
        for (int i = 0; i < kMaxWritesEach; ++i) {
          const Reply data = client.Call("PUT", base + "/user-data", writer.player.ticket,
                                         {{"data", {{"W" + std::to_string(i), std::to_string(i)}}}});
          if (data.status == 0) return;
          if (data.status != 200 || data.body != json::object()) ++writer.torn;
          const Reply stats = client.Call("PUT", base + "/statistics", writer.player.ticket,
                                          {{"statistics", {{{"name", "Coins"}, {"value", i}}}}});
          if (stats.status == 0) return;
          if (stats.status != 200 || !stats.body.contains("statistics")) ++writer.torn;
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

  // After a restart every acknowledged write is there.
  void ExpectAcknowledgedWritesKept(const std::vector<Writer>& writers) {
    auto server = Start("after.log");
    ApiClient client(server->Port());
    for (const auto& writer : writers) {
      EXPECT_EQ(writer.torn, 0);
      ASSERT_GT(writer.acked, 0) << "the stream never got going";
      const TestPlayer again =
          client.Login("crash-writer-device-" + std::to_string(&writer - writers.data()));
      ASSERT_EQ(again.id, writer.player.id);
      const json data =
          client.Call("GET", "/v1/players/" + again.id + "/user-data", again.ticket).body["data"];
      for (int i = 0; i < writer.acked; ++i) {
        ASSERT_EQ(data.value("W" + std::to_string(i), ""), std::to_string(i))
            << "acknowledged write " << i << " lost";
      }
      // The one write in flight at the stop may or may not have landed; nothing beyond it may.
      EXPECT_LE(data.size(), static_cast<size_t>(writer.acked + 1));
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
  for (const auto& line : lines) EXPECT_TRUE(line.is_object()) << "a log line that is not JSON";
  EXPECT_EQ(lines.back().value("event", ""), "stopped");
  ExpectAcknowledgedWritesKept(writers);
}

}  // namespace
}  // namespace kt::test
