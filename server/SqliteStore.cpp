/*
 * Keeps players, sessions, statistics, friends, user data and title data in one SQLite file. Reads
 * take a pooled connection and, when they need several statements, a transaction for one
 * consistent view. Writes either take writeMutex_ themselves or hand a function to Write, and
 * CommitBatch runs such functions together in one transaction. Code that does both takes the
 * connection before the mutex, an order to keep so that two writers cannot wait for each other.
 * Locals are declared so that statements end first, then the transaction, the lock and the
 * connection.
 */
#include "server/SqliteStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "server/Crypto.h"
#include "server/LeaderboardSql.h"

namespace kt::server {
namespace {

using Transaction = SqliteConnection::Transaction;

// Each step moves the schema one version up; a step is never edited once released.
constexpr const char* kMigrations[] = {
    R"sql(
CREATE TABLE meta(name TEXT PRIMARY KEY, content TEXT NOT NULL);
CREATE TABLE players(
  id INTEGER PRIMARY KEY,
  public_id TEXT NOT NULL UNIQUE,
  device_hash TEXT NOT NULL UNIQUE,
  display_name TEXT NOT NULL DEFAULT '',
  name_key TEXT UNIQUE);
CREATE TABLE sessions(
  id TEXT PRIMARY KEY,
  player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
  salt TEXT NOT NULL,
  hash TEXT NOT NULL,
  expires_at INTEGER NOT NULL);
CREATE INDEX sessions_by_player ON sessions(player_id, expires_at);
CREATE TABLE statistics(
  player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  value INTEGER NOT NULL,
  PRIMARY KEY(player_id, name)) WITHOUT ROWID;
CREATE INDEX statistics_board ON statistics(name, value DESC, player_id);
CREATE TABLE friends(
  seq INTEGER PRIMARY KEY,
  player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
  friend_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
  UNIQUE(player_id, friend_id));
CREATE TABLE user_data(
  player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
  data_key TEXT NOT NULL,
  data_value TEXT NOT NULL,
  PRIMARY KEY(player_id, data_key)) WITHOUT ROWID;
CREATE TABLE title_data(data_key TEXT PRIMARY KEY, data_value TEXT NOT NULL);
)sql",
    // How many players each statistic has in each run of 1024 values (value >> 10), kept by the
    // statistics' own triggers, so a place is counted from the runs above and one run's rows.
    R"sql(
CREATE TABLE statistic_buckets(
  name TEXT NOT NULL,
  bucket INTEGER NOT NULL,
  players INTEGER NOT NULL,
  PRIMARY KEY(name, bucket)) WITHOUT ROWID;
INSERT INTO statistic_buckets(name, bucket, players)
  SELECT name, value >> 10, count(*) FROM statistics GROUP BY name, value >> 10;
CREATE TRIGGER statistics_bucket_insert AFTER INSERT ON statistics BEGIN
  INSERT INTO statistic_buckets(name, bucket, players) VALUES(NEW.name, NEW.value >> 10, 1)
    ON CONFLICT(name, bucket) DO UPDATE SET players = players + 1;
END;
CREATE TRIGGER statistics_bucket_update AFTER UPDATE OF value ON statistics
WHEN (OLD.value >> 10) <> (NEW.value >> 10) BEGIN
  UPDATE statistic_buckets SET players = players - 1 WHERE name = OLD.name AND bucket = OLD.value >> 10;
  INSERT INTO statistic_buckets(name, bucket, players) VALUES(NEW.name, NEW.value >> 10, 1)
    ON CONFLICT(name, bucket) DO UPDATE SET players = players + 1;
END;
CREATE TRIGGER statistics_bucket_delete AFTER DELETE ON statistics BEGIN
  UPDATE statistic_buckets SET players = players - 1 WHERE name = OLD.name AND bucket = OLD.value >> 10;
END;
)sql",
    // The tally cost every statistics write more than it saved the few reads of a place.
    R"sql(
DROP TRIGGER statistics_bucket_insert;
DROP TRIGGER statistics_bucket_update;
DROP TRIGGER statistics_bucket_delete;
DROP TABLE statistic_buckets;
)sql",
};
// A database at version v has had the first v steps applied, so adding a step to the array raises
// the version by itself.
constexpr int64_t kSchemaVersion = std::size(kMigrations);

}  // namespace

