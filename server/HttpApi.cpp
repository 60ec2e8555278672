/*
 * Maps HTTP requests onto Service calls and their results onto JSON responses. The constructor
 * fills the route table; for a request, the server calls Dispatch, which works out the client
 * address and finds the route, and Handle then checks access, runs the handler and turns its JSON
 * or its exception into a response. The limiters, keyed by client address or by player, are
 * consulted through Limit, and a refusal travels as an ApiError like other errors. Responses made
 * by Dispatch and Handle are logged through LogRequest.
 */
#include "server/HttpApi.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>

#include "server/ApiError.h"
#include "server/HttpServer.h"
#include "server/JsonLogSink.h"

namespace kt::server {
namespace {

using nlohmann::json;

constexpr size_t kLoggedPathBytes = 200;

json ToJson(const std::vector<Statistic>& statistics) {
  // Starts as an array so that an empty list is written as [] and not null.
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

json ToJson(const std::vector<LeaderboardRow>& rows) {
  auto entries = json::array();
  for (const auto& row : rows) {
    entries.push_back({{"position", row.position},
                       {"playerId", row.publicId},
                       {"displayName", row.displayName},
                       {"value", row.value}});
  }
  return entries;
}

json ToJson(const TextMap& values) {
  return {{"data", values}};
}

// A "*" stands for one non-empty segment. Captures reach params only on a full match:
// {"v1","players","*","profile"} against {"v1","players","abc","profile"} gives {"abc"}. With
// nullptr it just tests.
bool Matches(const std::vector<std::string>& pattern, const std::vector<std::string>& segments,
             std::vector<std::string>* params) {
  if (pattern.size() != segments.size()) return false;
  std::vector<std::string> found;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == "*") {
      if (segments[i].empty()) return false;
      found.push_back(segments[i]);
    } else if (pattern[i] != segments[i]) {
      return false;
    }
  }
  if (params != nullptr) *params = std::move(found);
  return true;
}

}  // namespace

// The server's callbacks hold this, so the object must stay at one address while the server uses
// it. Routes are added before a caller can reach Bind or Run; Dispatch reads the table without a
// lock, so it must not change once requests come in.
HttpApi::HttpApi(Service& service, const Config& config)
    : service_(service),
      config_(config),
      clientAddress_(config.trustedProxies),
      playerLimiter_(config.rateLimit.perSecond, config.rateLimit.burst),
      loginLimiter_(config.addressLimits.logins.perSecond, config.addressLimits.logins.burst),
      newAccountLimiter_(config.addressLimits.newAccounts.perSecond, config.addressLimits.newAccounts.burst),
      failedTicketLimiter_(config.addressLimits.failedTickets.perSecond,
                           config.addressLimits.failedTickets.burst),
      server_(std::make_unique<HttpServer>(
          config, refusals_, [this](HttpRequest& request) { return Dispatch(request); },
          [this](const HttpRequest& request, const ApiError& error) {
            LogRequest(request, error.Status(), error.Name(), nullptr, 0);
          })) {
  AddRoutes();
}

// Defined here because destroying the unique_ptr needs the complete HttpServer type.
HttpApi::~HttpApi() = default;

int HttpApi::Bind(const std::string& host, int port) {
  return server_->Bind(host, port);
}

void HttpApi::Run() {
  server_->Run();
}

void HttpApi::Stop() {
  server_->Stop();
}

// Uses HttpRequest's own splitting to turn the pattern into segments, the form Matches compares.
void HttpApi::Add(const char* method, const char* pattern, Access access, Handler handler) {
  HttpRequest parsed;
  parsed.SetTarget(pattern);
  routes_.push_back({method, parsed.segments, access, std::move(handler)});
}

