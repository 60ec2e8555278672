#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/server/support/PostgresCluster.h"
#include "tests/server/support/TestBackend.h"

namespace kt::test {

// A test run once per store. Without PostgreSQL the PostgreSQL half fails in CI (CI=true) and
// is skipped with the reason elsewhere.
class BothStoresTest : public testing::TestWithParam<StoreKind> {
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
};

inline std::string StoreParamName(const testing::TestParamInfo<StoreKind>& info) {
  return StoreName(info.param);
}

#define KT_BOTH_STORES(suite)                                                                      \
  INSTANTIATE_TEST_SUITE_P(Stores, suite, testing::Values(StoreKind::Sqlite, StoreKind::Postgres), \
                           StoreParamName)

}  // namespace kt::test
