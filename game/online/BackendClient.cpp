/*
 * Sends the backend's requests through one worker and turns each answer into a success or a
 * failure callback. Login goes out through Call and stores the ticket and player id; the other
 * requests go through SessionCall, which refuses, holds or sends them. When Send sees a ticket
 * refusal, Renew parks the request in held_ and logs in again, and Renewed then resends or fails
 * everything held. The parse function given with a request both reads the body and runs the
 * success callback, so its true result means that the call is finished.
 */
#include "game/online/BackendClient.h"

#include <cctype>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/platform/Log.h"
#include "game/online/BackendAnswers.h"

namespace kt {
namespace {

using Json = nlohmann::json;

// Path segments and query values the game builds from names: only what the API allows in
// them passes unescaped.
std::string Escaped(const std::string& text) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  // The unsigned type matters: a negative char is not valid for isalnum and would give a negative
  // index into the digits. A space becomes %20, and a byte of value 0xC3 becomes %C3.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += digits[c >> 4];
      out += digits[c & 0xF];
    }
  }
  return out;
}

// Text the game typed may hold bytes that are not UTF-8; the server refuses those.
std::string Dumped(const Json& body) {
  // The replace handler puts the Unicode replacement character in place of bad bytes; the default
  // handler would throw on them.
  return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The codes of a ticket that was good once: a new sign-in gives a good one.
bool IsTicketRefusal(const BackendError& error) {
  // Both the status and the code must match, so a 401 for another reason goes to the caller as a
  // plain failure.
  return error.status == 401 && (error.code == "ticket_expired" || error.code == "invalid_ticket");
}

BackendError ErrorOf(const HttpAnswer& answer) {
  // Status 0 stands for no answer at all, so there is no body to read and the worker's own error
  // text is used.
  if (answer.status == 0)
    return BackendError{0, "", "The server could not be reached (" + answer.error + ")"};
  return BackendAnswers::ErrorOf(answer.status, answer.body);
}

// An answer read by `read` and handed to onSuccess; false when it could not be read.
template <typename T>
std::function<bool(const std::string&)> Deliver(std::optional<T> (*read)(const std::string&),
                                                BackendClient::Success<T> onSuccess) {
  return [read, onSuccess = std::move(onSuccess)](const std::string& text) {
    std::optional<T> value = read(text);
    // False makes the sender report a failure, so onSuccess must not have run before this point.
    // An empty onSuccess still counts as delivered.
    if (!value) return false;
    if (onSuccess) onSuccess(*value);
    return true;
  };
}

std::function<bool(const std::string&)> Acknowledge(BackendClient::Done onSuccess) {
  return [onSuccess = std::move(onSuccess)](const std::string& text) {
    if (!BackendAnswers::IsObject(text)) return false;
    if (onSuccess) onSuccess();
    return true;
  };
}

}  // namespace

BackendClient::BackendClient(const std::string& serverUrl, std::string titleId, TaskPoster poster,
                             HttpTimeouts timeouts)
    : titleId_(std::move(titleId)), worker_(serverUrl, std::move(poster), timeouts) {}

void BackendClient::Call(HttpRequest request, Parsed parse, Failure onFailure) {
  worker_.Send(std::move(request),
               [parse = std::move(parse), onFailure = std::move(onFailure)](HttpAnswer answer) {
                 // A 200 with an unreadable body falls through to the failure, so one of the two
                 // outcomes is reported, not both.
                 if (answer.status == 200 && parse(answer.body)) return;
                 if (onFailure) onFailure(ErrorOf(answer));
               });
}

void BackendClient::SessionCall(HttpRequest request, Parsed parse, Failure onFailure) {
  if (!IsLoggedIn()) {
    if (onFailure) onFailure(BackendError{0, "not_signed_in", "Not signed in"});
    return;
  }
  SessionRequest call{std::move(request), std::move(parse), std::move(onFailure)};
  // The present ticket has just been refused, so sending now would only bring another refusal. The
  // call waits in held_ for Renewed.
  if (renewing_) {
    held_.push_back(std::move(call));
    return;
  }
  Send(std::move(call));
}

