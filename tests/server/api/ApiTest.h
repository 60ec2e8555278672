#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "tests/server/support/ApiClient.h"
#include "tests/server/support/PostgresCluster.h"
#include "tests/server/support/TestBackend.h"

namespace kt::test {

// Every API test runs against both stores. Without PostgreSQL the PostgreSQL half fails in CI
// and is skipped elsewhere.
class ApiTest : public testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    if (GetParam() != StoreKind::Postgres) return;
    std::string message;
    if (PostgresCluster::Required(&message)) return;
    const char* ci = std::getenv("CI");
    if (ci != nullptr && std::string(ci) == "true") {
      FAIL() << message;
    } else {
      GTEST_SKIP() << message;
    }
  }

  // Starts the server (once) with the given changes to the default settings.
  TestBackend& Backend(const TestBackend::Adjust& adjust = {}) {
    if (!backend_) backend_ = std::make_unique<TestBackend>(GetParam(), adjust);
    return *backend_;
  }
  ApiClient& Client() {
    if (!client_) client_ = std::make_unique<ApiClient>(Backend().Client());
    return *client_;
  }

  static std::string PlayerPath(const TestPlayer& player, const std::string& rest) {
    return "/v1/players/" + player.id + "/" + rest;
  }

 private:
  std::unique_ptr<TestBackend> backend_;
  std::unique_ptr<ApiClient> client_;
};

inline std::string StoreParamName(const testing::TestParamInfo<StoreKind>& info) { return StoreName(info.param); }

#define KT_BOTH_STORES(suite) \
  INSTANTIATE_TEST_SUITE_P(Stores, suite, testing::Values(StoreKind::Sqlite, StoreKind::Postgres), StoreParamName)

}  // namespace kt::test