// Prepares the folder and the file, then brings the schema up to date. The pool's function needs
// both to be in place, so no connection may be acquired before the body reaches Migrate.
SqliteStore::SqliteStore(const std::string& dataDir, bool fullSync, int connections)
    : path_((std::filesystem::path(dataDir) / "kindtown.db").string()),
      pool_(static_cast<size_t>(connections),
            [this, fullSync] { return std::make_unique<SqliteConnection>(path_, fullSync); }),
      // Two batches at once: one is written while the other's log is synced.
      batcher_([this](const std::vector<Batcher::Pending*>& batch) { CommitBatch(batch); }, 2) {
  std::error_code error;
  // create_directories returns true only when it made something, so a folder that was already
  // there keeps its permissions. Both calls report through the same error, which is checked once
  // below.
  if (std::filesystem::create_directories(dataDir, error)) {
    std::filesystem::permissions(dataDir, std::filesystem::perms::owner_all, error);
  }
  if (error) throw StoreError("cannot make the data folder: " + error.message());
  // The store holds the device-hash key and the session hashes, so only the server's own user may
  // read it; SQLite gives its -wal and -shm files the mode of the database file.
  const int file = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (file < 0 || ::fchmod(file, 0600) != 0) {
    if (file >= 0) ::close(file);
    throw StoreError("cannot open " + path_);
  }
  ::close(file);
  // The descriptor above is closed by now. POSIX drops a process's locks on a file when it closes
  // any descriptor of that file, so closing it with a connection open could undo SQLite's own
  // locks.
  Migrate();
}

// Runs the missing steps, the version change and the reading of the salt in one write transaction.
// SQLite can roll back schema changes too, so a step that fails leaves the database at its former
// version.
void SqliteStore::Migrate() {
  auto db = pool_.Acquire();
  std::lock_guard lock(writeMutex_);
  Transaction transaction(*db, true);
  db->Execute("CREATE TABLE IF NOT EXISTS schema_version(version INTEGER NOT NULL)");
  int64_t version = 0;
  {
    auto query = db->Prepare("SELECT version FROM schema_version");
    // A new database has no row yet and stays at version 0. The block ends the query before the
    // steps run, since an open statement can block a schema change.
    if (query.Step()) version = query.Int(0);
  }
  if (version > kSchemaVersion) {
    throw StoreError("the database has schema version " + std::to_string(version) +
                     ", newer than this server knows (" + std::to_string(kSchemaVersion) + ")");
  }
  // A database at version 1 runs kMigrations[1] and kMigrations[2] and ends at version 3; one
  // already at version 3 runs nothing.
  for (int64_t step = version; step < kSchemaVersion; ++step) db->Execute(kMigrations[step]);
  if (version == 0) {
    db->Prepare("INSERT INTO schema_version(version) VALUES(?1)").Bind(1, kSchemaVersion).Run();
    // Made once, with the new database. Replacing it later would change the hash of each device,
    // and players would no longer be found by theirs.
    db->Prepare("INSERT INTO meta(name, content) VALUES('device_salt', ?1)")
        .Bind(1, Crypto::ToHex(Crypto::RandomBytes(32)))
        .Run();
  } else if (version < kSchemaVersion) {
    db->Prepare("UPDATE schema_version SET version = ?1").Bind(1, kSchemaVersion).Run();
  }
  {
    auto query = db->Prepare("SELECT content FROM meta WHERE name = 'device_salt'");
    if (!query.Step()) throw StoreError("the database has no device salt");
    const auto salt = Crypto::FromHex(query.Text(0));
    if (!salt || salt->size() != 32) throw StoreError("the database's device salt is damaged");
    deviceSalt_ = *salt;
  }
  transaction.Commit();
}

