/*
 * Fills a Config from JSON, a file, the environment or a listen string, then checks it. ApplyFile
 * parses the text and hands it to ApplyJson, whose tables map a key to a function that checks the
 * JSON type and writes one field; nested objects go through ReadObject again with a table of their
 * own. What a source leaves out keeps its earlier value, so the order of the calls decides which
 * source wins. The readers check type and integer range, while other rules are left to Validate,
 * which must run last. After a ConfigError, fields written before it stay changed.
 */
#include "server/Config.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <utility>

#include "engine/platform/Log.h"
#include "server/ClientAddress.h"

namespace kt::server {
namespace {

using nlohmann::json;

// Takes whole numbers that fit T and refuses the rest, leaving the field as it was. The parser
// stores 5 as unsigned and -5 as signed, so the value is fetched in its own form before the
// comparison: -1 for a size_t or 3000000000 for a 32-bit int is refused instead of wrapping. A
// value written 5.0 is a float to the JSON library and is refused too.
template <typename T>
void ReadNumber(const json& value, const std::string& name, T& field) {
  const bool fits = value.is_number_unsigned()  ? std::in_range<T>(value.get<uint64_t>())
                    : value.is_number_integer() ? std::in_range<T>(value.get<int64_t>())
                                                : false;
  if (!fits) throw ConfigError("setting " + name + " must be a whole number in range");
  field = static_cast<T>(value.is_number_unsigned() ? value.get<uint64_t>() : value.get<int64_t>());
}

// Accepts integers as well as fractions, since is_number covers both: 60 and 0.05 are read alike.
// Sign and size are left to Validate.
void ReadReal(const json& value, const std::string& name, double& field) {
  if (!value.is_number()) throw ConfigError("setting " + name + " must be a number");
  field = value.get<double>();
}

void ReadText(const json& value, const std::string& name, std::string& field) {
  if (!value.is_string()) throw ConfigError("setting " + name + " must be a string");
  field = value.get<std::string>();
}

void ReadFlag(const json& value, const std::string& name, bool& field) {
  if (!value.is_boolean()) throw ConfigError("setting " + name + " must be true or false");
  field = value.get<bool>();
}

using Reader = std::function<void(const json&)>;

// Reads the known keys of an object; an unknown key is a warning, so an old server keeps starting
// with a newer file.
void ReadObject(const json& object, const std::string& prefix, const std::map<std::string, Reader>& readers) {
  // The shape is tested first because items() would also walk an array, with its indexes as keys.
  if (!object.is_object()) throw ConfigError("setting " + prefix + " must be an object");
  for (const auto& [key, value] : object.items()) {
    auto reader = readers.find(key);
    if (reader == readers.end()) {
      Log::Warning("unknown setting " + prefix + key + " ignored");
      continue;
    }
    reader->second(value);
  }
}

bool IsIdentifier(const std::string& text) {
  if (text.empty() || text.size() > 64) return false;
  // isalnum needs a value that fits an unsigned char; a plain char can be negative for bytes above
  // 127, which would be undefined behaviour.
  for (unsigned char c : text) {
    if (!std::isalnum(c) && c != '_') return false;
  }
  return true;
}

}  // namespace

// Inner tables are built before the outer ones that refer to them. The readers hold references to
// this Config and to locals, so they must not be kept after the call. As a trace,
// {"addressLimits":{"logins":{"burst":10}}} passes through ReadObject three times and sets that
// burst to 10, while the perSecond beside it is left alone.
void Config::ApplyJson(const json& settings) {
  Limits& l = limits;
  const std::map<std::string, Reader> limitReaders{
      {"maxBodyBytes", [&](const json& v) { ReadNumber(v, "limits.maxBodyBytes", l.maxBodyBytes); }},
      {"maxHeaderBytes", [&](const json& v) { ReadNumber(v, "limits.maxHeaderBytes", l.maxHeaderBytes); }},
      {"maxKeysPerRequest",
       [&](const json& v) { ReadNumber(v, "limits.maxKeysPerRequest", l.maxKeysPerRequest); }},
      {"maxUserDataKeys", [&](const json& v) { ReadNumber(v, "limits.maxUserDataKeys", l.maxUserDataKeys); }},
      {"maxUserDataValueBytes",
       [&](const json& v) { ReadNumber(v, "limits.maxUserDataValueBytes", l.maxUserDataValueBytes); }},
      {"maxTitleDataValueBytes",
       [&](const json& v) { ReadNumber(v, "limits.maxTitleDataValueBytes", l.maxTitleDataValueBytes); }},
      {"maxFriends", [&](const json& v) { ReadNumber(v, "limits.maxFriends", l.maxFriends); }},
      {"leaderboardMaxStart",
       [&](const json& v) { ReadNumber(v, "limits.leaderboardMaxStart", l.leaderboardMaxStart); }},
      {"sessionsPerPlayer",
       [&](const json& v) { ReadNumber(v, "limits.sessionsPerPlayer", l.sessionsPerPlayer); }},
  };
  // Makes the two readers for one RateLimit. The prefix is copied into them because the parameter
  // ends when this lambda returns; limit can be held by reference because it names a member of
  // this Config.
  auto budget = [](const std::string& prefix, RateLimit& limit) {
    return std::map<std::string, Reader>{
        {"perSecond",
         [&limit, prefix](const json& v) { ReadReal(v, prefix + "perSecond", limit.perSecond); }},
        {"burst", [&limit, prefix](const json& v) { ReadReal(v, prefix + "burst", limit.burst); }},
    };
  };
  AddressLimits& a = addressLimits;
  const std::map<std::string, Reader> addressReaders{
      {"logins",
       [&](const json& v) {
         ReadObject(v, "addressLimits.logins.", budget("addressLimits.logins.", a.logins));
       }},
      {"newAccounts",
       [&](const json& v) {
         ReadObject(v, "addressLimits.newAccounts.", budget("addressLimits.newAccounts.", a.newAccounts));
       }},
      {"failedTickets",
       [&](const json& v) {
         ReadObject(v, "addressLimits.failedTickets.",
                    budget("addressLimits.failedTickets.", a.failedTickets));
       }},
  };
  const std::map<std::string, Reader> readers{
      {"listen",
       [&](const json& v) {
         std::string address;
         ReadText(v, "listen", address);
         SetListen(address);
       }},
      {"dataDir", [&](const json& v) { ReadText(v, "dataDir", dataDir); }},
      {"db", [&](const json& v) { ReadText(v, "db", db); }},
      {"titleId", [&](const json& v) { ReadText(v, "titleId", titleId); }},
      {"statistics",
       [&](const json& v) {
         if (!v.is_array()) throw ConfigError("setting statistics must be a list of names");
         // Names are gathered in a local list and moved in at the end, so a bad entry leaves the
         // previous statistics whole. The new list replaces the old one; an empty list gets
         // through here and is refused by Validate.
         std::vector<std::string> names;
         for (const auto& name : v) {
           if (!name.is_string()) throw ConfigError("setting statistics must be a list of names");
           names.push_back(name.get<std::string>());
         }
         statistics = std::move(names);
       }},
      {"operatorKey", [&](const json& v) { ReadText(v, "operatorKey", operatorKey); }},
      {"ticketLifetimeSeconds",
       [&](const json& v) { ReadNumber(v, "ticketLifetimeSeconds", ticketLifetimeSeconds); }},
      {"threads", [&](const json& v) { ReadNumber(v, "threads", threads); }},
      {"ioThreads", [&](const json& v) { ReadNumber(v, "ioThreads", ioThreads); }},
      {"maxConnections", [&](const json& v) { ReadNumber(v, "maxConnections", maxConnections); }},
      {"headerTimeoutSeconds",
       [&](const json& v) { ReadNumber(v, "headerTimeoutSeconds", headerTimeoutSeconds); }},
      {"bodyTimeoutSeconds", [&](const json& v) { ReadNumber(v, "bodyTimeoutSeconds", bodyTimeoutSeconds); }},
      {"stopTimeoutSeconds", [&](const json& v) { ReadNumber(v, "stopTimeoutSeconds", stopTimeoutSeconds); }},
      {"storeConnections", [&](const json& v) { ReadNumber(v, "storeConnections", storeConnections); }},
      {"sessionCacheMilliseconds",
       [&](const json& v) { ReadNumber(v, "sessionCacheMilliseconds", sessionCacheMilliseconds); }},
      {"leaderboardCacheMilliseconds",
       [&](const json& v) { ReadNumber(v, "leaderboardCacheMilliseconds", leaderboardCacheMilliseconds); }},
      {"sqliteFullSync", [&](const json& v) { ReadFlag(v, "sqliteFullSync", sqliteFullSync); }},
      {"logRequests", [&](const json& v) { ReadFlag(v, "logRequests", logRequests); }},
      {"logLevel", [&](const json& v) { ReadText(v, "logLevel", logLevel); }},
      {"keepAliveSeconds", [&](const json& v) { ReadNumber(v, "keepAliveSeconds", keepAliveSeconds); }},
      {"limits", [&](const json& v) { ReadObject(v, "limits.", limitReaders); }},
      {"rateLimit", [&](const json& v) { ReadObject(v, "rateLimit.", budget("rateLimit.", rateLimit)); }},
      {"addressLimits", [&](const json& v) { ReadObject(v, "addressLimits.", addressReaders); }},
      {"trustedProxies",
       [&](const json& v) {
         if (!v.is_array()) throw ConfigError("setting trustedProxies must be a list of addresses");
         // As with statistics, the list is replaced as a whole or not at all. Whether the entries
         // are IP addresses is checked in Validate.
         std::vector<std::string> proxies;
         for (const auto& proxy : v) {
           if (!proxy.is_string()) throw ConfigError("setting trustedProxies must be a list of addresses");
           proxies.push_back(proxy.get<std::string>());
         }
         trustedProxies = std::move(proxies);
       }},
  };
  ReadObject(settings, "", readers);
}

void Config::ApplyFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ConfigError("cannot read the settings file " + path);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions switched off, bad JSON comes back as a discarded value, which becomes a
  // ConfigError naming the file. An empty file ends up there as well.
  json settings = json::parse(text.str(), nullptr, false);
  if (settings.is_discarded()) throw ConfigError("the settings file " + path + " is not valid JSON");
  ApplyJson(settings);
}

