#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/scene/TaskPoster.h"

namespace httplib {
class Client;
}

namespace kt {

struct HttpRequest {
  std::string method;  // GET, PUT, POST, DELETE
  std::string path;    // below the server's address, with its query
  std::string body;    // JSON, or "" for none
  std::string ticket;  // sent as a bearer token when not empty
};

struct HttpAnswer {
  int status = 0;     // 0: no answer came (refused, cut, timed out)
  std::string body;   // as the server sent it
  std::string error;  // why no answer came
};

struct HttpTimeouts {
  std::chrono::milliseconds connect{3000};
  std::chrono::milliseconds read{15000};
};

// One thread that sends requests to one server, one at a time over a kept-alive connection, so
// the frame loop never waits for the network. Each answer goes back to the main thread through
// the poster, in the order the answers came.
class HttpWorker {
 public:
  using Done = std::function<void(HttpAnswer)>;

  // baseUrl is "http://host[:port][/prefix]" or "https://..."; Valid() is false for anything else.
  HttpWorker(const std::string& baseUrl, TaskPoster poster, HttpTimeouts timeouts = {});
  // Drops what still waits, cuts the request in flight and joins the thread.
  ~HttpWorker();
  HttpWorker(const HttpWorker&) = delete;
  HttpWorker& operator=(const HttpWorker&) = delete;

  bool Valid() const { return client_ != nullptr; }
  // Main thread. done runs on the main thread; not at all when the worker or the poster's owner
  // is gone first.
  void Send(HttpRequest request, Done done);

 private:
  struct Job {
    HttpRequest request;
    Done done;
  };

  void Run();
  HttpAnswer Perform(const HttpRequest& request);

  TaskPoster poster_;
  // Answers already posted check it on the main thread, so none reaches a destroyed worker's user.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::string prefix_;
  std::unique_ptr<httplib::Client> client_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace kt
