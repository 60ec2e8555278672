/*
 * Accepts connections on a group of I/O threads and runs the request handler on a separate worker
 * pool, so a slow handler does not hold up the network. Bind comes first; Run then starts the
 * threads and blocks until Stop, after which it closes the connections in stages. The mutex guards
 * the stop flag and the table of open connections, and changed_ wakes Run when either reaches the
 * state it waits for.
 */
#include "server/HttpServer.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>
#include <vector>

#include "server/HttpConnection.h"
#include "server/JsonLogSink.h"

namespace kt::server {

namespace asio = boost::asio;
using asio::ip::tcp;

// The acceptor and the retry timer share one strand, so accepting, retrying and BeginStop do not
// run at the same time.
HttpServer::HttpServer(const Config& config, RefusalLog& refusals, Handler handler, Refusal refusal)
    : config_(config),
      refusals_(refusals),
      handler_(std::move(handler)),
      refusal_(std::move(refusal)),
      workers_(static_cast<size_t>(config.threads)),
      acceptStrand_(asio::make_strand(io_)),
      acceptor_(acceptStrand_),
      acceptRetry_(acceptStrand_) {}

HttpServer::~HttpServer() {
  // Run may have returned early without joining the pool.
  workers_.join();
}

int HttpServer::Bind(const std::string& host, int port) {
  const std::string where = host + ":" + std::to_string(port);
  try {
    tcp::resolver resolver(io_);
    const auto endpoints = resolver.resolve(host, std::to_string(port), tcp::resolver::passive);
    const tcp::endpoint endpoint = *endpoints.begin();
    acceptor_.open(endpoint.protocol());
    // Lets a restarted server bind while old connections on the port are still in TIME_WAIT.
    acceptor_.set_option(tcp::acceptor::reuse_address(true));
    acceptor_.bind(endpoint);
    acceptor_.listen(asio::socket_base::max_listen_connections);
    // Asks the socket rather than returning the argument, because for port 0 the system picks the
    // number.
    return acceptor_.local_endpoint().port();
  } catch (const std::exception&) {
    boost::system::error_code ignored;
    acceptor_.close(ignored);
    throw std::runtime_error("cannot listen on " + where);
  }
}

bool HttpServer::Stopping() const {
  std::lock_guard lock(mutex_);
  return stopRequested_;
}

void HttpServer::Run() {
  {
    std::lock_guard lock(mutex_);
    // A Stop that came before Run is honoured here, before any thread starts.
    if (stopRequested_) return;
  }
  // Keeps io_.run() from returning in moments when no operation is pending.
  auto work = asio::make_work_guard(io_);
  asio::post(acceptStrand_, [this] { Accept(); });
  std::vector<std::thread> threads;
  for (int i = 0; i < config_.ioThreads; ++i) threads.emplace_back([this] { io_.run(); });

  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return stopRequested_; });
  lock.unlock();
  asio::post(acceptStrand_, [this] { BeginStop(); });
  lock.lock();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(config_.stopTimeoutSeconds);
  // Closed signals changed_ when the last connection goes, so this wait can end well before the
  // deadline.
  if (!changed_.wait_until(lock, deadline, [this] { return connections_.empty(); })) {
    JsonLogSink::Event(LogLevel::Warning, {{"event", "stop_timeout"},
                                           {"detail", "connections still open when the stop time ran out"},
                                           {"connections", connections_.size()}});
    // ForEachConnection takes the same mutex, which is not recursive, so holding it here would
    // deadlock.
    lock.unlock();
    ForEachConnection([](HttpConnection& connection) { connection.Abort(); });
    lock.lock();
    // Abort only posts the close to each strand; this gives those closes up to a second to run.
    changed_.wait_for(lock, std::chrono::seconds(1), [this] { return connections_.empty(); });
  }
  lock.unlock();
  work.reset();
  // Makes the I/O threads return even if handlers are still queued, so the joins below do not wait
  // on a stuck connection.
  io_.stop();
  for (auto& thread : threads) thread.join();
  // A request thread still in the store finishes its call; its answer has nowhere to go.
  workers_.join();
}

void HttpServer::Stop() {
  std::lock_guard lock(mutex_);
  stopRequested_ = true;
  changed_.notify_all();
}

void HttpServer::Accept() {
  acceptor_.async_accept(asio::make_strand(io_), [this](boost::system::error_code error, tcp::socket socket) {
    // BeginStop has closed the acceptor, and returning without another Accept ends the loop.
    if (!acceptor_.is_open()) return;
    if (error) {
      // Out of descriptors, most likely: try again shortly instead of spinning.
      JsonLogSink::Event(LogLevel::Warning, {{"event", "accept_failed"}, {"detail", error.message()}});
      acceptRetry_.expires_after(std::chrono::milliseconds(100));
      acceptRetry_.async_wait([this](boost::system::error_code waited) {
        // Cancelling the timer in BeginStop sets the error, so no new accept starts during a stop.
        if (!waited) Accept();
      });
      return;
    }
    std::shared_ptr<HttpConnection> connection;
    {
      std::lock_guard lock(mutex_);
      // The stop flag and the cap are checked under the same lock as the insertion, so no
      // connection enters the table after a stop was requested. With a cap of 100, the 101st open
      // connection is turned away.
      if (!stopRequested_ && connections_.size() < static_cast<size_t>(config_.maxConnections)) {
        connection = std::make_shared<HttpConnection>(std::move(socket), *this);
        connections_.emplace(connection.get(), connection);
      }
    }
    // Over the cap the socket closes as it goes out of scope.
    if (connection) {
      // Called without the lock, because the connection's first step asks Stopping, which takes
      // it.
      connection->Start();
    } else {
      refusals_.Count("connections_over_cap");
    }
    Accept();
  });
}

void HttpServer::BeginStop() {
  boost::system::error_code ignored;
  // Closed before the existing connections are told to shut down, so that no further ones are
  // accepted.
  acceptor_.close(ignored);
  acceptRetry_.cancel();
  ForEachConnection([](HttpConnection& connection) { connection.Shutdown(); });
}

void HttpServer::ForEachConnection(const std::function<void(HttpConnection&)>& action) {
  // The strong references outlive the locked block on purpose: releasing the last one runs the
  // connection's destructor, which takes the mutex in Closed.
  std::vector<std::shared_ptr<HttpConnection>> live;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [key, weak] : connections_) {
      if (auto connection = weak.lock()) live.push_back(std::move(connection));
    }
  }
  for (const auto& connection : live) action(*connection);
}

void HttpServer::Serve(std::shared_ptr<HttpConnection> connection, HttpRequest request) {
  // The task owns the request and shares the connection, so both last until the handler returns.
  // The work guard keeps the I/O context running for the answer, which is posted back to it.
  asio::post(workers_,
             [this, connection = std::move(connection), request = std::move(request),
              work = asio::make_work_guard(io_)]() mutable { connection->Answer(handler_(request)); });
}

// Called from the connection's destructor, when a weak reference can no longer be locked; hence
// the table is keyed by the plain pointer.
void HttpServer::Closed(const HttpConnection* connection) {
  std::lock_guard lock(mutex_);
  connections_.erase(connection);
  if (connections_.empty()) changed_.notify_all();
}

}  // namespace kt::server