// Finds the device's player or, if asked to, makes one, then stores the session. A known device is
// found without the write lock; an unknown one with create false returns before anything is
// written. The function given to Write fills outcome by reference, so Write has to finish it
// before the result is read.
std::optional<LoginOutcome> SqliteStore::SignIn(const std::string& deviceHash, bool create,
                                                const std::string& newPublicId, const SessionRecord& session,
                                                int64_t now, int keepPerPlayer) {
  std::optional<LoginOutcome> outcome;
  {
    // Given back before the write, which needs a connection of its own.
    auto db = pool_.Acquire();
    auto query = db->Prepare("SELECT id, public_id FROM players WHERE device_hash = ?1");
    query.Bind(1, deviceHash);
    if (query.Step()) outcome = LoginOutcome{{query.Int(0), query.Text(1)}, false};
  }
  if (!outcome && !create) return std::nullopt;
  const bool known = outcome.has_value();
  // A new account and its first session share one commit.
  Write([&](SqliteConnection& db) {
    if (!known) {
      // Another login of the same device may have won the race since the read above.
      auto made = db.Prepare(
          "INSERT INTO players(public_id, device_hash) VALUES(?1, ?2) ON CONFLICT(device_hash) DO NOTHING "
          "RETURNING id");
      // RETURNING gives a row only for a player really inserted, so no row means that the device
      // is already there and is looked up instead. The conflict clause covers device_hash alone: a
      // public_id that is already in use throws, and the login's write is undone.
      made.Bind(1, newPublicId).Bind(2, deviceHash);
      if (made.Step()) {
        outcome = LoginOutcome{{made.Int(0), newPublicId}, true};
      } else {
        auto found = db.Prepare("SELECT id, public_id FROM players WHERE device_hash = ?1");
        found.Bind(1, deviceHash);
        if (!found.Step()) throw StoreError("player vanished during login");
        outcome = LoginOutcome{{found.Int(0), found.Text(1)}, false};
      }
    }
    // Removes expired sessions and those beyond the limit, keeping the ones that expire last. It
    // runs before the insert and so leaves room for one: with keepPerPlayer at 3, the two latest
    // stay and the new session makes three.
    db.Prepare(
          "DELETE FROM sessions WHERE player_id = ?1 AND (expires_at <= ?2 OR id NOT IN ("
          "SELECT id FROM sessions WHERE player_id = ?1 AND expires_at > ?2 ORDER BY expires_at DESC LIMIT "
          "?3))")
        .Bind(1, outcome->player.id)
        .Bind(2, now)
        .Bind(3, keepPerPlayer - 1)
        .Run();
    db.Prepare("INSERT INTO sessions(id, player_id, salt, hash, expires_at) VALUES(?1, ?2, ?3, ?4, ?5)")
        .Bind(1, session.sessionId)
        .Bind(2, outcome->player.id)
        .Bind(3, session.saltHex)
        .Bind(4, session.hashHex)
        .Bind(5, session.expiresAt)
        .Run();
    return true;
  });
  return outcome;
}

// Finds the session whether or not it has expired; checking the expiry is left to the caller. The
// join supplies the public id, which the sessions table does not hold.
std::optional<SessionRecord> SqliteStore::FindSession(const std::string& sessionId) {
  auto db = pool_.Acquire();
  auto query = db->Prepare(
      "SELECT s.player_id, p.public_id, s.salt, s.hash, s.expires_at FROM sessions s "
      "JOIN players p ON p.id = s.player_id WHERE s.id = ?1");
  query.Bind(1, sessionId);
  if (!query.Step()) return std::nullopt;
  return SessionRecord{sessionId, {query.Int(0), query.Text(1)}, query.Text(2), query.Text(3), query.Int(4)};
}

std::optional<int64_t> SqliteStore::FindPlayer(const std::string& publicId) {
  auto db = pool_.Acquire();
  auto query = db->Prepare("SELECT id FROM players WHERE public_id = ?1");
  query.Bind(1, publicId);
  if (!query.Step()) return std::nullopt;
  return query.Int(0);
}