// The first route whose path and method both match wins. Paths that match under another method are
// gathered for the Allow header: PATCH on /v1/players/abc/friends finds two routes and answers
// MethodNotAllowed with "GET, POST", while a path with no match is NotFound.
HttpResponse HttpApi::Dispatch(HttpRequest& request) {
  // Set before a route runs, because the address budgets use the client as their key.
  request.client = clientAddress_.Of(request.peer, request.HeaderList("x-forwarded-for"));
  std::string allowed;
  for (const Route& route : routes_) {
    if (!Matches(route.segments, request.segments, nullptr)) continue;
    if (route.method == request.method) {
      Matches(route.segments, request.segments, &request.params);
      return Handle(request, route);
    }
    allowed += (allowed.empty() ? "" : ", ") + route.method;
  }
  const ApiError error(allowed.empty() ? ErrorCode::NotFound : ErrorCode::MethodNotAllowed);
  HttpResponse response = HttpResponse::Error(error);
  if (!allowed.empty()) response.headers.emplace_back("Allow", allowed);
  LogRequest(request, response.status, error.Name(), nullptr, 0);
  return response;
}

// Exceptions are the normal way to refuse: an ApiError brings its own status, and other standard
// exceptions become InternalError, with the detail going to the log and not to the client. The
// time measured includes the access check.
HttpResponse HttpApi::Handle(const HttpRequest& request, const Route& route) {
  const auto started = std::chrono::steady_clock::now();
  std::optional<Session> session;
  HttpResponse response;
  // Read after the catch blocks have ended, so Name() has to point at text that outlives the error
  // object.
  std::string_view error_name;
  try {
    if (route.access == Access::Ticket) {
      // If this throws, session stays empty, so a request refused for its player's budget is
      // logged without a player.
      session = Authenticate(request);
    } else if (route.access == Access::Operator) {
      service_.CheckOperator(request.Header("x-operator-key"));
    }
    // Handlers on ticket routes may dereference the session pointer; on open and operator routes
    // it is null.
    const json body = route.handler(request, session ? &*session : nullptr);
    response.status = 200;
    // Text reaches the store only as valid UTF-8, but a store edited by hand must not turn into failures.
    response.body = body.dump(-1, ' ', false, json::error_handler_t::replace);
  } catch (const ApiError& error) {
    error_name = error.Name();
    HttpResponse refusal = HttpResponse::Error(error);
    response.status = refusal.status;
    response.body = std::move(refusal.body);
    // HTTP wants a 401 to say how to authenticate. The operator key is not a Bearer token, so its
    // refusal gets no such header.
    if (error.Status() == 401 && route.access == Access::Ticket)
      response.headers.emplace_back("WWW-Authenticate", "Bearer");
    if (error.RetryAfter() > 0)
      response.headers.emplace_back("Retry-After", std::to_string(error.RetryAfter()));
  } catch (const std::exception& error) {
    const ApiError internal(ErrorCode::InternalError);
    error_name = internal.Name();
    JsonLogSink::Event(LogLevel::Error, {{"event", "request_failed"},
                                         {"method", request.method},
                                         {"path", request.path.substr(0, kLoggedPathBytes)},
                                         {"detail", error.what()}});
    response = HttpResponse::Error(internal);
  }
  const double millis =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  LogRequest(request, response.status, error_name, session ? &*session : nullptr, millis);
  return response;
}

// The address's failed-ticket budget is first tested without spending, then charged when the
// ticket proves invalid or expired. A good ticket costs that budget nothing, but once it is spent,
// good tickets from the address are refused as well. Other errors are passed on uncharged.
Session HttpApi::Authenticate(const HttpRequest& request) {
  Limit(failedTicketLimiter_, request.client, "failed_tickets", false);
  std::optional<Session> session;
  try {
    session = service_.Authenticate(RequestParser::BearerToken(request.Header("authorization")));
  } catch (const ApiError& error) {
    if (error.Code() == ErrorCode::InvalidTicket || error.Code() == ErrorCode::TicketExpired) {
      failedTicketLimiter_.Allow(request.client, RateLimiter::Clock::now());
    }
    throw;
  }
  // Per player, so that logging in again does not bring a fresh budget.
  Limit(playerLimiter_, session->player.publicId, "player_requests", true);
  return *session;
}

