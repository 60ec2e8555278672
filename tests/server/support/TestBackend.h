#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "server/Config.h"
#include "server/HttpApi.h"
#include "server/Service.h"
#include "server/Store.h"
#include "tests/server/support/ApiClient.h"
#include "tests/server/support/TempDir.h"

namespace kt::test {

enum class StoreKind { Sqlite, Postgres };

std::string StoreName(StoreKind kind);

// The whole server in the test process: a real store (SQLite in a temporary folder, or a fresh
// database of the shared PostgreSQL cluster), the service on a clock the test moves, and the
// HTTP API on a free port of 127.0.0.1. Check PostgresCluster::Required first for Postgres.
class TestBackend {
 public:
  using Adjust = std::function<void(server::Config&)>;

  explicit TestBackend(StoreKind kind, const Adjust& adjust = {});
  ~TestBackend();

  int Port() const { return port_; }
  ApiClient Client() const { return ApiClient(port_); }
  server::Store& Store() { return *store_; }
  server::Config& Config() { return config_; }
  void AdvanceClock(int64_t seconds) { now_ += seconds; }
  // Stops everything and starts again on the same data, as a restarted server would.
  void Restart();

 private:
  void Start();
  void Shutdown();

  std::unique_ptr<TempDir> dir_;
  server::Config config_;
  std::atomic<int64_t> now_;
  std::unique_ptr<server::Store> store_;
  std::unique_ptr<server::Service> service_;
  std::unique_ptr<server::HttpApi> api_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace kt::test
