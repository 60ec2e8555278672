#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace httplib {
class Client;
}

namespace kt::test {

struct Reply {
  int status = 0;  // 0: no answer (connection failed)
  std::string text;
  nlohmann::json body;     // null when text is not JSON
  std::string retryAfter;  // the Retry-After header, "" without one

  // The "error.code" of a refusal, "" otherwise.
  std::string Error() const;
};

struct TestPlayer {
  std::string id;
  std::string ticket;
};

// A keep-alive HTTP client of one server on 127.0.0.1. Not shared between threads.
class ApiClient {
 public:
  using Headers = std::vector<std::pair<std::string, std::string>>;

  explicit ApiClient(int port);
  ~ApiClient();
  ApiClient(ApiClient&&) noexcept;

  Reply Send(const std::string& method, const std::string& path, const std::string& body = "",
             const Headers& headers = {});
  // With "Authorization: Bearer <ticket>" when the ticket is not empty.
  Reply Call(const std::string& method, const std::string& path, const std::string& ticket,
             const nlohmann::json& body = nullptr);

  // Logs in (creating the account) with this device id.
  TestPlayer Login(const std::string& deviceId);
  // Logs in a new device and gives it the display name, when one is given.
  TestPlayer NewPlayer(const std::string& displayName = "");

 private:
  std::unique_ptr<httplib::Client> client_;
};

}  // namespace kt::test