// Looks in one direction only: friendId being in playerId's list says nothing about the reverse.
bool SqliteStore::IsFriend(int64_t playerId, int64_t friendId) {
  auto db = pool_.Acquire();
  auto query = db->Prepare("SELECT 1 FROM friends WHERE player_id = ?1 AND friend_id = ?2");
  query.Bind(1, playerId).Bind(2, friendId);
  return query.Step();
}

// Takes the caller's connection, so that it reads inside the caller's transaction and sees writes
// not yet committed there.
std::vector<Statistic> SqliteStore::ReadStatistics(SqliteConnection& db, int64_t playerId) {
  auto query = db.Prepare("SELECT name, value FROM statistics WHERE player_id = ?1 ORDER BY name");
  query.Bind(1, playerId);
  std::vector<Statistic> statistics;
  while (query.Step()) statistics.push_back({query.Text(0), static_cast<int32_t>(query.Int(1))});
  return statistics;
}

Profile SqliteStore::GetProfile(int64_t playerId) {
  auto db = pool_.Acquire();
  // Puts both reads on one snapshot, so the name and the statistics belong to the same moment.
  Transaction transaction(*db, false);
  Profile profile;
  {
    auto query = db->Prepare("SELECT public_id, display_name FROM players WHERE id = ?1");
    query.Bind(1, playerId);
    // Callers pass an id they have already resolved, so a missing row is a store error and not an
    // ordinary answer.
    if (!query.Step()) throw StoreError("no player with the given id");
    profile.publicId = query.Text(0);
    profile.displayName = query.Text(1);
  }
  profile.statistics = ReadStatistics(*db, playerId);
  transaction.Commit();
  return profile;
}

// The check and the update share one write transaction, so no other player can take the key in
// between. Returning false leaves the transaction to roll back.
bool SqliteStore::SetDisplayName(int64_t playerId, const std::string& name, const std::string& nameKey) {
  auto db = pool_.Acquire();
  std::lock_guard lock(writeMutex_);
  Transaction transaction(*db, true);
  {
    auto query = db->Prepare("SELECT id FROM players WHERE name_key = ?1");
    query.Bind(1, nameKey);
    // A key held by the player themselves is no conflict, so they can switch between spellings
    // that share it.
    if (query.Step() && query.Int(0) != playerId) return false;
  }
  db->Prepare("UPDATE players SET display_name = ?2, name_key = ?3 WHERE id = ?1")
      .Bind(1, playerId)
      .Bind(2, name)
      .Bind(3, nameKey)
      .Run();
  transaction.Commit();
  return true;
}

// Inserts or overwrites the named statistics and leaves the player's others alone; if a name comes
// twice, the later value stays. The list is read in the same write, so it shows the new values
// together with the untouched ones.
std::vector<Statistic> SqliteStore::SetStatistics(int64_t playerId, const std::vector<Statistic>& values) {
  std::vector<Statistic> statistics;
  Write([&](SqliteConnection& db) {
    for (const auto& statistic : values) {
      db.Prepare(
            "INSERT INTO statistics(player_id, name, value) VALUES(?1, ?2, ?3) "
            "ON CONFLICT(player_id, name) DO UPDATE SET value = excluded.value")
          .Bind(1, playerId)
          .Bind(2, statistic.name)
          .Bind(3, statistic.value)
          .Run();
    }
    statistics = ReadStatistics(db, playerId);
    return true;
  });
  return statistics;
}

std::vector<Statistic> SqliteStore::GetStatistics(int64_t playerId) {
  auto db = pool_.Acquire();
  return ReadStatistics(*db, playerId);
}

