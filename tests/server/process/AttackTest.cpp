#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "tests/server/process/ServerProcess.h"
#include "tests/server/support/ApiClient.h"
#include "tests/server/support/RawConnection.h"
#include "tests/server/support/TempDir.h"

namespace kt::test {
namespace {

using namespace std::chrono_literals;

// Resident memory of a process in MiB.
long ResidentMib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6)) / 1024;
  }
  return -1;
}

// Enough descriptors for a flood of connections in this process and in the server it starts.
void RaiseDescriptorLimit() {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

// The real program on SQLite with short deadlines, attacked over loopback.
class AttackTest : public testing::Test {
 protected:
  std::unique_ptr<ServerProcess> Start(const std::string& settings) {
    const auto file = dir_.Path() / "settings.json";
    std::ofstream(file) << settings;
    return std::make_unique<ServerProcess>(
        std::vector<std::string>{"--config", file.string(), "--data-dir", (dir_.Path() / "data").string()},
        (dir_.Path() / "server.log").string());
  }

  static std::string Health(int port) {
    const auto started = std::chrono::steady_clock::now();
    const Reply reply = ApiClient(port).Send("GET", "/v1/health");
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_LT(took, 3s) << "a health call waited behind the attack";
    return reply.status == 200 ? reply.body.value("status", "") : "no answer";
  }

  TempDir dir_;
};

TEST_F(AttackTest, ChunkedUploadsAreCutOffWithMemoryBounded) {
  auto server = Start(R"({"logRequests": false})");
  const long before = ResidentMib(server->Process().Pid());
  // Four uploads of up to 200 MB each, in chunks, without a ticket.
  const std::string chunk = "10000\r\n" + std::string(0x10000, 'x') + "\r\n";
  for (int upload = 0; upload < 4; ++upload) {
    RawConnection connection(server->Port());
    ASSERT_TRUE(connection.Send("PUT /v1/title-data HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n"));
    size_t sent = 0;
    while (sent < 200u * 1024 * 1024 && connection.Send(chunk)) {
      sent += chunk.size();
      if (connection.Readable(0ms)) break;
    }
    EXPECT_LT(sent, 8u * 1024 * 1024) << "the server kept reading";
    EXPECT_EQ(connection.Read(5s).status, 413);
  }
  EXPECT_LT(ResidentMib(server->Process().Pid()) - before, 32);
  EXPECT_EQ(Health(server->Port()), "ok");
}

TEST_F(AttackTest, SlowHeadersNeitherBlockOthersNorOutliveTheirDeadline) {
  RaiseDescriptorLimit();
  // Idle connections are kept far longer, so that only the header deadline can close these.
  auto server =
      Start(R"({"logRequests": false, "headerTimeoutSeconds": 3, "keepAliveSeconds": 60, "threads": 4})");
  std::vector<RawConnection> slow;
  for (int i = 0; i < 1000; ++i) {
    slow.emplace_back(server->Port());
    ASSERT_TRUE(slow.back().Send("GET /v1/health HTTP/1.1\r\nX-Slow: "));
  }
  // A byte a second each, far below the deadline between bytes.
  for (int second = 0; second < 2; ++second) {
    for (auto& connection : slow) connection.Send("z");
    EXPECT_EQ(Health(server->Port()), "ok");
    std::this_thread::sleep_for(1s);
  }
  // The whole header had three seconds, counted from each connection's first byte; on a busy
  // machine opening them took a while, so all of them share one wait well below any other limit.
  int closed = 0;
  const auto until = std::chrono::steady_clock::now() + 4s;
  for (auto& connection : slow) {
    connection.Send("z");
    const auto left =
        std::max(until - std::chrono::steady_clock::now(), std::chrono::steady_clock::duration{});
    closed += connection.ClosedWithin(std::chrono::duration_cast<RawConnection::Duration>(left)) ? 1 : 0;
  }
  EXPECT_EQ(closed, 1000);
  EXPECT_EQ(Health(server->Port()), "ok");
}

TEST_F(AttackTest, IdleConnectionsAreCappedAndTimedOut) {
  auto server = Start(R"({"logRequests": false, "maxConnections": 20, "keepAliveSeconds": 1})");
  std::vector<RawConnection> idle;
  for (int i = 0; i < 20; ++i) idle.emplace_back(server->Port());
  std::this_thread::sleep_for(200ms);
  // Over the cap a connection is closed at once instead of waiting in line.
  RawConnection extra(server->Port());
  EXPECT_TRUE(extra.ClosedWithin(500ms));
  for (auto& connection : idle) EXPECT_TRUE(connection.ClosedWithin(3s));
  EXPECT_EQ(Health(server->Port()), "ok");
}

TEST_F(AttackTest, SigtermStopsPromptlyWhileAClientDrips) {
  auto server = Start(R"({"logRequests": false, "stopTimeoutSeconds": 3})");
  RawConnection drip(server->Port());
  ASSERT_TRUE(drip.Send("GET /v1/health HTTP/1.1\r\n"));
  std::atomic<bool> dripping{true};
  std::thread dripper([&] {
    while (dripping && drip.Send("X")) std::this_thread::sleep_for(100ms);
  });
  std::this_thread::sleep_for(300ms);
  const auto signalled = std::chrono::steady_clock::now();
  server->Process().Signal(SIGTERM);
  EXPECT_EQ(server->Process().Wait(), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - signalled, 2s);
  dripping = false;
  dripper.join();
  EXPECT_THROW(RawConnection{server->Port()}, std::runtime_error) << "still accepting after the stop";
}

TEST_F(AttackTest, SigtermWhileBodiesStreamInExitsCleanly) {
  // Bytes of a body always waiting on every connection, so that the stop closes connections whose
  // read has already completed and whose handler has yet to run.
  auto server =
      Start(R"({"logRequests": false, "limits": {"maxBodyBytes": 268435456}, "bodyTimeoutSeconds": 30})");
  constexpr int kStreams = 8;
  std::vector<RawConnection> streams;
  for (int i = 0; i < kStreams; ++i) {
    streams.emplace_back(server->Port());
    ASSERT_TRUE(
        streams.back().Send("PUT /v1/health HTTP/1.1\r\nContent-Type: application/json\r\n"
                            "Content-Length: 200000000\r\n\r\n"));
  }
  std::atomic<bool> streaming{true};
  std::vector<std::thread> senders;
  for (auto& stream : streams) {
    senders.emplace_back([&streaming, &stream] {
      const std::string chunk(16 * 1024, ' ');
      while (streaming && stream.Send(chunk)) {
      }
    });
  }
  std::this_thread::sleep_for(100ms);
  server->Process().Signal(SIGTERM);
  EXPECT_EQ(server->Process().Wait(), 0);
  streaming = false;
  for (auto& sender : senders) sender.join();
  const auto lines = server->LogLines();
  ASSERT_FALSE(lines.empty());
  for (const auto& line : lines) EXPECT_TRUE(line.is_object()) << "not a log line: " << line.dump();
  EXPECT_EQ(lines.back().value("event", ""), "stopped");
}

}  // namespace
}  // namespace kt::test