// With take the call is charged on the spot; without it the budget is just looked at, and the
// caller charges it later with Allow once the outcome is known.
void HttpApi::Limit(RateLimiter& limiter, const std::string& key, const char* kind, bool take) {
  const auto now = RateLimiter::Clock::now();
  double retry_after = 0;
  if (take ? limiter.Allow(key, now, &retry_after) : limiter.Available(key, now, &retry_after)) return;
  refusals_.Count(kind, now);
  // Rounded up to whole seconds, as a shorter wait would bring the client back too soon, and at
  // least 1, because Handle sends Retry-After for values above 0: 0.2 becomes 1 and 2.3 becomes 3.
  throw ApiError(ErrorCode::RateLimited, std::max(1, static_cast<int>(std::ceil(retry_after))));
}

// With logRequests off nothing is written here, though Handle still reports unexpected exceptions
// itself. The time is kept to three decimals: 1.23456 becomes 1235 / 1000, or 1.235.
void HttpApi::LogRequest(const HttpRequest& request, int status, std::string_view error,
                         const Session* session, double millis) const {
  if (!config_.logRequests) return;
  nlohmann::ordered_json entry{{"event", "request"},
                               {"method", request.method.substr(0, kLoggedPathBytes)},
                               {"path", request.path.substr(0, kLoggedPathBytes)},
                               {"status", status},
                               {"ms", std::round(millis * 1000) / 1000}};
  if (session != nullptr) entry["player"] = session->player.publicId;
  if (!error.empty()) entry["error"] = error;
  JsonLogSink::Event(status >= 500 ? LogLevel::Error : LogLevel::Information, entry);
}