std::vector<LeaderboardRow> SqliteStore::GetLeaderboard(const std::string& statistic, int64_t start,
                                                        int count) {
  auto db = pool_.Acquire();
  // Equal values are ordered by player id, which keeps the order the same from page to page. The
  // statistics_board index has this same order, so SQLite can read the rows without sorting,
  // though it still steps over those skipped by OFFSET.
  auto query = db->Prepare(
      "SELECT p.public_id, p.display_name, s.value FROM statistics s JOIN players p ON p.id = s.player_id "
      "WHERE s.name = ?1 ORDER BY s.value DESC, s.player_id LIMIT ?2 OFFSET ?3");
  query.Bind(1, statistic).Bind(2, count).Bind(3, start);
  std::vector<LeaderboardRow> rows;
  while (query.Step()) {
    // Places count from 0, and the size is read before the row is added: with start at 20 the
    // first row gets 20 and the next 21.
    rows.push_back(
        {start + std::ssize(rows), query.Text(0), query.Text(1), static_cast<int32_t>(query.Int(2))});
  }
  return rows;
}

std::vector<LeaderboardRow> SqliteStore::GetLeaderboardAround(const std::string& statistic, int64_t playerId,
                                                              int around) {
  auto db = pool_.Acquire();
  // SQLite numbers its parameters ?N where PostgreSQL writes $N.
  static const std::string sql = [] {
    std::string text = kLeaderboardAroundSql;
    std::replace(text.begin(), text.end(), '$', '?');
    return text;
  }();
  auto query = db->Prepare(sql.c_str());
  query.Bind(1, statistic).Bind(2, playerId).Bind(3, around);
  std::vector<LeaderboardRow> rows;
  while (query.Step()) {
    // The place comes from the query itself here, since the first row can lie anywhere on the
    // board.
    rows.push_back({query.Int(0), query.Text(1), query.Text(2), static_cast<int32_t>(query.Int(3))});
  }
  return rows;
}

// Adds a one-way friendship to the player found by name key. The checks and the insert share a
// write transaction, so the count cannot change before the new row is in. The early returns come
// before the insert, so their rollback has nothing to undo.
AddFriendOutcome SqliteStore::AddFriend(int64_t playerId, const std::string& nameKey, int maxFriends) {
  auto db = pool_.Acquire();
  std::lock_guard lock(writeMutex_);
  Transaction transaction(*db, true);
  AddFriendOutcome outcome;
  int64_t friendId = 0;
  {
    auto query = db->Prepare("SELECT id, public_id, display_name FROM players WHERE name_key = ?1");
    query.Bind(1, nameKey);
    if (!query.Step()) return {AddFriendStatus::NotFound, {}};
    friendId = query.Int(0);
    outcome.friendProfile.publicId = query.Text(1);
    outcome.friendProfile.displayName = query.Text(2);
  }
  if (friendId == playerId) return {AddFriendStatus::Self, {}};
  {
    // The comparison gives 1 or 0 per row, so one pass yields both the number of friends and
    // whether this one is among them. With friends 5, 8 and 9, asking for 8 gives 3 and 1. Asking
    // for 7 gives 3 and 0, which is refused when maxFriends is 3. The sum over no rows is NULL,
    // hence the coalesce.
    auto query =
        db->Prepare("SELECT count(*), coalesce(sum(friend_id = ?2), 0) FROM friends WHERE player_id = ?1");
    query.Bind(1, playerId).Bind(2, friendId);
    // An aggregate without GROUP BY gives exactly one row, so the result needs no check.
    query.Step();
    // Tested before the limit, so a player with a full list who names an existing friend is told
    // that and not that the list is full.
    if (query.Int(1) > 0) return {AddFriendStatus::AlreadyFriends, {}};
    if (query.Int(0) >= maxFriends) return {AddFriendStatus::LimitReached, {}};
  }
  db->Prepare("INSERT INTO friends(player_id, friend_id) VALUES(?1, ?2)")
      .Bind(1, playerId)
      .Bind(2, friendId)
      .Run();
  outcome.friendProfile.statistics = ReadStatistics(*db, friendId);
  transaction.Commit();
  outcome.status = AddFriendStatus::Added;
  return outcome;
}

