#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace kt::test {

// A stand-in backend on a free port of 127.0.0.1 that answers every request with what the test
// chose, after an optional hold, and remembers what it was sent.
class FakeServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
  };
  // method and path (with the query) to an answer.
  using Responder = std::function<Answer(const std::string& method, const std::string& path)>;

  explicit FakeServer(Responder responder, std::chrono::milliseconds hold = {});
  ~FakeServer();

  int Port() const { return port_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // "METHOD path" of each request so far, oldest first.
  std::vector<std::string> Requests() const;
  size_t Count(const std::string& methodAndPathStart) const;

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
};

}  // namespace kt::test