void HttpApi::AddRoutes() {
  // The handlers keep a reference to this parser after AddRoutes returns, so it must live as long
  // as the routes do.
  const RequestParser& parse = service_.Parser();
  Add("GET", "/v1/health", Access::Open, [this](const HttpRequest&, const Session*) -> json {
    if (!service_.Healthy()) throw ApiError(ErrorCode::Unavailable);
    return {{"status", "ok"}};
  });
  Add("POST", "/v1/login", Access::Open, [this, &parse](const HttpRequest& request, const Session*) {
    // Charged before the body is parsed, so malformed logins use up the budget too.
    Limit(loginLimiter_, request.client, "logins", true);
    const LoginRequest login = parse.Login(request.body);
    // Whether a login creates an account is known only once it has: the budget is checked before
    // and charged after.
    if (login.createAccount) Limit(newAccountLimiter_, request.client, "new_accounts", false);
    const auto result = service_.Login(login);
    // A login that asked for an account but found one already there is not charged.
    if (result.newlyCreated) newAccountLimiter_.Allow(request.client, RateLimiter::Clock::now());
    return json{{"playerId", result.playerId},
                {"sessionTicket", result.sessionTicket},
                {"newlyCreated", result.newlyCreated},
                {"ticketExpiresAt", result.expiresAt}};
  });
  Add("GET", "/v1/players/*/profile", Access::Ticket,
      [this, &parse](const HttpRequest& request, const Session* session) {
        return ToJson(service_.GetProfile(*session, parse.PlayerId(request.params[0])));
      });
  Add("PUT", "/v1/players/*/display-name", Access::Ticket,
      [this, &parse](const HttpRequest& request, const Session* session) {
        // Parsed in a statement of its own so that a bad id is reported before a bad body; as call
        // arguments the two could be evaluated in either order. Other routes below do the same.
        const std::string player = parse.PlayerId(request.params[0]);
        return json{{"displayName", service_.SetDisplayName(*session, player, parse.Name(request.body))}};
      });
  Add("GET", "/v1/players/*/statistics", Access::Ticket,
      [this, &parse](const HttpRequest& request, const Session* session) {
        const std::string player = parse.PlayerId(request.params[0]);
        return json{{"statistics", ToJson(service_.GetStatistics(*session, player))}};
      });
  Add("PUT", "/v1/players/*/statistics", Access::Ticket,
      [this, &parse](const HttpRequest& request, const Session* session) {
        const std::string player = parse.PlayerId(request.params[0]);
        const auto values = parse.StatisticsUpdate(request.body);
        return json{{"statistics", ToJson(service_.SetStatistics(*session, player, values))}};
      });
  Add("GET", "/v1/players/*/friends", Access::Ticket,
      [this, &parse](const HttpRequest& request, const Session* session) {
        auto list = json::array();
        for (const auto& entry : service_.ListFriends(*session, parse.PlayerId(request.params[0]))) {
          list.push_back(ToJson(entry));
        }
        return json{{"friends", list}};
      });
  Add("POST", "/v1/players/*/friends", Access::Ticket,
      [this, &parse](const HttpRequest& request, const Session* session) {
        const std::string player = parse.PlayerId(request.params[0]);
        return ToJson(service_.AddFriend(*session, player, parse.Name(request.body)));
      });
  Add("DELETE", "/v1/players/*/friends/*", Access::Ticket,
      [this, &parse](const HttpRequest& request, const Session* session) {
        const std::string player = parse.PlayerId(request.params[0]);
        service_.RemoveFriend(*session, player, parse.PlayerId(request.params[1]));
        // Success with nothing to report is written as {}, so the body is still an object.
        return json::object();
      });
  Add("GET", "/v1/players/*/user-data", Access::Ticket,
      [this, &parse](const HttpRequest& request, const Session* session) {
        const std::string player = parse.PlayerId(request.params[0]);
        // An empty list of keys is passed on to the service here, whereas the title data route
        // refuses it.
        return ToJson(service_.GetUserData(*session, player, parse.Keys(request.Query("keys"))));
      });
  Add("PUT", "/v1/players/*/user-data", Access::Ticket,
      [this, &parse](const HttpRequest& request, const Session* session) {
        const std::string player = parse.PlayerId(request.params[0]);
        service_.SetUserData(*session, player, parse.UserData(request.body));
        return json::object();
      });
  Add("GET", "/v1/leaderboards/*", Access::Ticket,
      [this, &parse](const HttpRequest& request, const Session*) {
        const std::string statistic = parse.StatisticName(request.params[0]);
        // The answer repeats start from the parsed paging, not from the raw query text.
        const Paging paging = parse.LeaderboardPaging(request.Query("start"), request.Query("max"));
        return json{{"statistic", statistic},
                    {"start", paging.start},
                    {"entries", ToJson(service_.GetLeaderboard(statistic, paging))}};
      });
  Add("GET", "/v1/leaderboards/*/players/*", Access::Ticket,
      [this, &parse](const HttpRequest& request, const Session* session) {
        // Captures follow the order of the stars in the pattern: 0 is the statistic, 1 the player.
        const std::string statistic = parse.StatisticName(request.params[0]);
        const std::string player = parse.PlayerId(request.params[1]);
        const auto rows = service_.GetLeaderboardAround(*session, statistic, player,
                                                        parse.Neighbours(request.Query("around")));
        // Stays null in the answer when the player is not among the rows returned.
        json position = nullptr;
        for (const auto& row : rows) {
          if (row.publicId == player) position = row.position;
        }
        return json{{"statistic", statistic},
                    {"playerId", player},
                    {"position", position},
                    {"entries", ToJson(rows)}};
      });
  Add("GET", "/v1/title-data", Access::Ticket, [this, &parse](const HttpRequest& request, const Session*) {
    const auto keys = parse.Keys(request.Query("keys"));
    if (keys.empty()) throw ApiError(ErrorCode::InvalidRequest);
    return ToJson(service_.GetTitleData(keys));
  });
  // Handle has checked the operator key by the time this runs, and there is no session to use.
  Add("PUT", "/v1/title-data", Access::Operator, [this, &parse](const HttpRequest& request, const Session*) {
    service_.SetTitleData(parse.TitleData(request.body));
    return json::object();
  });
}

}  // namespace kt::server
