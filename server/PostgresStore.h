#pragma once
#include <functional>
#include <pqxx/connection>
#include <pqxx/transaction_base>
#include <string>

#include "server/ConnectionPool.h"
#include "server/GroupCommit.h"
#include "server/Store.h"

namespace kt::server {

// The shared store: PostgreSQL, for several servers behind one load balancer. Every statement
// is prepared on each pooled connection; a connection found broken is replaced and the
// operation tried once more, which is safe because nothing of it was committed. Statistics
// writes that arrive together go out as one statement, so one round trip and one commit; user-data
// writes that arrive together share one transaction. A login's session is one statement that
// commits by itself: batched, its round trips on one connection cost more than the commits saved.
class PostgresStore : public Store {
 public:
  PostgresStore(const std::string& address, int connections);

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
  struct StatisticsWrite {
    int64_t playerId;
    const std::vector<Statistic>* values;
    std::vector<Statistic> statistics;  // all of the player's, once written
  };
  using Batcher = GroupCommit<StatisticsWrite>;
  // Runs inside a batch's transaction; false undoes this write alone.
  struct SmallWrite {
    int64_t playerId;  // batches take the players' rows in this order, so they never deadlock
    std::function<bool(pqxx::transaction_base&)> work;
  };
  using SmallBatcher = GroupCommit<SmallWrite>;

  template <typename Work>
  auto Run(Work&& work);
  void Migrate();
  void CommitBatch(const std::vector<Batcher::Pending*>& batch);
  void CommitSmallWrites(const std::vector<SmallBatcher::Pending*>& batch);
  void Write(int64_t playerId, std::function<bool(pqxx::transaction_base&)> work);

  std::string address_;
  ConnectionPool<pqxx::connection> pool_;
  Batcher batcher_;
  SmallBatcher smallWrites_;
  std::string deviceSalt_;
};

}  // namespace kt::server
