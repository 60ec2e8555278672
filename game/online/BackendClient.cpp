#include "game/online/BackendClient.h"

#include <cctype>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

namespace kt {
namespace {

using Json = nlohmann::json;

std::optional<Json> ParseObject(const std::string& body) {
  Json json = Json::parse(body, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  return json;
}

bool ReadText(const Json& object, const char* key, std::string& out) {
  auto at = object.find(key);
  if (at == object.end() || !at->is_string()) return false;
  out = at->get<std::string>();
  return true;
}

bool ReadInt(const Json& object, const char* key, std::int32_t& out) {
  auto at = object.find(key);
  if (at == object.end() || !at->is_number_integer()) return false;
  const auto value = at->get<std::int64_t>();
  if (at->is_number_unsigned() && at->get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max())
    return false;
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    return false;
  out = static_cast<std::int32_t>(value);
  return true;
}

bool ReadStatistics(const Json& object, StatisticList& out) {
  auto at = object.find("statistics");
  if (at == object.end() || !at->is_array()) return false;
  out.clear();
  for (const Json& entry : *at) {
    StatisticValue statistic;
    if (!entry.is_object() || !ReadText(entry, "name", statistic.name) ||
        !ReadInt(entry, "value", statistic.value))
      return false;
    out.push_back(std::move(statistic));
  }
  return true;
}

bool ReadProfile(const Json& object, PlayerProfile& out) {
  return object.is_object() && ReadText(object, "playerId", out.playerId) &&
         ReadText(object, "displayName", out.displayName) && ReadStatistics(object, out.statistics);
}

bool ReadEntry(const Json& object, LeaderboardEntry& out) {
  return object.is_object() && ReadInt(object, "position", out.position) &&
         ReadText(object, "playerId", out.playerId) && ReadText(object, "displayName", out.displayName) &&
         ReadInt(object, "value", out.value);
}

bool ReadTextMap(const Json& object, TextMap& out) {
  auto at = object.find("data");
  if (at == object.end() || !at->is_object()) return false;
  for (const auto& [key, value] : at->items()) {
    if (!value.is_string()) return false;
    out[key] = value.get<std::string>();
  }
  return true;
}

// Path segments and query values the game builds from names: only what the API allows in
// them passes unescaped.
std::string Escaped(const std::string& text) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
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

BackendError ErrorOf(const HttpAnswer& answer) {
  BackendError error;
  error.status = answer.status;
  if (answer.status == 0) {
    error.message = "The server could not be reached (" + answer.error + ")";
    return error;
  }
  if (auto body = ParseObject(answer.body)) {
    auto at = body->find("error");
    if (at != body->end() && at->is_object()) {
      ReadText(*at, "code", error.code);
      ReadText(*at, "message", error.message);
    }
  }
  if (error.message.empty()) {
    error.message = answer.status == 200 ? "The server's answer could not be read"
                                         : "The server answered with status " + std::to_string(answer.status);
  }
  return error;
}

}  // namespace

BackendClient::BackendClient(const std::string& serverUrl, std::string titleId, TaskPoster poster,
                             HttpTimeouts timeouts)
    : titleId_(std::move(titleId)), worker_(serverUrl, std::move(poster), timeouts) {}

void BackendClient::Call(HttpRequest request, Parsed parse, Failure onFailure) {
  worker_.Send(std::move(request),
               [parse = std::move(parse), onFailure = std::move(onFailure)](HttpAnswer answer) {
                 if (answer.status == 200 && parse(answer.body)) return;
                 if (onFailure) onFailure(ErrorOf(answer));
               });
}

bool BackendClient::NeedsSession(const Failure& onFailure) const {
  if (IsLoggedIn()) return true;
  if (onFailure) onFailure(BackendError{0, "not_signed_in", "Not signed in"});
  return false;
}

std::string BackendClient::PlayerPath() const {
  return "/v1/players/" + Escaped(playerId_);
}

void BackendClient::Login(const std::string& deviceId, Success<LoginResult> onSuccess, Failure onFailure) {
  const Json body = {{"deviceId", deviceId}, {"titleId", titleId_}, {"createAccount", true}};
  Call(
      {"POST", "/v1/login", body.dump(), ""},
      [this, onSuccess = std::move(onSuccess)](const std::string& text) {
        auto json = ParseObject(text);
        LoginResult result;
        std::string ticket;
        if (!json || !ReadText(*json, "playerId", result.playerId) ||
            !ReadText(*json, "sessionTicket", ticket) || ticket.empty() || result.playerId.empty())
          return false;
        if (auto created = json->find("newlyCreated"); created != json->end() && created->is_boolean())
          result.newlyCreated = created->get<bool>();
        ticket_ = std::move(ticket);
        playerId_ = result.playerId;
        if (onSuccess) onSuccess(result);
        return true;
      },
      std::move(onFailure));
}

void BackendClient::GetProfile(const std::string& playerId, Success<PlayerProfile> onSuccess,
                               Failure onFailure) {
  if (!NeedsSession(onFailure)) return;
  Call(
      {"GET", "/v1/players/" + Escaped(playerId) + "/profile", "", ticket_},
      [onSuccess = std::move(onSuccess)](const std::string& text) {
        auto json = ParseObject(text);
        PlayerProfile profile;
        if (!json || !ReadProfile(*json, profile)) return false;
        if (onSuccess) onSuccess(profile);
        return true;
      },
      std::move(onFailure));
}

void BackendClient::UpdateDisplayName(const std::string& name, Success<std::string> onSuccess,
                                      Failure onFailure) {
  if (!NeedsSession(onFailure)) return;
  const Json body = {{"displayName", name}};
  Call(
      {"PUT", PlayerPath() + "/display-name", body.dump(-1, ' ', false, Json::error_handler_t::replace),
       ticket_},
      [onSuccess = std::move(onSuccess)](const std::string& text) {
        auto json = ParseObject(text);
        std::string stored;
        if (!json || !ReadText(*json, "displayName", stored)) return false;
        if (onSuccess) onSuccess(stored);
        return true;
      },
      std::move(onFailure));
}

void BackendClient::UpdateStatistics(const StatisticList& statistics, Success<StatisticList> onSuccess,
                                     Failure onFailure) {
  if (!NeedsSession(onFailure)) return;
  Json list = Json::array();
  for (const StatisticValue& statistic : statistics)
    list.push_back({{"name", statistic.name}, {"value", statistic.value}});
  const Json body = {{"statistics", list}};
  Call(
      {"PUT", PlayerPath() + "/statistics", body.dump(), ticket_},
      [onSuccess = std::move(onSuccess)](const std::string& text) {
        auto json = ParseObject(text);
        StatisticList stored;
        if (!json || !ReadStatistics(*json, stored)) return false;
        if (onSuccess) onSuccess(stored);
        return true;
      },
      std::move(onFailure));
}

void BackendClient::GetStatistics(Success<StatisticList> onSuccess, Failure onFailure) {
  if (!NeedsSession(onFailure)) return;
  Call(
      {"GET", PlayerPath() + "/statistics", "", ticket_},
      [onSuccess = std::move(onSuccess)](const std::string& text) {
        auto json = ParseObject(text);
        StatisticList stored;
        if (!json || !ReadStatistics(*json, stored)) return false;
        if (onSuccess) onSuccess(stored);
        return true;
      },
      std::move(onFailure));
}

void BackendClient::UpdateUserData(const TextMap& data, Done onSuccess, Failure onFailure) {
  if (!NeedsSession(onFailure)) return;
  Json values = Json::object();
  for (const auto& [key, value] : data) values[key] = value;
  const Json body = {{"data", values}};
  Call(
      {"PUT", PlayerPath() + "/user-data", body.dump(-1, ' ', false, Json::error_handler_t::replace),
       ticket_},
      [onSuccess = std::move(onSuccess)](const std::string& text) {
        if (!ParseObject(text)) return false;
        if (onSuccess) onSuccess();
        return true;
      },
      std::move(onFailure));
}

void BackendClient::GetTitleData(const std::vector<std::string>& keys, Success<TextMap> onSuccess,
                                 Failure onFailure) {
  if (!NeedsSession(onFailure)) return;
  std::string query;
  for (const std::string& key : keys) query += (query.empty() ? "" : ",") + Escaped(key);
  Call(
      {"GET", "/v1/title-data?keys=" + query, "", ticket_},
      [onSuccess = std::move(onSuccess)](const std::string& text) {
        auto json = ParseObject(text);
        TextMap data;
        if (!json || !ReadTextMap(*json, data)) return false;
        if (onSuccess) onSuccess(data);
        return true;
      },
      std::move(onFailure));
}

void BackendClient::GetLeaderboard(const std::string& statistic, int start, int max,
                                   Success<LeaderboardPage> onSuccess, Failure onFailure) {
  if (!NeedsSession(onFailure)) return;
  const std::string board = "/v1/leaderboards/" + Escaped(statistic);
  Call(
      {"GET", board + "?start=" + std::to_string(start) + "&max=" + std::to_string(max), "", ticket_},
      [this, board, onSuccess = std::move(onSuccess)](const std::string& text) {
        auto json = ParseObject(text);
        if (!json) return false;
        auto entries = json->find("entries");
        if (entries == json->end() || !entries->is_array()) return false;
        LeaderboardPage page;
        for (const Json& item : *entries) {
          LeaderboardEntry entry;
          if (!ReadEntry(item, entry)) return false;
          page.entries.push_back(std::move(entry));
        }
        // Then the child's own place, wherever it is; without it the page still shows.
        auto withOwn = [this, page, onSuccess](const std::string& ownText) mutable {
          if (auto own = ParseObject(ownText)) {
            auto list = own->find("entries");
            if (list != own->end() && list->is_array()) {
              for (const Json& item : *list) {
                LeaderboardEntry entry;
                if (ReadEntry(item, entry) && entry.playerId == playerId_) {
                  page.hasOwn = true;
                  page.own = entry;
                }
              }
            }
          }
          if (onSuccess) onSuccess(page);
          return true;
        };
        Call({"GET", board + "/players/" + Escaped(playerId_) + "?around=0", "", ticket_}, withOwn,
             [withOwn](const BackendError&) mutable { withOwn(""); });
        return true;
      },
      std::move(onFailure));
}

void BackendClient::GetFriends(Success<std::vector<FriendEntry>> onSuccess, Failure onFailure) {
  if (!NeedsSession(onFailure)) return;
  Call(
      {"GET", PlayerPath() + "/friends", "", ticket_},
      [onSuccess = std::move(onSuccess)](const std::string& text) {
        auto json = ParseObject(text);
        if (!json) return false;
        auto list = json->find("friends");
        if (list == json->end() || !list->is_array()) return false;
        std::vector<FriendEntry> friends;
        for (const Json& item : *list) {
          FriendEntry entry;
          if (!ReadProfile(item, entry)) return false;
          friends.push_back(std::move(entry));
        }
        if (onSuccess) onSuccess(friends);
        return true;
      },
      std::move(onFailure));
}

void BackendClient::AddFriend(const std::string& displayName, Success<FriendEntry> onSuccess,
                              Failure onFailure) {
  if (!NeedsSession(onFailure)) return;
  const Json body = {{"displayName", displayName}};
  Call(
      {"POST", PlayerPath() + "/friends", body.dump(-1, ' ', false, Json::error_handler_t::replace), ticket_},
      [onSuccess = std::move(onSuccess)](const std::string& text) {
        auto json = ParseObject(text);
        FriendEntry entry;
        if (!json || !ReadProfile(*json, entry)) return false;
        if (onSuccess) onSuccess(entry);
        return true;
      },
      std::move(onFailure));
}

void BackendClient::RemoveFriend(const std::string& friendId, Done onSuccess, Failure onFailure) {
  if (!NeedsSession(onFailure)) return;
  Call(
      {"DELETE", PlayerPath() + "/friends/" + Escaped(friendId), "", ticket_},
      [onSuccess = std::move(onSuccess)](const std::string& text) {
        if (!ParseObject(text)) return false;
        if (onSuccess) onSuccess();
        return true;
      },
      std::move(onFailure));
}

}  // namespace kt