void BackendClient::Send(SessionRequest call) {
  // A copy is sent and the original stays in the call, so that it can go out again. The ticket is
  // set only on the copy, which lets a resend pick up the newer one.
  HttpRequest request = call.request;
  request.ticket = ticket_;
  worker_.Send(std::move(request), [this, call = std::move(call)](HttpAnswer answer) mutable {
    if (answer.status == 200 && call.parse(answer.body)) return;
    const BackendError error = ErrorOf(answer);
    // The renewed flag limits this to one new sign-in per call. Without it, a server that refuses
    // every ticket would keep the call going round for ever.
    if (!call.renewed && IsTicketRefusal(error) && !deviceId_.empty()) {
      Log::Warning("The session ticket was refused (" + error.code + "); signing in again");
      Renew(std::move(call));
      return;
    }
    if (call.onFailure) call.onFailure(error);
  });
}

void BackendClient::Renew(SessionRequest call) {
  call.renewed = true;
  held_.push_back(std::move(call));
  // Several calls under way can be refused for the same old ticket. The first starts the login and
  // the others only join the held list.
  if (renewing_) return;
  renewing_ = true;
  // Login goes through Call, not SessionCall, so it is not itself held back by renewing_.
  Login(
      deviceId_, [this](const LoginResult&) { Renewed(nullptr); },
      [this](const BackendError& error) { Renewed(&error); });
}

void BackendClient::Renewed(const BackendError* failure) {
  renewing_ = false;
  // The flag is cleared and the list emptied before any call is handled, because a failure
  // callback may start new calls, and those must not land in the list being walked.
  std::vector<SessionRequest> held = std::move(held_);
  held_.clear();
  for (SessionRequest& call : held) {
    if (!failure) {
      // Set also for calls that were held before ever being sent: they go out with the fresh
      // ticket, so a refusal of it is final for them too.
      call.renewed = true;
      Send(std::move(call));
    } else if (call.onFailure) {
      // When the sign-in fails, each held call gets the login's error, not its own ticket refusal.
      call.onFailure(*failure);
    }
  }
}

std::string BackendClient::PlayerPath() const {
  // The id is empty before the first login, but SessionCall then refuses the request, so such a
  // path is not sent.
  return "/v1/players/" + Escaped(playerId_);
}

void BackendClient::Login(const std::string& deviceId, Success<LoginResult> onSuccess, Failure onFailure) {
  // Kept so that Renew can sign in again without the caller.
  deviceId_ = deviceId;
  const Json body = {{"deviceId", deviceId}, {"titleId", titleId_}, {"createAccount", true}};
  Call(
      {"POST", "/v1/login", Dumped(body), ""},
      [this, onSuccess = std::move(onSuccess)](const std::string& text) {
        auto login = BackendAnswers::LoginOf(text);
        if (!login) return false;
        // The ticket and id are stored before onSuccess runs, so the callback can already make
        // session calls. A failed login leaves the earlier ones in place.
        ticket_ = std::move(login->ticket);
        playerId_ = login->result.playerId;
        if (onSuccess) onSuccess(login->result);
        return true;
      },
      std::move(onFailure));
}

void BackendClient::GetProfile(const std::string& playerId, Success<PlayerProfile> onSuccess,
                               Failure onFailure) {
  SessionCall({"GET", "/v1/players/" + Escaped(playerId) + "/profile", "", ""},
              Deliver(&BackendAnswers::ProfileOf, std::move(onSuccess)), std::move(onFailure));
}

void BackendClient::UpdateDisplayName(const std::string& name, Success<std::string> onSuccess,
                                      Failure onFailure) {
  SessionCall({"PUT", PlayerPath() + "/display-name", Dumped({{"displayName", name}}), ""},
              Deliver(&BackendAnswers::DisplayNameOf, std::move(onSuccess)), std::move(onFailure));
}

void BackendClient::UpdateStatistics(const StatisticList& statistics, Success<StatisticList> onSuccess,
                                     Failure onFailure) {
  // Starting from an array makes an empty list go out as [] and not as null.
  Json list = Json::array();
  for (const StatisticValue& statistic : statistics)
    list.push_back({{"name", statistic.name}, {"value", statistic.value}});
  SessionCall({"PUT", PlayerPath() + "/statistics", Dumped({{"statistics", list}}), ""},
              Deliver(&BackendAnswers::StatisticsOf, std::move(onSuccess)), std::move(onFailure));
}

