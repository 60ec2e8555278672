/*
 * Runs HTTP requests off the main thread, one at a time. Send queues a job, Run takes jobs in
 * order and performs each with the lock released, and the answer goes back through the poster.
 * mutex_ guards jobs_ and stopping_; client_ and prefix_ are settled before the thread starts, so
 * the thread reads them without it. An unusable address leaves client_ null and starts no thread,
 * and Send then drops the request without calling done.
 */
#include "game/online/HttpWorker.h"

#include <httplib.h>

#include <optional>
#include <string_view>
#include <utility>

#include "engine/platform/Log.h"

namespace kt {
namespace {

// The scheme and authority, and the path prefix after them; nullopt when the address is not
// plain http or https.
std::optional<std::pair<std::string, std::string>> SplitUrl(const std::string& url) {
  for (const char* scheme : {"http://", "https://"}) {
    const std::string_view head(scheme);
    if (url.compare(0, head.size(), head) != 0) continue;
    const size_t slash = url.find('/', head.size());
    std::string origin = url.substr(0, slash);
    std::string prefix = slash == std::string::npos ? "" : url.substr(slash);
    while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    if (origin.size() == head.size()) return std::nullopt;
    return std::make_pair(std::move(origin), std::move(prefix));
  }
  return std::nullopt;
}

}  // namespace

HttpWorker::HttpWorker(const std::string& baseUrl, TaskPoster poster, HttpTimeouts timeouts)
    : poster_(std::move(poster)) {
  auto parts = SplitUrl(baseUrl);
  if (!parts) {
    Log::Warning("The server address \"" + baseUrl +
                 "\" is not an http:// or https:// address; playing offline");
    return;
  }
  prefix_ = parts->second;
  client_ = std::make_unique<httplib::Client>(parts->first);
  if (!client_->is_valid()) {
    Log::Warning("The server address \"" + baseUrl + "\" cannot be used; playing offline");
    client_.reset();
    return;
  }
  client_->set_keep_alive(true);
  client_->set_connection_timeout(timeouts.connect);
  client_->set_read_timeout(timeouts.read);
  client_->set_write_timeout(timeouts.read);
  // Started last, so that Run finds the client fully configured.
  thread_ = std::thread([this] { Run(); });
}

HttpWorker::~HttpWorker() {
  {
    // Setting the flag under the lock keeps the worker from missing the wake-up between its check
    // and its wait.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  // Ends a request already under way, so that the join need not sit out the read timeout.
  if (client_) client_->stop();
  if (thread_.joinable()) thread_.join();
}

void HttpWorker::Send(HttpRequest request, Done done) {
  if (!client_) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back({std::move(request), std::move(done)});
  }
  wake_.notify_one();
}

void HttpWorker::Run() {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    HttpAnswer answer = Perform(job.request);
    {
      // A stop that came during the request drops its answer with the rest.
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_) return;
    }
    // The posted task may outlive the worker, so it captures this token instead of the worker
    // itself.
    std::weak_ptr<bool> alive = alive_;
    poster_.Post([alive, done = std::move(job.done), answer = std::move(answer)]() mutable {
      if (done && !alive.expired()) done(std::move(answer));
    });
  }
}

HttpAnswer HttpWorker::Perform(const HttpRequest& request) {
  httplib::Headers headers;
  if (!request.ticket.empty()) headers.emplace("Authorization", "Bearer " + request.ticket);
  const std::string path = prefix_ + request.path;
  const char* type = "application/json";
  auto send = [&]() -> std::optional<httplib::Result> {
    if (request.method == "GET") return client_->Get(path, headers);
    if (request.method == "PUT") return client_->Put(path, headers, request.body, type);
    if (request.method == "POST") return client_->Post(path, headers, request.body, type);
    if (request.method == "DELETE") return client_->Delete(path, headers);
    return std::nullopt;
  };
  std::optional<httplib::Result> sent = send();
  // nullopt marks a method that was never sent, apart from a request that failed; both give status
  // 0.
  if (!sent) return HttpAnswer{0, "", "unknown method " + request.method};
  const httplib::Result& result = *sent;
  if (!result) return HttpAnswer{0, "", httplib::to_string(result.error())};
  // An HTTP error such as 404 is still an answer: status and body are passed on, with error empty.
  return HttpAnswer{result->status, result->body, ""};
}

}  // namespace kt