bool SqliteStore::RemoveFriend(int64_t playerId, int64_t friendId) {
  auto db = pool_.Acquire();
  std::lock_guard lock(writeMutex_);
  Transaction transaction(*db, true);
  bool removed = false;
  {
    // RETURNING gives a row only if the friendship existed, which tells the caller whether
    // anything was removed. SQLite makes the change at the first step, and the block ends the
    // statement before the commit. A friendship in the other direction stays.
    auto query = db->Prepare("DELETE FROM friends WHERE player_id = ?1 AND friend_id = ?2 RETURNING seq");
    query.Bind(1, playerId).Bind(2, friendId);
    removed = query.Step();
  }
  transaction.Commit();
  return removed;
}

// Lists friends in the order they were added, which seq records. The statistics are read after the
// list query has ended, with ids and friends matching by position, and the transaction keeps these
// reads on one snapshot.
std::vector<Profile> SqliteStore::ListFriends(int64_t playerId) {
  auto db = pool_.Acquire();
  Transaction transaction(*db, false);
  std::vector<Profile> friends;
  std::vector<int64_t> ids;
  {
    auto query = db->Prepare(
        "SELECT p.id, p.public_id, p.display_name FROM friends f JOIN players p ON p.id = f.friend_id "
        "WHERE f.player_id = ?1 ORDER BY f.seq");
    query.Bind(1, playerId);
    while (query.Step()) {
      ids.push_back(query.Int(0));
      friends.push_back({query.Text(1), query.Text(2), {}});
    }
  }
  for (size_t i = 0; i < ids.size(); ++i) friends[i].statistics = ReadStatistics(*db, ids[i]);
  transaction.Commit();
  return friends;
}

// Writes first and counts afterwards, which avoids working out which keys are new. With maxKeys at
// 10 and 9 keys stored, a call that overwrites one and adds two reaches 11. It then returns false,
// and CommitBatch undoes the overwritten value along with the two new keys.
bool SqliteStore::SetUserData(int64_t playerId, const TextMap& values, int maxKeys) {
  bool within = false;
  Write([&](SqliteConnection& db) {
    for (const auto& [key, value] : values) {
      db.Prepare(
            "INSERT INTO user_data(player_id, data_key, data_value) VALUES(?1, ?2, ?3) "
            "ON CONFLICT(player_id, data_key) DO UPDATE SET data_value = excluded.data_value")
          .Bind(1, playerId)
          .Bind(2, key)
          .Bind(3, value)
          .Run();
    }
    auto query = db.Prepare("SELECT count(*) FROM user_data WHERE player_id = ?1");
    query.Bind(1, playerId);
    query.Step();
    within = query.Int(0) <= maxKeys;
    return within;
  });
  return within;
}

// Runs several callers' writes in one transaction, so that they share a single sync of the log.
// Each has its own savepoint, so one that fails or declines is undone without touching its
// neighbours.
void SqliteStore::CommitBatch(const std::vector<Batcher::Pending*>& batch) {
  // A failure past the writes fails the whole batch (GroupCommit answers every write of it).
  auto db = pool_.Acquire();
  {
    std::lock_guard lock(writeMutex_);
    Transaction transaction(*db, true);
    for (Batcher::Pending* write : batch) {
      db->Prepare("SAVEPOINT one_write").Run();
      bool keep = false;
      try {
        keep = (*write->item)(*db);
      } catch (...) {
        // Kept for the caller of this one write while the loop goes on. A write that returns false
        // is undone too, but leaves no error.
        write->error = std::current_exception();
      }
      // ROLLBACK TO undoes the changes but leaves the savepoint in place, so the release below is
      // needed in both cases.
      if (!keep) db->Prepare("ROLLBACK TO one_write").Run();
      db->Prepare("RELEASE one_write").Run();
    }
    // The log is not synced here, because the lock is still held.
    transaction.Commit(false);
  }
  // Outside the lock, so that the next batch is written while this one's log reaches the disk.
  db->SyncLog();
}

