#pragma once
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/Records.h"

namespace kt::server {

class Config;

// A store failure: the detail is for the log, never for a response.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Everything the service keeps. Each operation is one transaction; a failure throws StoreError.
// Implementations must be safe to call from many threads at once, and keep no state that other
// servers sharing the same database would need to see.
class Store {
 public:
  virtual ~Store() = default;

  // The random salt of device id hashes, made when the store was created.
  virtual std::string DeviceSalt() = 0;

  // Finds the player of a device, or creates one with newPublicId when create is set, and adds the
  // session for them (its player is filled in here), dropping the player's expired sessions and
  // all but the newest keepPerPlayer; all in one commit. Nothing when there is no such player.
  virtual std::optional<LoginOutcome> SignIn(const std::string& deviceHash, bool create,
                                             const std::string& newPublicId, const SessionRecord& session,
                                             int64_t now, int keepPerPlayer) = 0;
  virtual std::optional<SessionRecord> FindSession(const std::string& sessionId) = 0;

  virtual std::optional<int64_t> FindPlayer(const std::string& publicId) = 0;
  virtual bool IsFriend(int64_t playerId, int64_t friendId) = 0;
  virtual Profile GetProfile(int64_t playerId) = 0;
  // False when another player holds the same name key.
  virtual bool SetDisplayName(int64_t playerId, const std::string& name, const std::string& nameKey) = 0;

  // Writes all values at once and returns every statistic the player has.
  virtual std::vector<Statistic> SetStatistics(int64_t playerId, const std::vector<Statistic>& values) = 0;
  virtual std::vector<Statistic> GetStatistics(int64_t playerId) = 0;
  // Highest value first; equal values in the order the players joined.
  virtual std::vector<LeaderboardRow> GetLeaderboard(const std::string& statistic, int64_t start,
                                                     int count) = 0;
  // The player's own row with up to `around` rows either side, in board order, read at one
  // moment; empty when the player has not set the statistic.
  virtual std::vector<LeaderboardRow> GetLeaderboardAround(const std::string& statistic, int64_t playerId,
                                                           int around) = 0;

  virtual AddFriendOutcome AddFriend(int64_t playerId, const std::string& nameKey, int maxFriends) = 0;
  virtual bool RemoveFriend(int64_t playerId, int64_t friendId) = 0;
  // In the order they were added.
  virtual std::vector<Profile> ListFriends(int64_t playerId) = 0;

  // False (and nothing written) when the player would hold more than maxKeys keys.
  virtual bool SetUserData(int64_t playerId, const TextMap& values, int maxKeys) = 0;
  // Empty keys: every key of the player.
  virtual TextMap GetUserData(int64_t playerId, const std::vector<std::string>& keys) = 0;
  virtual TextMap GetTitleData(const std::vector<std::string>& keys) = 0;
  virtual void SetTitleData(const TextChanges& changes) = 0;

  virtual bool Ping() = 0;
  virtual void InsertPlayers(const std::vector<SeedPlayer>& players) = 0;

  // SQLite in config.dataDir, or PostgreSQL when config.db is set; creates and migrates the schema.
  static std::unique_ptr<Store> Open(const Config& config);
};

}  // namespace kt::server
