#pragma once
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/Config.h"
#include "server/HttpMessage.h"
#include "server/RefusalLog.h"

namespace kt::server {

class HttpConnection;

// HTTP/1.1 on Asio: a few threads read and write every connection, and complete requests go to a
// pool of request threads, so a slow or idle client costs a socket and a buffer, never a thread.
// Every stage of a request has its deadline and every size its limit (see Config).
class HttpServer {
 public:
  // Runs on a request thread; must not throw.
  using Handler = std::function<HttpResponse(HttpRequest&)>;
  // Told of each request the transport refuses before a handler sees it (for the log).
  using Refusal = std::function<void(const HttpRequest&, const ApiError&)>;

  HttpServer(const Config& config, RefusalLog& refusals, Handler handler, Refusal refusal);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Throws std::runtime_error when the address cannot be bound; returns the port.
  int Bind(const std::string& host, int port);
  // Serves until Stop(), then finishes the requests in progress (at most stopTimeoutSeconds).
  void Run();
  // Safe from any thread, also before Run().
  void Stop();

  // For the connections.
  const Config& Settings() const { return config_; }
  bool Stopping() const;
  void Serve(std::shared_ptr<HttpConnection> connection, HttpRequest request);
  void Refused(const HttpRequest& request, const ApiError& error) const { refusal_(request, error); }
  void Closed(const HttpConnection* connection);

 private:
  void Accept();
  void BeginStop();
  void ForEachConnection(const std::function<void(HttpConnection&)>& action);

  const Config& config_;
  RefusalLog& refusals_;
  Handler handler_;
  Refusal refusal_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool stopRequested_ = false;
  std::unordered_map<const HttpConnection*, std::weak_ptr<HttpConnection>> connections_;
  // Declared last so they go first: what they still hold may call Closed().
  boost::asio::thread_pool workers_;
  boost::asio::io_context io_;
  // The acceptor, its retry timer and the stop that closes them run here, one at a time.
  boost::asio::strand<boost::asio::io_context::executor_type> acceptStrand_;
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::steady_timer acceptRetry_;
};

}  // namespace kt::server