// An empty list of keys means the player's whole data, which a single statement reads consistently
// by itself. With keys given, the look-ups share a snapshot, and a key without a value is left out
// of the result.
TextMap SqliteStore::GetUserData(int64_t playerId, const std::vector<std::string>& keys) {
  auto db = pool_.Acquire();
  TextMap values;
  if (keys.empty()) {
    auto query = db->Prepare("SELECT data_key, data_value FROM user_data WHERE player_id = ?1");
    query.Bind(1, playerId);
    while (query.Step()) values.emplace(query.Text(0), query.Text(1));
    return values;
  }
  Transaction transaction(*db, false);
  for (const auto& key : keys) {
    // The query ends with each round, which resets the kept statement before the next key is bound
    // to it.
    auto query = db->Prepare("SELECT data_value FROM user_data WHERE player_id = ?1 AND data_key = ?2");
    query.Bind(1, playerId).Bind(2, key);
    if (query.Step()) values.emplace(key, query.Text(0));
  }
  transaction.Commit();
  return values;
}

// Unlike GetUserData, an empty list gives an empty result here. Unknown keys are left out.
TextMap SqliteStore::GetTitleData(const std::vector<std::string>& keys) {
  auto db = pool_.Acquire();
  Transaction transaction(*db, false);
  TextMap values;
  for (const auto& key : keys) {
    auto query = db->Prepare("SELECT data_value FROM title_data WHERE data_key = ?1");
    query.Bind(1, key);
    if (query.Step()) values.emplace(key, query.Text(0));
  }
  transaction.Commit();
  return values;
}

// A change with a value inserts or overwrites the key, and one without a value deletes it;
// deleting a key that is not there does nothing. The changes take effect together or, if one
// throws, not at all.
void SqliteStore::SetTitleData(const TextChanges& changes) {
  auto db = pool_.Acquire();
  std::lock_guard lock(writeMutex_);
  Transaction transaction(*db, true);
  for (const auto& [key, value] : changes) {
    if (value) {
      db->Prepare(
            "INSERT INTO title_data(data_key, data_value) VALUES(?1, ?2) "
            "ON CONFLICT(data_key) DO UPDATE SET data_value = excluded.data_value")
          .Bind(1, key)
          .Bind(2, *value)
          .Run();
    } else {
      db->Prepare("DELETE FROM title_data WHERE data_key = ?1").Bind(1, key).Run();
    }
  }
  transaction.Commit();
}

// Shows that a connection can be had and can run a statement, without reading a table. Trouble
// arrives as a StoreError more often than as false, and Service::Healthy turns that into an
// answer.
bool SqliteStore::Ping() {
  auto db = pool_.Acquire();
  auto query = db->Prepare("SELECT 1");
  return query.Step();
}

// Adds the players in one transaction, so a duplicate public id, device hash or name key anywhere
// in the list throws and leaves none of them behind.
void SqliteStore::InsertPlayers(const std::vector<SeedPlayer>& players) {
  auto db = pool_.Acquire();
  std::lock_guard lock(writeMutex_);
  Transaction transaction(*db, true);
  for (const auto& player : players) {
    int64_t id = 0;
    {
      auto query = db->Prepare(
          "INSERT INTO players(public_id, device_hash, display_name, name_key) VALUES(?1, ?2, ?3, ?4) "
          "RETURNING id");
      query.Bind(1, player.publicId).Bind(2, player.deviceHash).Bind(3, player.displayName);
      if (player.nameKey.empty()) {
        // The column is UNIQUE, which admits many NULLs but only one empty string, so players
        // without a name need NULL.
        query.BindNull(4);
      } else {
        query.Bind(4, player.nameKey);
      }
      // The insert either returns its row or throws, so the id can be read without a check. The
      // block then ends the statement before the next player uses it again.
      query.Step();
      id = query.Int(0);
    }
    for (const auto& statistic : player.statistics) {
      // A plain insert, since the player is new: a name listed twice for one player throws instead
      // of overwriting.
      db->Prepare("INSERT INTO statistics(player_id, name, value) VALUES(?1, ?2, ?3)")
          .Bind(1, id)
          .Bind(2, statistic.name)
          .Bind(3, statistic.value)
          .Run();
    }
  }
  transaction.Commit();
}

}  // namespace kt::server
