#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace kt::server {

struct Limits {
  size_t maxBodyBytes = 16 * 1024;
  int maxHeaderBytes = 8 * 1024;  // the request line and every header together
  int maxKeysPerRequest = 50;
  int maxUserDataKeys = 200;
  int maxUserDataValueBytes = 1024;
  int maxTitleDataValueBytes = 4096;
  int maxFriends = 100;
  int64_t leaderboardMaxStart = 10000;
  int sessionsPerPlayer = 10;
};

struct RateLimit {
  double perSecond = 20;
  double burst = 60;
};

// Budgets per client address; a school behind one address shares them.
struct AddressLimits {
  RateLimit logins{1, 120};          // every login
  RateLimit newAccounts{0.05, 60};   // logins that create an account
  RateLimit failedTickets{0.2, 30};  // ticket checks that fail; when spent, every ticketed call is refused
};

class ConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every setting of the server. Sources are applied in order: defaults, the --config file, the
// environment, the command line.
class Config {
 public:
  std::string listenHost = "127.0.0.1";
  int listenPort = 8470;  // 0 picks a free port, logged when listening
  std::string dataDir = "server-data";
  std::string db;  // a postgresql:// address; empty means SQLite in dataDir
  std::string titleId = "KindTown";
  std::vector<std::string> statistics = {"Coins",     "DonatedCoins", "SavedCoins",     "SpentCoins",
                                         "DaysSpent", "JoyStars",     "CommunityStars", "FinantialStars"};
  std::string operatorKey;  // empty: operator calls are refused
  int64_t ticketLifetimeSeconds = 24 * 3600;
  int threads = 64;   // run requests, which wait on the store; connections hold none
  int ioThreads = 2;  // read and write every connection
  int maxConnections = 10000;
  int headerTimeoutSeconds = 10;  // from a request's first byte to the end of its header
  int bodyTimeoutSeconds = 10;    // to receive a body, and to send an answer
  int stopTimeoutSeconds = 10;    // a stop waits this long for the requests in progress
  int storeConnections = 32;
  // How long the first leaderboard pages are kept in memory; 0 reads every page from the store.
  int leaderboardCacheMilliseconds = 1000;
  // How long a session read from the store is kept in memory; 0 reads it on every call.
  int sessionCacheMilliseconds = 1000;
  bool sqliteFullSync = true;  // fsync the write-ahead log on every commit
  bool logRequests = true;
  std::string logLevel = "info";
  int keepAliveSeconds = 5;  // idle time allowed before the next request
  Limits limits;
  RateLimit rateLimit;  // per player, whatever ticket the player uses
  AddressLimits addressLimits;
  // Proxies whose X-Forwarded-For names the client; an address from anyone else is ignored.
  std::vector<std::string> trustedProxies;

  // Throws ConfigError naming the setting at fault.
  void ApplyJson(const nlohmann::json& settings);
  void ApplyFile(const std::string& path);
  void ApplyEnvironment();
  // "host:port" or "[v6]:port".
  void SetListen(const std::string& address);
  void Validate() const;
};

}  // namespace kt::server
