#include "tests/server/support/TestBackend.h"

#include <stdexcept>

#include "server/Crypto.h"
#include "tests/server/support/PostgresCluster.h"

namespace kt::test {

std::string StoreName(StoreKind kind) {
  return kind == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}

TestBackend::TestBackend(StoreKind kind, const Adjust& adjust)
    : dir_(std::make_unique<TempDir>()), now_(server::Service::SystemClock()) {
  server::Crypto::Initialize();
  config_.listenPort = 0;
  config_.dataDir = (dir_->Path() / "data").string();
  config_.logRequests = false;
  // A test's client may sit idle for seconds on a loaded machine; were the server to close that
  // connection just as the client reuses it, the call would fail for no fault of the server.
  config_.keepAliveSeconds = 3600;
  if (kind == StoreKind::Postgres) {
    std::string why;
    PostgresCluster* cluster = PostgresCluster::Shared(&why);
    if (cluster == nullptr) throw std::runtime_error("no PostgreSQL: " + why);
    config_.db = cluster->CreateDatabase();
  }
  // Every test logs in from 127.0.0.1; the tests of the address budgets set their own.
  for (auto* budget : {&config_.addressLimits.logins, &config_.addressLimits.newAccounts,
                       &config_.addressLimits.failedTickets}) {
    budget->burst = 1e6;
  }
  if (adjust) adjust(config_);
  config_.Validate();
  Start();
}

TestBackend::~TestBackend() {
  Shutdown();
}

void TestBackend::Start() {
  store_ = server::Store::Open(config_);
  service_ = std::make_unique<server::Service>(*store_, config_, [this] { return now_.load(); });
  api_ = std::make_unique<server::HttpApi>(*service_, config_);
  port_ = api_->Bind(config_.listenHost, 0);
  thread_ = std::thread([this] { api_->Run(); });
}

void TestBackend::Shutdown() {
  if (api_) api_->Stop();
  if (thread_.joinable()) thread_.join();
  api_.reset();
  service_.reset();
  store_.reset();
}

void TestBackend::Restart() {
  Shutdown();
  Start();
}

}  // namespace kt::test
