/*
 * Turns the JSON text of server answers into typed values, strictly: a required field that is
 * missing or of the wrong type refuses the whole answer. Each reader first passes the body through
 * ParseObject and then uses the small Read helpers, which report failure by returning false. The
 * helpers may leave their output partly filled on failure, so the public functions fill a local
 * value and return it only when everything was read. ErrorOf is the lenient one and yields an
 * error whatever the body holds.
 */
#include "game/online/BackendAnswers.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

namespace kt {
namespace {

using Json = nlohmann::json;

std::optional<Json> ParseObject(const std::string& body) {
  // With exceptions turned off, broken text gives a discarded value instead of a throw. Valid JSON
  // that is not an object, such as [] or 5, is refused too, because the callers look up keys.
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
  // Unsigned values are checked apart, because one above the signed 64-bit range would turn
  // negative if read as int64 and could slip past the range check.
  if (at->is_number_unsigned()) {
    const auto value = at->get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
    out = static_cast<std::int32_t>(value);
    return true;
  }
  const auto value = at->get<std::int64_t>();
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    return false;
  out = static_cast<std::int32_t>(value);
  return true;
}

bool ReadStatistics(const Json& object, StatisticList& out) {
  auto at = object.find("statistics");
  if (at == object.end() || !at->is_array()) return false;
  out.clear();
  // One bad entry refuses the whole list. An empty array is a valid, empty list.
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

}  // namespace

std::optional<BackendAnswers::Login> BackendAnswers::LoginOf(const std::string& body) {
  auto json = ParseObject(body);
  Login login;
  // An empty ticket or player id is refused as well: the client takes an empty ticket to mean not
  // signed in and builds its paths from the id.
  if (!json || !ReadText(*json, "playerId", login.result.playerId) ||
      !ReadText(*json, "sessionTicket", login.ticket) || login.ticket.empty() ||
      login.result.playerId.empty())
    return std::nullopt;
  // Optional: when the field is absent or not a boolean, the login still counts and the default
  // stays.
  if (auto created = json->find("newlyCreated"); created != json->end() && created->is_boolean())
    login.result.newlyCreated = created->get<bool>();
  return login;
}

std::optional<PlayerProfile> BackendAnswers::ProfileOf(const std::string& body) {
  auto json = ParseObject(body);
  PlayerProfile profile;
  if (!json || !ReadProfile(*json, profile)) return std::nullopt;
  return profile;
}

std::optional<std::string> BackendAnswers::DisplayNameOf(const std::string& body) {
  auto json = ParseObject(body);
  std::string name;
  if (!json || !ReadText(*json, "displayName", name)) return std::nullopt;
  return name;
}

std::optional<StatisticList> BackendAnswers::StatisticsOf(const std::string& body) {
  auto json = ParseObject(body);
  StatisticList list;
  if (!json || !ReadStatistics(*json, list)) return std::nullopt;
  return list;
}

std::optional<TextMap> BackendAnswers::DataOf(const std::string& body) {
  auto json = ParseObject(body);
  if (!json) return std::nullopt;
  auto at = json->find("data");
  if (at == json->end() || !at->is_object()) return std::nullopt;
  TextMap data;
  for (const auto& [key, value] : at->items()) {
    // A value that is not text refuses the whole map, so a caller never gets some of the keys
    // without knowing it.
    if (!value.is_string()) return std::nullopt;
    data[key] = value.get<std::string>();
  }
  return data;
}

std::optional<std::vector<LeaderboardEntry>> BackendAnswers::EntriesOf(const std::string& body) {
  auto json = ParseObject(body);
  if (!json) return std::nullopt;
  auto list = json->find("entries");
  if (list == json->end() || !list->is_array()) return std::nullopt;
  std::vector<LeaderboardEntry> entries;
  for (const Json& item : *list) {
    LeaderboardEntry entry;
    if (!ReadEntry(item, entry)) return std::nullopt;
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::optional<std::vector<FriendEntry>> BackendAnswers::FriendsOf(const std::string& body) {
  auto json = ParseObject(body);
  if (!json) return std::nullopt;
  auto list = json->find("friends");
  if (list == json->end() || !list->is_array()) return std::nullopt;
  std::vector<FriendEntry> friends;
  for (const Json& item : *list) {
    FriendEntry entry;
    // A friend has the same shape as a player profile, so the same reader serves both.
    if (!ReadProfile(item, entry)) return std::nullopt;
    friends.push_back(std::move(entry));
  }
  return friends;
}

bool BackendAnswers::IsObject(const std::string& body) {
  return ParseObject(body).has_value();
}

BackendError BackendAnswers::ErrorOf(int status, const std::string& body) {
  BackendError error;
  error.status = status;
  if (auto json = ParseObject(body)) {
    auto at = json->find("error");
    if (at != json->end() && at->is_object()) {
      // The results are ignored because either field may be missing; it then stays empty.
      ReadText(*at, "code", error.code);
      ReadText(*at, "message", error.message);
    }
  }
  // Gives the error a message in any case. Status 200 comes here when the request succeeded but
  // its body was not what the caller expected.
  if (error.message.empty()) {
    error.message = status == 200 ? "The server's answer could not be read"
                                  : "The server answered with status " + std::to_string(status);
  }
  return error;
}

}  // namespace kt
