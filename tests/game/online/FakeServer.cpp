/*
 * Runs an httplib server inside the test process, on a thread of its own. The constructor gives
 * one handler to GET, PUT, POST and DELETE and returns once the server is listening; the
 * destructor stops it and joins the thread. The request log is shared by httplib's threads and the
 * test, under one mutex.
 */
#include "tests/game/online/FakeServer.h"

#include <httplib.h>

#include <stdexcept>

namespace kt::test {

FakeServer::FakeServer(Responder responder, std::chrono::milliseconds hold)
    : server_(std::make_unique<httplib::Server>()) {
  auto handle = [this, responder = std::move(responder), hold](const httplib::Request& request,
                                                               httplib::Response& response) {
    std::string path = request.path;
    if (!request.params.empty()) {
      std::string query;
      for (const auto& [key, value] : request.params)
        query += (query.empty() ? "?" : "&") + key + "=" + value;
      path += query;
    }
    {
      // Logged before the hold, so a test can already see a request whose answer is still held
      // back.
      std::lock_guard<std::mutex> lock(mutex_);
      requests_.push_back(request.method + " " + path);
    }
    if (hold.count() > 0) std::this_thread::sleep_for(hold);
    const Answer answer = responder(request.method, path);
    response.status = answer.status;
    response.set_content(answer.body, "application/json");
  };
  // One request a connection, so that stopping never waits for a kept-alive client.
  server_->set_keep_alive_max_count(1);
  const std::string pattern = ".*";
  server_->Get(pattern, handle);
  server_->Put(pattern, handle);
  server_->Post(pattern, handle);
  server_->Delete(pattern, handle);
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("the fake server found no port");
  // The wait below also serves the destructor: stop() has no effect on a server that is not
  // running yet, and join() would then never return.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeServer::~FakeServer() {
  server_->stop();
  thread_.join();
}

std::vector<std::string> FakeServer::Requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

size_t FakeServer::Count(const std::string& methodAndPathStart) const {
  size_t count = 0;
  for (const std::string& request : Requests()) {
    // Matches at the start only, so "GET /v1/a" also counts "GET /v1/a?b=c".
    if (request.rfind(methodAndPathStart, 0) == 0) ++count;
  }
  return count;
}

}  // namespace kt::test
