/*
 * Turns request bodies, query values, path segments and the authorization header into checked
 * values, throwing an ApiError at the first rule broken. Bodies pass through one strict JSON
 * parse, then through field helpers that check presence and type, and last through the rules of
 * the endpoint. Limits come from the configuration held by the parser or from its constants, and
 * statistic names are checked against its list. The methods change no state of the parser, so
 * calls may come in any order.
 */
#include "server/RequestParser.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>
#include <vector>

#include "server/ApiError.h"

namespace kt::server {
namespace {

using nlohmann::json;

// A key given twice is refused: which of the two counts differs between parsers, so a proxy or
// a log reader could see another request than the server does.
json ParseObject(std::string_view body) {
  // One set of keys per object still open, innermost last, so a name may recur at another depth:
  // {"a":{"a":1}} passes, {"a":1,"a":2} sets the flag.
  std::vector<std::set<std::string>> open_objects;
  bool repeated = false;
  const json::parser_callback_t track = [&](int, json::parse_event_t event, json& parsed) {
    if (event == json::parse_event_t::object_start) open_objects.emplace_back();
    if (event == json::parse_event_t::object_end && !open_objects.empty()) open_objects.pop_back();
    if (event == json::parse_event_t::key && !open_objects.empty() &&
        !open_objects.back().insert(parsed.get<std::string>()).second) {
      repeated = true;
    }
    // Keeps every value; a repeated key is reported through the flag alone, once the parse is
    // over.
    return true;
  };
  // The last argument makes a syntax error yield a discarded value instead of the library's own
  // exception, so it ends in the same InvalidJson as a repeated key.
  json value = json::parse(body.begin(), body.end(), track, false);
  if (value.is_discarded() || repeated) throw ApiError(ErrorCode::InvalidJson);
  if (!value.is_object()) throw ApiError(ErrorCode::InvalidRequest);
  return value;
}

// The result refers into object, so callers keep the parsed document in a local for as long as
// they use it.
const json& Field(const json& object, const char* name) {
  auto it = object.find(name);
  if (it == object.end()) throw ApiError(ErrorCode::InvalidRequest);
  return *it;
}

// Returns a copy, which is why Name can pass it a temporary document.
std::string TextField(const json& object, const char* name) {
  const json& value = Field(object, name);
  if (!value.is_string()) throw ApiError(ErrorCode::InvalidRequest);
  return value.get<std::string>();
}

bool IsKey(std::string_view key) {
  if (key.empty() || key.size() > RequestParser::kMaxKeyLength) return false;
  for (char c : key) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

bool IsDeviceId(std::string_view id) {
  if (id.size() < 16 || id.size() > 128) return false;
  for (char c : id) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '_' || c == ':' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// PostgreSQL text cannot hold NUL and would cut the value short there; refusing it keeps both
// stores answering alike.
std::string StorableText(const json& value, int maxBytes) {
  if (!value.is_string()) throw ApiError(ErrorCode::InvalidRequest);
  std::string text = value.get<std::string>();
  // Counts UTF-8 bytes, not characters: "é" takes two of the allowance.
  if (std::ssize(text) > maxBytes) throw ApiError(ErrorCode::ValueTooLong);
  if (text.find('\0') != std::string::npos) throw ApiError(ErrorCode::InvalidText);
  return text;
}

// Checks the key count and every key before the caller reads a value, so a bad key is reported
// ahead of a bad value. The result points into body.
const json& KeyedObject(const json& body, int maxKeys) {
  const json& data = Field(body, "data");
  if (!data.is_object() || data.empty()) throw ApiError(ErrorCode::InvalidRequest);
  if (static_cast<int64_t>(data.size()) > maxKeys) throw ApiError(ErrorCode::TooManyKeys);
  for (const auto& [key, value] : data.items()) {
    if (!IsKey(key)) throw ApiError(ErrorCode::InvalidKey);
  }
  return data;
}

// The whole text must be a number: "12a", "+5", " 5" and "" give nothing, as does a value beyond
// 64 bits. "-3" parses, so callers check the range themselves.
std::optional<int64_t> Whole(std::string_view text) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

LoginRequest RequestParser::Login(std::string_view body) const {
  const json request = ParseObject(body);
  LoginRequest login;
  login.deviceId = TextField(request, "deviceId");
  login.titleId = TextField(request, "titleId");
  // Optional: when absent the default of LoginRequest stands, but a null or a number is refused.
  if (auto create = request.find("createAccount"); create != request.end()) {
    if (!create->is_boolean()) throw ApiError(ErrorCode::InvalidRequest);
    login.createAccount = create->get<bool>();
  }
  if (!IsDeviceId(login.deviceId)) throw ApiError(ErrorCode::InvalidDeviceId);
  return login;
}

DisplayName RequestParser::Name(std::string_view body) const {
  auto name = DisplayName::Parse(TextField(ParseObject(body), "displayName"));
  if (!name) throw ApiError(ErrorCode::InvalidDisplayName);
  return *name;
}

std::vector<Statistic> RequestParser::StatisticsUpdate(std::string_view body) const {
  const json request = ParseObject(body);
  const json& list = Field(request, "statistics");
  if (!list.is_array() || list.empty()) throw ApiError(ErrorCode::InvalidRequest);
  // Names must be known and may not repeat, so a longer list could never be valid; it is refused
  // before the loop.
  if (list.size() > statistics_.size()) throw ApiError(ErrorCode::TooManyKeys);
  std::vector<Statistic> result;
  std::set<std::string> seen;
  for (const json& entry : list) {
    if (!entry.is_object()) throw ApiError(ErrorCode::InvalidRequest);
    std::string name = TextField(entry, "name");
    const json& value = Field(entry, "value");
    if (!IsStatistic(name)) throw ApiError(ErrorCode::UnknownStatistic);
    if (!seen.insert(name).second) throw ApiError(ErrorCode::InvalidRequest);
    // Judged by how the number is written: 5.0 is a floating-point value and is refused.
    if (!value.is_number_integer()) throw ApiError(ErrorCode::InvalidValue);
    // The range is tested in the type the number is stored in. Read as signed,
    // 18446744073709551615 would turn into -1 and pass.
    const bool fits = value.is_number_unsigned() ? std::in_range<int32_t>(value.get<uint64_t>())
                                                 : std::in_range<int32_t>(value.get<int64_t>());
    if (!fits) throw ApiError(ErrorCode::InvalidValue);
    result.push_back({std::move(name), static_cast<int32_t>(value.get<int64_t>())});
  }
  return result;
}

TextMap RequestParser::UserData(std::string_view body) const {
  const json request = ParseObject(body);
  TextMap result;
  for (const auto& [key, value] : KeyedObject(request, limits_.maxKeysPerRequest).items()) {
    result.emplace(key, StorableText(value, limits_.maxUserDataValueBytes));
  }
  return result;
}

TextChanges RequestParser::TitleData(std::string_view body) const {
  const json request = ParseObject(body);
  TextChanges result;
  for (const auto& [key, value] : KeyedObject(request, limits_.maxKeysPerRequest).items()) {
    // Null asks for the key's deletion here, while "" is stored as a value; user data has no such
    // case and refuses null in StorableText.
    if (value.is_null()) {
      result.emplace(key, std::nullopt);
      continue;
    }
    result.emplace(key, StorableText(value, limits_.maxTitleDataValueBytes));
  }
  return result;
}

// The set sorts the keys and drops repeats, so "b,a,b" gives a, b and counts as two against the
// limit. An empty query gives an empty list, but an empty piece, as in "a,,b" or "a,", is an
// invalid key.
std::vector<std::string> RequestParser::Keys(std::string_view query) const {
  std::set<std::string> keys;
  if (query.empty()) return {};
  size_t begin = 0;
  while (true) {
    const size_t comma = query.find(',', begin);
    const std::string_view key = query.substr(begin, comma == std::string_view::npos ? comma : comma - begin);
    if (!IsKey(key)) throw ApiError(ErrorCode::InvalidKey);
    keys.emplace(key);
    // Checked inside the loop, so a long query stops at the first key too many.
    if (std::ssize(keys) > limits_.maxKeysPerRequest) throw ApiError(ErrorCode::TooManyKeys);
    if (comma == std::string_view::npos) break;
    begin = comma + 1;
  }
  return {keys.begin(), keys.end()};
}

// Upper-case hex digits are refused, not folded, so an id has a single accepted spelling.
std::string RequestParser::PlayerId(std::string_view segment) const {
  if (segment.size() != 16) throw ApiError(ErrorCode::InvalidPlayerId);
  for (char c : segment) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) throw ApiError(ErrorCode::InvalidPlayerId);
  }
  return std::string(segment);
}

std::string RequestParser::StatisticName(std::string_view segment) const {
  if (!IsStatistic(segment)) throw ApiError(ErrorCode::UnknownStatistic);
  return std::string(segment);
}

// Each empty argument leaves the default of Paging in place; start counts from 0, while max must
// be at least 1.
Paging RequestParser::LeaderboardPaging(std::string_view start, std::string_view max) const {
  Paging paging;
  if (!start.empty()) {
    const auto value = Whole(start);
    if (!value || *value < 0 || *value > limits_.leaderboardMaxStart)
      throw ApiError(ErrorCode::InvalidPaging);
    paging.start = *value;
  }
  if (!max.empty()) {
    const auto value = Whole(max);
    if (!value || *value < 1 || *value > kLeaderboardMaxEntries) throw ApiError(ErrorCode::InvalidPaging);
    paging.max = static_cast<int>(*value);
  }
  return paging;
}

// Zero is accepted, unlike an empty text, which selects the default.
int RequestParser::Neighbours(std::string_view around) const {
  if (around.empty()) return kDefaultNeighbours;
  const auto value = Whole(around);
  if (!value || *value < 0 || *value > kMaxNeighbours) throw ApiError(ErrorCode::InvalidPaging);
  return static_cast<int>(*value);
}

// The result is a view into header, which must outlive it. The prefix must match exactly,
// including case and the one space; a header shorter than the prefix simply fails the comparison.
std::string_view RequestParser::BearerToken(std::string_view header) {
  constexpr std::string_view prefix = "Bearer ";
  if (header.empty()) throw ApiError(ErrorCode::MissingTicket);
  if (header.substr(0, prefix.size()) != prefix) throw ApiError(ErrorCode::InvalidTicket);
  return header.substr(prefix.size());
}

bool RequestParser::IsStatistic(std::string_view name) const {
  for (const auto& known : statistics_) {
    if (known == name) return true;
  }
  return false;
}

}  // namespace kt::server
