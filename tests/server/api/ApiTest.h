#pragma once
#include <memory>
#include <string>

#include "tests/server/support/ApiClient.h"
#include "tests/server/support/BothStoresTest.h"
#include "tests/server/support/TestBackend.h"

namespace kt::test {

// An API test: the whole server in this process on one of the stores, and a client for it.
class ApiTest : public BothStoresTest {
 protected:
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

}  // namespace kt::test