// A variable that is set but empty counts as unset, so it cannot clear a value from the file.
// Other values overwrite, so this must run after ApplyFile for the environment to win.
void Config::ApplyEnvironment() {
  if (const char* key = std::getenv("KT_OPERATOR_KEY"); key != nullptr && *key != '\0') operatorKey = key;
  if (const char* db_url = std::getenv("KT_DB"); db_url != nullptr && *db_url != '\0') db = db_url;
}

void Config::SetListen(const std::string& address) {
  // The last colon is the separator, because an IPv6 host has colons of its own: "[::1]:8470"
  // splits into "[::1]" and "8470". A missing host or port, as in ":80" or "host:", is refused.
  const auto colon = address.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == address.size()) {
    throw ConfigError("listen address must be host:port");
  }
  std::string host = address.substr(0, colon);
  // The brackets are address syntax and not part of the host, so "[::1]" is stored as "::1". For
  // "[]" nothing is left, which the empty test below catches.
  if (host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  const std::string port_text = address.substr(colon + 1);
  int port = 0;
  for (char c : port_text) {
    // The size test runs before the next digit is added, so port cannot overflow however long the
    // text is. For "700000" the sixth digit finds 70000 and throws; for "70000" the digits run out
    // first, and the test after the loop refuses it.
    if (c < '0' || c > '9' || port > 65535) throw ConfigError("listen port must be 0 to 65535");
    port = port * 10 + (c - '0');
  }
  if (port > 65535 || host.empty()) throw ConfigError("listen address must be host:port");
  // Stored once both parts have passed, so a refused address leaves the previous host and port in
  // force.
  listenHost = host;
  listenPort = port;
}

