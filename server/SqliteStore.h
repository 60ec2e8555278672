#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "server/ConnectionPool.h"
#include "server/GroupCommit.h"
#include "server/SqliteConnection.h"
#include "server/Store.h"

namespace kt::server {

// The embedded store: one SQLite file in write-ahead-log mode. Readers run side by side on
// pooled connections; writers take turns on a lock of their own rather than spinning on SQLite's
// busy handler. The small writes that arrive together share one transaction, and so one sync of
// the log (group commit); each returns only once that transaction has committed and the log is
// synced. The sync runs outside the write lock, so the next batch is written meanwhile.
class SqliteStore : public Store {
 public:
  SqliteStore(const std::string& dataDir, bool fullSync, int connections);

  std::string DeviceSalt() override { return deviceSalt_; }
  std::optional<LoginOutcome> SignIn(const std::string& deviceHash, bool create,
                                     const std::string& newPublicId, const SessionRecord& session,
                                     int64_t now, int keepPerPlayer) override;
  std::optional<SessionRecord> FindSession(const std::string& sessionId) override;
  std::optional<int64_t> FindPlayer(const std::string& publicId) override;
  bool IsFriend(int64_t playerId, int64_t friendId) override;
  Profile GetProfile(int64_t playerId) override;
  bool SetDisplayName(int64_t playerId, const std::string& name, const std::string& nameKey) override;
  std::vector<Statistic> SetStatistics(int64_t playerId, const std::vector<Statistic>& values) override;
  std::vector<Statistic> GetStatistics(int64_t playerId) override;
  std::vector<LeaderboardRow> GetLeaderboard(const std::string& statistic, int64_t start, int count) override;
  std::vector<LeaderboardRow> GetLeaderboardAround(const std::string& statistic, int64_t playerId,
                                                   int around) override;
  AddFriendOutcome AddFriend(int64_t playerId, const std::string& nameKey, int maxFriends) override;
  bool RemoveFriend(int64_t playerId, int64_t friendId) override;
  std::vector<Profile> ListFriends(int64_t playerId) override;
  bool SetUserData(int64_t playerId, const TextMap& values, int maxKeys) override;
  TextMap GetUserData(int64_t playerId, const std::vector<std::string>& keys) override;
  TextMap GetTitleData(const std::vector<std::string>& keys) override;
  void SetTitleData(const TextChanges& changes) override;
  bool Ping() override;
  void InsertPlayers(const std::vector<SeedPlayer>& players) override;

 private:
  using Pool = ConnectionPool<SqliteConnection>;

  // Runs inside the batch's transaction; false undoes this write alone.
  using Work = std::function<bool(SqliteConnection&)>;
  using Batcher = GroupCommit<const Work>;

  void Migrate();
  void Write(const Work& work) { batcher_.Write(work); }
  void CommitBatch(const std::vector<Batcher::Pending*>& batch);
  static std::vector<Statistic> ReadStatistics(SqliteConnection& db, int64_t playerId);

  std::string path_;
  Pool pool_;
  std::mutex writeMutex_;
  Batcher batcher_;
  std::string deviceSalt_;
};

}  // namespace kt::server
