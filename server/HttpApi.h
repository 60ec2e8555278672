#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "server/ClientAddress.h"
#include "server/HttpMessage.h"
#include "server/RateLimiter.h"
#include "server/RefusalLog.h"
#include "server/Service.h"

namespace kt::server {

class HttpServer;

// The /v1/ REST interface over HTTP (see server/API.md): routing, authentication, the rate limit,
// JSON in and out, error bodies and the request log. Everything else is the service's.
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
  using Handler = std::function<nlohmann::json(const HttpRequest&, const Session*)>;
  struct Route {
    std::string method;
    std::vector<std::string> segments;  // "*" matches any one segment
    Access access;
    Handler handler;
  };

  void AddRoutes();
  void Add(const char* method, const char* pattern, Access access, Handler handler);
  HttpResponse Dispatch(HttpRequest& request);
  HttpResponse Handle(const HttpRequest& request, const Route& route);
  // Takes a token (or, without take, only looks for one); when there is none, counts the refusal
  // and throws RateLimited with the wait.
  void Limit(RateLimiter& limiter, const std::string& key, const char* kind, bool take);
  Session Authenticate(const HttpRequest& request);
  void LogRequest(const HttpRequest& request, int status, std::string_view error, const Session* session,
                  double millis) const;

  Service& service_;
  const Config& config_;
  ClientAddress clientAddress_;
  RateLimiter playerLimiter_;
  RateLimiter loginLimiter_;
  RateLimiter newAccountLimiter_;
  RateLimiter failedTicketLimiter_;
  RefusalLog refusals_;
  std::vector<Route> routes_;
  std::unique_ptr<HttpServer> server_;
};

}  // namespace kt::server