void BackendClient::GetStatistics(Success<StatisticList> onSuccess, Failure onFailure) {
  SessionCall({"GET", PlayerPath() + "/statistics", "", ""},
              Deliver(&BackendAnswers::StatisticsOf, std::move(onSuccess)), std::move(onFailure));
}

void BackendClient::UpdateUserData(const TextMap& data, Done onSuccess, Failure onFailure) {
  // An explicit object, so that an empty map is sent as {} and not as null.
  Json values = Json::object();
  for (const auto& [key, value] : data) values[key] = value;
  SessionCall({"PUT", PlayerPath() + "/user-data", Dumped({{"data", values}}), ""},
              Acknowledge(std::move(onSuccess)), std::move(onFailure));
}

void BackendClient::GetTitleData(const std::vector<std::string>& keys, Success<TextMap> onSuccess,
                                 Failure onFailure) {
  std::string query;
  // Each key is escaped by itself and the commas are added afterwards, so they stay separators:
  // "a" and "b c" give a,b%20c.
  for (const std::string& key : keys) query += (query.empty() ? "" : ",") + Escaped(key);
  SessionCall({"GET", "/v1/title-data?keys=" + query, "", ""},
              Deliver(&BackendAnswers::DataOf, std::move(onSuccess)), std::move(onFailure));
}

void BackendClient::GetLeaderboard(const std::string& statistic, int start, int max,
                                   Success<LeaderboardPage> onSuccess, Failure onFailure) {
  const std::string board = "/v1/leaderboards/" + Escaped(statistic);
  SessionCall(
      {"GET", board + "?start=" + std::to_string(start) + "&max=" + std::to_string(max), "", ""},
      [this, board, onSuccess = std::move(onSuccess)](const std::string& text) {
        auto entries = BackendAnswers::EntriesOf(text);
        if (!entries) return false;
        LeaderboardPage page;
        page.entries = std::move(*entries);
        // Then the child's own place, wherever it is; without it the page still shows.
        auto withOwn = [this, page, onSuccess](const std::string& ownText) mutable {
          if (auto around = BackendAnswers::EntriesOf(ownText)) {
            for (const LeaderboardEntry& entry : *around) {
              // Picks the signed-in player's entry by id. If none matches, hasOwn is not set.
              if (entry.playerId != playerId_) continue;
              page.hasOwn = true;
              page.own = entry;
            }
          }
          if (onSuccess) onSuccess(page);
          return true;
        };
        // A failure of this second request is passed on as an empty body, which cannot be parsed,
        // so the page goes out without the own place. The caller's onFailure therefore covers only
        // the first request.
        SessionCall({"GET", board + "/players/" + Escaped(playerId_) + "?around=0", "", ""}, withOwn,
                    [withOwn](const BackendError&) mutable { withOwn(""); });
        return true;
      },
      std::move(onFailure));
}

void BackendClient::GetFriends(Success<std::vector<FriendEntry>> onSuccess, Failure onFailure) {
  SessionCall({"GET", PlayerPath() + "/friends", "", ""},
              Deliver(&BackendAnswers::FriendsOf, std::move(onSuccess)), std::move(onFailure));
}

void BackendClient::AddFriend(const std::string& displayName, Success<FriendEntry> onSuccess,
                              Failure onFailure) {
  // The answer is the new friend in the form of a profile, hence the profile reader.
  SessionCall({"POST", PlayerPath() + "/friends", Dumped({{"displayName", displayName}}), ""},
              Deliver(&BackendAnswers::ProfileOf, std::move(onSuccess)), std::move(onFailure));
}

void BackendClient::RemoveFriend(const std::string& friendId, Done onSuccess, Failure onFailure) {
  SessionCall({"DELETE", PlayerPath() + "/friends/" + Escaped(friendId), "", ""},
              Acknowledge(std::move(onSuccess)), std::move(onFailure));
}

}  // namespace kt
