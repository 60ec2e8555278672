#include "server/HttpApi.h"

#include <httplib.h>

#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "server/ApiError.h"
#include "server/JsonLogSink.h"

namespace kt::server {
namespace {

using nlohmann::json;

constexpr const char* kJson = "application/json; charset=utf-8";
constexpr size_t kLoggedPathBytes = 200;

void WriteError(httplib::Response& response, const ApiError& error) {
  response.status = error.Status();
  response.set_content(json{{"error", {{"code", error.Name()}, {"message", error.Message()}}}}.dump(), kJson);
}

json ToJson(const std::vector<Statistic>& statistics) {
  auto list = json::array();
  for (const auto& statistic : statistics)
    list.push_back({{"name", statistic.name}, {"value", statistic.value}});
  return list;
}

json ToJson(const Profile& profile) {
  return {{"playerId", profile.publicId},
          {"displayName", profile.displayName},
          {"statistics", ToJson(profile.statistics)}};
}

json ToJson(const TextMap& values) {
  return {{"data", values}};
}

std::string Param(const httplib::Request& request, const char* name) {
  return request.has_param(name) ? request.get_param_value(name) : std::string();
}

}  // namespace

HttpApi::HttpApi(Service& service, const Config& config)
    : service_(service),
      config_(config),
      limiter_(config.rateLimit.perSecond, config.rateLimit.burst),
      server_(std::make_unique<httplib::Server>()) {
  const auto threads = static_cast<size_t>(config.threads);
  server_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  server_->set_payload_max_length(config.limits.maxBodyBytes);
  server_->set_keep_alive_timeout(config.keepAliveSeconds);
  server_->set_keep_alive_max_count(1000);
  // Headers and body go out in separate writes; without this each answer waits for a delayed ACK.
  server_->set_tcp_nodelay(true);
  // The library's default also sets SO_REUSEPORT, which lets a second server start on a port in
  // use and silently take half of its connections.
  server_->set_socket_options([](socket_t socket) {
    int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  server_->set_default_headers({{"Cache-Control", "no-store"}});
  // Responses the library makes itself (no route, body too large, unreadable request) get the
  // same error body as ours.
  server_->set_error_handler(httplib::Server::HandlerWithResponse(
      [this](const httplib::Request& request, httplib::Response& response) {
        if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        const ApiError error(ApiError::ForStatus(response.status));
        const int status = response.status;
        WriteError(response, error);
        response.status = status;
        if (config_.logRequests) {
          JsonLogSink::Event(LogLevel::Information, {{"event", "request"},
                                                     {"method", request.method},
                                                     {"path", request.path.substr(0, kLoggedPathBytes)},
                                                     {"status", status},
                                                     {"error", error.Name()}});
        }
        return httplib::Server::HandlerResponse::Handled;
      }));
  server_->set_exception_handler(
      [](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        JsonLogSink::Event(LogLevel::Error,
                           {{"event", "request_failed"}, {"detail", "exception outside a handler"}});
        WriteError(response, ApiError(ErrorCode::InternalError));
      });
  AddRoutes();
}

HttpApi::~HttpApi() = default;

int HttpApi::Bind(const std::string& host, int port) {
  if (port == 0) {
    const int bound = server_->bind_to_any_port(host);
    if (bound > 0) return bound;
  } else if (server_->bind_to_port(host, port)) {
    return port;
  }
  throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
}

void HttpApi::Run() {
  {
    std::lock_guard lock(stateMutex_);
    if (stopRequested_) return;
    running_ = true;
  }
  server_->listen_after_bind();
  std::lock_guard lock(stateMutex_);
  running_ = false;
}

void HttpApi::Stop() {
  while (true) {
    {
      std::lock_guard lock(stateMutex_);
      stopRequested_ = true;
      if (!running_) return;
    }
    if (server_->is_running()) {
      server_->stop();
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void HttpApi::Route(const char* method, const char* pattern, Access access, Handler handler) {
  auto serve = [this, access, handler = std::move(handler)](const httplib::Request& request,
                                                            httplib::Response& response) {
    Handle(request, response, access, handler);
  };
  const std::string_view verb = method;
  if (verb == "GET") server_->Get(pattern, serve);
  if (verb == "POST") server_->Post(pattern, serve);
  if (verb == "PUT") server_->Put(pattern, serve);
  if (verb == "DELETE") server_->Delete(pattern, serve);
}

void HttpApi::Handle(const httplib::Request& request, httplib::Response& response, Access access,
                     const Handler& handler) {
  const auto started = std::chrono::steady_clock::now();
  std::optional<Session> session;
  std::string_view error_name;
  try {
    if (access == Access::Ticket) {
      session = service_.Authenticate(RequestParser::BearerToken(request.get_header_value("Authorization")));
      double retry_after = 0;
      if (!limiter_.Allow(session->sessionId, started, &retry_after)) {
        response.set_header("Retry-After", std::to_string(static_cast<int>(std::ceil(retry_after))));
        throw ApiError(ErrorCode::RateLimited);
      }
    } else if (access == Access::Operator) {
      service_.CheckOperator(request.get_header_value("X-Operator-Key"));
    }
    const json body = handler(request, session ? &*session : nullptr);
    response.status = 200;
    // Text reaches the store only as valid UTF-8, but a store edited by hand must not turn into failures.
    response.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), kJson);
  } catch (const ApiError& error) {
    error_name = error.Name();
    WriteError(response, error);
    if (error.Status() == 401 && access == Access::Ticket) response.set_header("WWW-Authenticate", "Bearer");
  } catch (const std::exception& error) {
    const ApiError internal(ErrorCode::InternalError);
    error_name = internal.Name();
    JsonLogSink::Event(LogLevel::Error, {{"event", "request_failed"},
                                         {"method", request.method},
                                         {"path", request.path.substr(0, kLoggedPathBytes)},
                                         {"detail", error.what()}});
    WriteError(response, internal);
  }
  if (!config_.logRequests) return;
  const double millis =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  nlohmann::ordered_json entry{{"event", "request"},
                               {"method", request.method},
                               {"path", request.path.substr(0, kLoggedPathBytes)},
                               {"status", response.status},
                               {"ms", std::round(millis * 1000) / 1000}};
  if (session) entry["player"] = session->player.publicId;
  if (!error_name.empty()) entry["error"] = error_name;
  JsonLogSink::Event(response.status >= 500 ? LogLevel::Error : LogLevel::Information, entry);
}

void HttpApi::AddRoutes() {
  const RequestParser& parse = service_.Parser();
  Route("GET", "/v1/health", Access::Open, [this](const httplib::Request&, const Session*) -> json {
    if (!service_.Healthy()) throw ApiError(ErrorCode::Unavailable);
    return {{"status", "ok"}};
  });
  Route("POST", "/v1/login", Access::Open, [this, &parse](const httplib::Request& request, const Session*) {
    const auto result = service_.Login(parse.Login(request.body));
    return json{{"playerId", result.playerId},
                {"sessionTicket", result.sessionTicket},
                {"newlyCreated", result.newlyCreated},
                {"ticketExpiresAt", result.expiresAt}};
  });
  Route("GET", R"(/v1/players/([^/]+)/profile)", Access::Ticket,
        [this, &parse](const httplib::Request& request, const Session* session) {
          return ToJson(service_.GetProfile(*session, parse.PlayerId(request.matches[1].str())));
        });
  Route("PUT", R"(/v1/players/([^/]+)/display-name)", Access::Ticket,
        [this, &parse](const httplib::Request& request, const Session* session) {
          const std::string player = parse.PlayerId(request.matches[1].str());
          return json{{"displayName", service_.SetDisplayName(*session, player, parse.Name(request.body))}};
        });
  Route("GET", R"(/v1/players/([^/]+)/statistics)", Access::Ticket,
        [this, &parse](const httplib::Request& request, const Session* session) {
          const std::string player = parse.PlayerId(request.matches[1].str());
          return json{{"statistics", ToJson(service_.GetStatistics(*session, player))}};
        });
  Route("PUT", R"(/v1/players/([^/]+)/statistics)", Access::Ticket,
        [this, &parse](const httplib::Request& request, const Session* session) {
          const std::string player = parse.PlayerId(request.matches[1].str());
          const auto values = parse.StatisticsUpdate(request.body);
          return json{{"statistics", ToJson(service_.SetStatistics(*session, player, values))}};
        });
  Route("GET", R"(/v1/players/([^/]+)/friends)", Access::Ticket,
        [this, &parse](const httplib::Request& request, const Session* session) {
          auto list = json::array();
          for (const auto& entry : service_.ListFriends(*session, parse.PlayerId(request.matches[1].str()))) {
            list.push_back(ToJson(entry));
          }
          return json{{"friends", list}};
        });
  Route("POST", R"(/v1/players/([^/]+)/friends)", Access::Ticket,
        [this, &parse](const httplib::Request& request, const Session* session) {
          const std::string player = parse.PlayerId(request.matches[1].str());
          return ToJson(service_.AddFriend(*session, player, parse.Name(request.body)));
        });
  Route("DELETE", R"(/v1/players/([^/]+)/friends/([^/]+))", Access::Ticket,
        [this, &parse](const httplib::Request& request, const Session* session) {
          const std::string player = parse.PlayerId(request.matches[1].str());
          service_.RemoveFriend(*session, player, parse.PlayerId(request.matches[2].str()));
          return json::object();
        });
  Route("GET", R"(/v1/players/([^/]+)/user-data)", Access::Ticket,
        [this, &parse](const httplib::Request& request, const Session* session) {
          const std::string player = parse.PlayerId(request.matches[1].str());
          return ToJson(service_.GetUserData(*session, player, parse.Keys(Param(request, "keys"))));
        });
  Route("PUT", R"(/v1/players/([^/]+)/user-data)", Access::Ticket,
        [this, &parse](const httplib::Request& request, const Session* session) {
          const std::string player = parse.PlayerId(request.matches[1].str());
          service_.SetUserData(*session, player, parse.UserData(request.body));
          return json::object();
        });
  Route("GET", R"(/v1/leaderboards/([^/]+))", Access::Ticket,
        [this, &parse](const httplib::Request& request, const Session*) {
          const std::string statistic = parse.StatisticName(request.matches[1].str());
          const Paging paging = parse.LeaderboardPaging(Param(request, "start"), Param(request, "max"));
          auto entries = json::array();
          for (const auto& row : service_.GetLeaderboard(statistic, paging)) {
            entries.push_back({{"position", row.position},
                               {"playerId", row.publicId},
                               {"displayName", row.displayName},
                               {"value", row.value}});
          }
          return json{{"statistic", statistic}, {"start", paging.start}, {"entries", entries}};
        });
  Route("GET", "/v1/title-data", Access::Ticket,
        [this, &parse](const httplib::Request& request, const Session*) {
          const auto keys = parse.Keys(Param(request, "keys"));
          if (keys.empty()) throw ApiError(ErrorCode::InvalidRequest);
          return ToJson(service_.GetTitleData(keys));
        });
  Route("PUT", "/v1/title-data", Access::Operator,
        [this, &parse](const httplib::Request& request, const Session*) {
          service_.SetTitleData(parse.TitleData(request.body));
          return json::object();
        });
}

}  // namespace kt::server
