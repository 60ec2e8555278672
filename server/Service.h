#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "server/Config.h"
#include "server/LeaderboardCache.h"
#include "server/RequestParser.h"
#include "server/SessionCache.h"
#include "server/Store.h"

namespace kt::server {

struct LoginResult {
  std::string playerId;
  std::string sessionTicket;
  bool newlyCreated = false;
  int64_t expiresAt = 0;
};

// The caller of a ticketed request.
struct Session {
  std::string sessionId;
  PlayerRef player;
};

// What the backend does, free of HTTP: checks who may do what, then asks the store. Refusals
// throw ApiError.
class Service {
 public:
  using Clock = std::function<int64_t()>;  // unix seconds

  Service(Store& store, const Config& config, Clock clock = SystemClock);

  const RequestParser& Parser() const { return parser_; }

  LoginResult Login(const LoginRequest& request);
  // The session of a ticket; throws InvalidTicket or TicketExpired.
  Session Authenticate(std::string_view ticket);
  // Throws unless key is the configured operator key (OperatorDisabled when there is none).
  void CheckOperator(std::string_view key) const;

  // Readable by the player and by players who have them as a friend.
  Profile GetProfile(const Session& session, const std::string& playerId);
  std::vector<Statistic> GetStatistics(const Session& session, const std::string& playerId);
  // Only the player's own.
  std::string SetDisplayName(const Session& session, const std::string& playerId, const DisplayName& name);
  std::vector<Statistic> SetStatistics(const Session& session, const std::string& playerId,
                                       const std::vector<Statistic>& values);
  std::vector<Profile> ListFriends(const Session& session, const std::string& playerId);
  Profile AddFriend(const Session& session, const std::string& playerId, const DisplayName& name);
  void RemoveFriend(const Session& session, const std::string& playerId, const std::string& friendId);
  void SetUserData(const Session& session, const std::string& playerId, const TextMap& values);
  TextMap GetUserData(const Session& session, const std::string& playerId,
                      const std::vector<std::string>& keys);

  std::vector<LeaderboardRow> GetLeaderboard(const std::string& statistic, const Paging& paging);
  // A player's place and neighbours; the player is the caller or one of their friends.
  std::vector<LeaderboardRow> GetLeaderboardAround(const Session& session, const std::string& statistic,
                                                   const std::string& playerId, int around);
  TextMap GetTitleData(const std::vector<std::string>& keys);
  void SetTitleData(const TextChanges& changes);
  bool Healthy();

  static int64_t SystemClock();

 private:
  void RequireOwn(const Session& session, const std::string& playerId) const;
  int64_t Readable(const Session& session, const std::string& playerId);

  Store& store_;
  const Config& config_;
  Clock clock_;
  RequestParser parser_;
  std::string deviceSalt_;
  std::string operatorDigest_;  // the operator key hashed under compareKey_
  std::string compareKey_;
  LeaderboardCache leaderboards_;
  SessionCache sessions_;
};

}  // namespace kt::server
