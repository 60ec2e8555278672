#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "server/RateLimiter.h"
#include "server/Service.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace kt::server {

// The /v1/ REST interface over HTTP (see server/API.md): authentication, the rate limit, JSON in
// and out, error bodies and the request log. Everything else is the service's.
class HttpApi {
 public:
  HttpApi(Service& service, const Config& config);
  ~HttpApi();
  HttpApi(const HttpApi&) = delete;
  HttpApi& operator=(const HttpApi&) = delete;

  // Opens the listening socket and returns its port (a free one when port is 0); throws
  // std::runtime_error when the address cannot be bound.
  int Bind(const std::string& host, int port);
  // Serves until Stop(); requests in progress finish before it returns.
  void Run();
  // Safe from any thread, also before Run().
  void Stop();

 private:
  enum class Access { Open, Ticket, Operator };
  using Handler = std::function<nlohmann::json(const httplib::Request&, const Session*)>;

  void AddRoutes();
  void Route(const char* method, const char* pattern, Access access, Handler handler);
  void Handle(const httplib::Request& request, httplib::Response& response, Access access,
              const Handler& handler);

  Service& service_;
  const Config& config_;
  RateLimiter limiter_;
  std::unique_ptr<httplib::Server> server_;
  // The library ignores a stop that comes before its loop has started; these close that gap.
  std::mutex stateMutex_;
  bool stopRequested_ = false;
  bool running_ = false;
};

}  // namespace kt::server