// Changes nothing and stops at the first fault. The readers let through values such as 0 threads
// or an empty titleId, which are caught here.
void Config::Validate() const {
  if (titleId.empty()) throw ConfigError("setting titleId must not be empty");
  if (statistics.empty()) throw ConfigError("setting statistics must name at least one statistic");
  std::set<std::string> seen;
  for (const auto& name : statistics) {
    if (!IsIdentifier(name)) throw ConfigError("statistic names have 1 to 64 letters, digits or underscores");
    // insert reports false in second when the name is already there. The comparison is by bytes,
    // so "Coins" and "coins" count as two statistics.
    if (!seen.insert(name).second) throw ConfigError("statistic " + name + " is listed twice");
  }
  if (ticketLifetimeSeconds < 1) throw ConfigError("setting ticketLifetimeSeconds must be at least 1");
  if (threads < 1 || threads > 1024) throw ConfigError("setting threads must be 1 to 1024");
  if (storeConnections < 1 || storeConnections > 1024) {
    throw ConfigError("setting storeConnections must be 1 to 1024");
  }
  if (leaderboardCacheMilliseconds < 0 || leaderboardCacheMilliseconds > 60000) {
    throw ConfigError("setting leaderboardCacheMilliseconds must be 0 to 60000");
  }
  if (sessionCacheMilliseconds < 0 || sessionCacheMilliseconds > 10000) {
    throw ConfigError("setting sessionCacheMilliseconds must be 0 to 10000");
  }
  if (ioThreads < 1 || ioThreads > 64) throw ConfigError("setting ioThreads must be 1 to 64");
  if (maxConnections < 1) throw ConfigError("setting maxConnections must be at least 1");
  if (keepAliveSeconds < 1 || headerTimeoutSeconds < 1 || bodyTimeoutSeconds < 1 || stopTimeoutSeconds < 1) {
    throw ConfigError("settings keepAliveSeconds and the *TimeoutSeconds must be at least 1");
  }
  if (limits.maxHeaderBytes < 1024) throw ConfigError("setting limits.maxHeaderBytes must be at least 1024");
  if (logLevel != "info" && logLevel != "warning" && logLevel != "error") {
    throw ConfigError("setting logLevel must be info, warning or error");
  }
  if (limits.maxBodyBytes < 256) throw ConfigError("setting limits.maxBodyBytes must be at least 256");
  if (limits.maxKeysPerRequest < 1 || limits.maxUserDataKeys < 1 || limits.maxUserDataValueBytes < 1 ||
      limits.maxTitleDataValueBytes < 1 || limits.maxFriends < 1 || limits.leaderboardMaxStart < 0 ||
      limits.sessionsPerPlayer < 1) {
    throw ConfigError("the limits must be positive");
  }
  const std::pair<const char*, const RateLimit*> budgets[] = {
      {"rateLimit", &rateLimit},
      {"addressLimits.logins", &addressLimits.logins},
      {"addressLimits.newAccounts", &addressLimits.newAccounts},
      {"addressLimits.failedTickets", &addressLimits.failedTickets}};
  for (const auto& [name, budget] : budgets) {
    // perSecond may be a small fraction, such as 0.05 for one call in 20 seconds, but not 0.
    if (budget->perSecond <= 0 || budget->burst < 1) {
      throw ConfigError(std::string("setting ") + name + " needs perSecond above 0 and burst of at least 1");
    }
  }
  for (const auto& proxy : trustedProxies) {
    if (!ClientAddress::Normalise(proxy))
      throw ConfigError("setting trustedProxies holds " + proxy + ", which is not an IP address");
  }
  // rfind with position 0 can match just at the start, which makes it a prefix test. Empty passes,
  // as it selects SQLite. The message leaves the value out; such an address can carry a password.
  if (!db.empty() && db.rfind("postgresql://", 0) != 0 && db.rfind("postgres://", 0) != 0) {
    throw ConfigError("setting db must be a postgresql:// address");
  }
}

}  // namespace kt::server
