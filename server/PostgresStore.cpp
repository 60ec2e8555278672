/*
 * Keeps players, sessions, statistics, friends and key-value data in PostgreSQL over pooled
 * connections that share one set of prepared statements. Database work passes through Run, which
 * leases a connection, turns libpqxx failures into StoreError and tries once more after a lost
 * connection, so work handed to it must bear being run twice. Writes of statistics and user data
 * first go to one of two batchers, whose callbacks commit several callers' writes together and
 * fall back to one at a time. Migrate ends the construction, so the tables and the device salt are
 * there before another method is called.
 */
#include "server/PostgresStore.h"

#include <algorithm>
#include <map>
#include <pqxx/pqxx>
#include <string_view>
#include <tuple>
#include <utility>

#include "server/Crypto.h"
#include "server/LeaderboardSql.h"
#include "server/RequestParser.h"

namespace kt::server {
namespace {

// Each step moves the schema one version up; a step is never edited once released.
constexpr const char* kMigrations[] = {
    R"sql(
CREATE TABLE meta(name TEXT PRIMARY KEY, content TEXT NOT NULL);
CREATE TABLE players(
  id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  public_id TEXT NOT NULL UNIQUE,
  device_hash TEXT NOT NULL UNIQUE,
  display_name TEXT NOT NULL DEFAULT '',
  name_key TEXT UNIQUE);
CREATE TABLE sessions(
  id TEXT PRIMARY KEY,
  player_id BIGINT NOT NULL REFERENCES players(id) ON DELETE CASCADE,
  salt TEXT NOT NULL,
  hash TEXT NOT NULL,
  expires_at BIGINT NOT NULL);
CREATE INDEX sessions_by_player ON sessions(player_id, expires_at);
CREATE TABLE statistics(
  player_id BIGINT NOT NULL REFERENCES players(id) ON DELETE CASCADE,
  name TEXT COLLATE "C" NOT NULL,
  value INTEGER NOT NULL,
  PRIMARY KEY(player_id, name));
CREATE INDEX statistics_board ON statistics(name, value DESC, player_id);
CREATE TABLE friends(
  seq BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  player_id BIGINT NOT NULL REFERENCES players(id) ON DELETE CASCADE,
  friend_id BIGINT NOT NULL REFERENCES players(id) ON DELETE CASCADE,
  UNIQUE(player_id, friend_id));
CREATE TABLE user_data(
  player_id BIGINT NOT NULL REFERENCES players(id) ON DELETE CASCADE,
  data_key TEXT NOT NULL,
  data_value TEXT NOT NULL,
  PRIMARY KEY(player_id, data_key));
CREATE TABLE title_data(data_key TEXT PRIMARY KEY, data_value TEXT NOT NULL);
)sql",
    // How many players each statistic has in each run of 1024 values (value >> 10), kept by
    // statement triggers on the statistics, so a place is counted from the runs above and one
    // run's rows. Each statement changes its runs' rows in one order, so that batches writing at
    // once never deadlock on them.
    R"sql(
CREATE TABLE statistic_buckets(
  name TEXT COLLATE "C" NOT NULL,
  bucket INTEGER NOT NULL,
  players BIGINT NOT NULL,
  PRIMARY KEY(name, bucket));
INSERT INTO statistic_buckets(name, bucket, players)
  SELECT name, value >> 10, count(*) FROM statistics GROUP BY 1, 2;
CREATE FUNCTION statistics_count_buckets() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    INSERT INTO statistic_buckets(name, bucket, players)
      SELECT name, value >> 10, count(*) FROM added GROUP BY 1, 2 ORDER BY 1, 2
      ON CONFLICT(name, bucket) DO UPDATE SET players = statistic_buckets.players + excluded.players;
  ELSIF TG_OP = 'UPDATE' THEN
    INSERT INTO statistic_buckets(name, bucket, players)
      SELECT name, bucket, sum(change) FROM (
        SELECT n.name, n.value >> 10 AS bucket, 1 AS change FROM removed o JOIN added n USING (player_id, name)
          WHERE (o.value >> 10) <> (n.value >> 10)
        UNION ALL
        SELECT o.name, o.value >> 10, -1 FROM removed o JOIN added n USING (player_id, name)
          WHERE (o.value >> 10) <> (n.value >> 10)) AS moves
      GROUP BY 1, 2 HAVING sum(change) <> 0 ORDER BY 1, 2
      ON CONFLICT(name, bucket) DO UPDATE SET players = statistic_buckets.players + excluded.players;
  ELSE
    UPDATE statistic_buckets b SET players = b.players - gone.players
      FROM (SELECT name, value >> 10 AS bucket, count(*) AS players FROM removed GROUP BY 1, 2) AS gone
      WHERE b.name = gone.name AND b.bucket = gone.bucket;
  END IF;
  RETURN NULL;
END $$;
CREATE TRIGGER statistics_buckets_insert AFTER INSERT ON statistics REFERENCING NEW TABLE AS added
  FOR EACH STATEMENT EXECUTE FUNCTION statistics_count_buckets();
CREATE TRIGGER statistics_buckets_update AFTER UPDATE ON statistics
  REFERENCING OLD TABLE AS removed NEW TABLE AS added FOR EACH STATEMENT EXECUTE FUNCTION statistics_count_buckets();
CREATE TRIGGER statistics_buckets_delete AFTER DELETE ON statistics REFERENCING OLD TABLE AS removed
  FOR EACH STATEMENT EXECUTE FUNCTION statistics_count_buckets();
)sql",
    // The tally cost every statistics write more than it saved the few reads of a place.
    R"sql(
DROP TABLE statistic_buckets;
DROP FUNCTION statistics_count_buckets() CASCADE;
)sql",
};
// The version a database has once every step above has run: three steps give version 3. Appending
// a step raises it without another edit, while removing or reordering steps would break databases
// that already count them.
constexpr int64_t kSchemaVersion = std::size(kMigrations);
// Enough for the next batch to go while others wait on the log; more only makes batches smaller.
constexpr int kBatchesInFlight = 4;
// Serialises schema changes of servers starting together on one database.
constexpr int64_t kMigrationLock = 0x4b54'0001;

// Called by name, so a name, its parameter order and its column order must change together with
// the callers, which read columns by number. The boards sort by value descending, then player_id
// ascending, the order of the index statistics_board. Of two players with 50 points the one with
// the lower id stands first, on a page as well as in leaderboard_around.
const std::pair<const char*, const char*> kStatements[] = {
    // Each of these is one statement, committed on its own: one round trip instead of a BEGIN,
    // the work and a COMMIT.
    // The whole login: the account found or made, the player's old sessions pruned and the new
    // one added, in one round trip and one commit. A new player's row is visible to the session's
    // reference check, which runs at the end of the statement.
    {"sign_in",
     "WITH found AS (SELECT id, public_id FROM players WHERE device_hash = $2), "
     "made AS (INSERT INTO players(public_id, device_hash) SELECT $1, $2 WHERE $3 AND NOT EXISTS "
     "(SELECT 1 FROM found) ON CONFLICT(device_hash) DO NOTHING RETURNING id, public_id), "
     "player AS (SELECT id, public_id, false AS created FROM found UNION ALL "
     "SELECT id, public_id, true FROM made), "
     "pruned AS (DELETE FROM sessions WHERE player_id = (SELECT id FROM player) AND (expires_at <= $8 OR "
     "id NOT IN (SELECT id FROM sessions WHERE player_id = (SELECT id FROM player) AND expires_at > $8 "
     "ORDER BY expires_at DESC LIMIT $9))), "
     "added AS (INSERT INTO sessions(id, player_id, salt, hash, expires_at) SELECT $4, id, $5, $6, $7 "
     "FROM player) "
     "SELECT id, public_id, created FROM player"},
    {"find_session",
     "SELECT s.player_id, p.public_id, s.salt, s.hash, s.expires_at FROM sessions s "
     "JOIN players p ON p.id = s.player_id WHERE s.id = $1"},
    {"player_by_public_id", "SELECT id FROM players WHERE public_id = $1"},
    {"is_friend", "SELECT 1 FROM friends WHERE player_id = $1 AND friend_id = $2"},
    // A player's name with every statistic, one row per statistic (one row of nulls without any).
    {"player_profile",
     "SELECT p.public_id, p.display_name, s.name, s.value FROM players p "
     "LEFT JOIN statistics s ON s.player_id = p.id WHERE p.id = $1 ORDER BY s.name"},
    {"statistics_of", "SELECT name, value FROM statistics WHERE player_id = $1 ORDER BY name"},
    {"player_by_name_key", "SELECT id, public_id, display_name FROM players WHERE name_key = $1"},
    {"set_display_name", "UPDATE players SET display_name = $2, name_key = $3 WHERE id = $1"},
    // Writes every triple of the arrays and answers with all statistics of the players written,
    // ordered by player and name. No player may have the same name twice in the arrays.
    {"set_statistics",
     "WITH input AS (SELECT * FROM unnest($1::bigint[], $2::text[], $3::integer[]) AS t(player_id, name, "
     "value)), "
     "written AS (INSERT INTO statistics(player_id, name, value) SELECT player_id, name, value FROM input "
     "ON CONFLICT(player_id, name) DO UPDATE SET value = excluded.value RETURNING player_id, name, value) "
     "SELECT player_id, name, value FROM written UNION ALL "
     "SELECT s.player_id, s.name, s.value FROM statistics s WHERE s.player_id IN (SELECT player_id FROM "
     "input) "
     "AND NOT EXISTS (SELECT 1 FROM input i WHERE i.player_id = s.player_id AND i.name = s.name) "
     "ORDER BY player_id, name"},
    {"leaderboard",
     "SELECT p.public_id, p.display_name, s.value FROM statistics s JOIN players p ON p.id = s.player_id "
     "WHERE s.name = $1 ORDER BY s.value DESC, s.player_id LIMIT $2 OFFSET $3"},
    // The usual page with its size written out, so that it is planned once for the cached plan
    // (a LIMIT given as a parameter is planned again on every call).
    {"leaderboard_page",
     "SELECT p.public_id, p.display_name, s.value FROM statistics s JOIN players p ON p.id = s.player_id "
     "WHERE s.name = $1 ORDER BY s.value DESC, s.player_id LIMIT 20 OFFSET $2"},
    {"leaderboard_around", kLeaderboardAroundSql},
    {"lock_player", "SELECT id FROM players WHERE id = $1 FOR UPDATE"},
    {"friend_counts",
     "SELECT count(*), count(*) FILTER (WHERE friend_id = $2) FROM friends WHERE player_id = $1"},
    {"add_friend", "INSERT INTO friends(player_id, friend_id) VALUES($1, $2)"},
    {"remove_friend", "DELETE FROM friends WHERE player_id = $1 AND friend_id = $2"},
    // The friends in the order they were added, one row per statistic as above.
    {"friends_of",
     "SELECT f.seq, p.public_id, p.display_name, s.name, s.value FROM friends f "
     "JOIN players p ON p.id = f.friend_id LEFT JOIN statistics s ON s.player_id = f.friend_id "
     "WHERE f.player_id = $1 ORDER BY f.seq, s.name"},
    {"set_user_data",
     "INSERT INTO user_data(player_id, data_key, data_value) VALUES($1, $2, $3) "
     "ON CONFLICT(player_id, data_key) DO UPDATE SET data_value = excluded.data_value"},
    {"count_user_data", "SELECT count(*) FROM user_data WHERE player_id = $1"},
    {"user_data_all", "SELECT data_key, data_value FROM user_data WHERE player_id = $1"},
    {"user_data_keys",
     "SELECT data_key, data_value FROM user_data WHERE player_id = $1 AND data_key = ANY($2::text[])"},
    {"title_data_keys", "SELECT data_key, data_value FROM title_data WHERE data_key = ANY($1::text[])"},
    {"set_title_data",
     "INSERT INTO title_data(data_key, data_value) VALUES($1, $2) "
     "ON CONFLICT(data_key) DO UPDATE SET data_value = excluded.data_value"},
    {"delete_title_data", "DELETE FROM title_data WHERE data_key = $1"},
};

// GetLeaderboard picks leaderboard_page by the same literal 20. If the default moved alone, the
// rows would still be right, but the usual page would fall back to the statement that is planned
// on every call.
static_assert(Paging{}.max == 20, "leaderboard_page is written for the default page size");

// Commits a batch with commit; when that fails, each write is tried again on its own, so that one
// write's failure does not take the others with it. Trying again is safe even after a commit in
// doubt because every batched write sets values rather than adding to them.
template <typename Pending, typename Commit>
void CommitOrEachAlone(const std::vector<Pending*>& batch, const Commit& commit) {
  // Failures do not leave this function: each ends up in the error field of the write it belongs
  // to. If the second of three writes breaks a constraint, the joint commit fails, then the first
  // and third commit alone and only the second carries an error.
  try {
    commit(batch);
  } catch (...) {
    // A batch of one has just had its attempt alone, so its failure is final.
    if (batch.size() == 1) {
      batch[0]->error = std::current_exception();
      return;
    }
    for (Pending* write : batch) {
      try {
        commit(std::vector<Pending*>{write});
      } catch (...) {
        write->error = std::current_exception();
      }
    }
  }
}

// An array literal of any texts, each quoted, for a text[] parameter.
std::string TextArray(const std::vector<std::string>& texts) {
  // An empty list gives {}, a valid array that matches no key. The text a"b becomes {"a\"b"}. The
  // quotes also keep commas and braces inside a text from splitting it, and the word NULL from
  // being read as a null.
  std::string literal = "{";
  for (const auto& text : texts) {
    if (literal.size() > 1) literal += ',';
    literal += '"';
    for (const char c : text) {
      if (c == '"' || c == '\\') literal += '\\';
      literal += c;
    }
    literal += '"';
  }
  return literal + "}";
}

// Rows of (name, value) at the given columns, null when the player has no statistic.
void AddStatistic(const pqxx::row& row, int column, std::vector<Statistic>& statistics) {
  // The name is at the given column and the value right after it: columns 2 and 3 in
  // player_profile, 3 and 4 in friends_of. The left join yields a null name for a player without
  // statistics, and that row must not become an entry.
  if (!row[column].is_null())
    statistics.push_back({row[column].as<std::string>(), row[column + 1].as<int32_t>()});
}

// Takes the caller's transaction rather than a connection, so AddFriend can read the new friend's
// statistics inside its own transaction before committing.
std::vector<Statistic> ReadStatistics(pqxx::transaction_base& work, int64_t playerId) {
  std::vector<Statistic> statistics;
  for (const auto& row : work.exec_prepared("statistics_of", playerId)) {
    statistics.push_back({row[0].as<std::string>(), row[1].as<int32_t>()});
  }
  return statistics;
}

}  // namespace

// Stands ahead of its callers because its return type is deduced from the body. The work opens its
// own transaction on the leased connection. Since it may be called a second time, it should build
// its results afresh inside, as ListFriends does with its vector, and not add to something
// captured. Exceptions other than libpqxx failures, such as a StoreError thrown by the work, pass
// through unchanged.
template <typename Work>
auto PostgresStore::Run(Work&& work) {
  for (int attempt = 0;; ++attempt) {
    auto lease = pool_.Acquire();
    try {
      return work(*lease);
    } catch (const pqxx::broken_connection& error) {
      // A pooled connection may have died while idle, for instance when the database restarted, so
      // the first loss is answered with another connection. The second loss, at attempt 1, is
      // reported. The handlers for the two special cases must come before the one for
      // pqxx::failure, their base class, or they would never be reached.
      lease.Discard();
      if (attempt == 0) continue;
      throw StoreError(std::string("postgresql connection lost: ") + error.what());
    } catch (const pqxx::in_doubt_error& error) {
      // The commit may have taken effect, so the work is not repeated here: AddFriend run again
      // could answer AlreadyFriends to its own success. Batched writes get their second try from
      // CommitOrEachAlone instead.
      lease.Discard();
      throw StoreError(std::string("postgresql commit in doubt: ") + error.what());
    } catch (const pqxx::failure& error) {
      throw StoreError(std::string("postgresql: ") + error.what());
    }
  }
}

// The pool makes connections through the lambda, and the two batchers hand their batches back to
// the member functions that commit them. The lambdas capture this, so the store must stay where it
// was constructed.
PostgresStore::PostgresStore(const std::string& address, int connections)
    : address_(address),
      pool_(static_cast<size_t>(connections),
            [this] {
              try {
                auto connection = std::make_unique<pqxx::connection>(address_);
                // Prepared statements belong to one connection in PostgreSQL, so each new
                // connection needs the full set, including one that replaces a discarded
                // connection.
                for (const auto& [name, sql] : kStatements) connection->prepare(name, sql);
                return connection;
              } catch (const pqxx::failure& error) {
                throw StoreError(std::string("postgresql connect: ") + error.what());
              }
            }),
      batcher_([this](const std::vector<Batcher::Pending*>& batch) { CommitBatch(batch); }, kBatchesInFlight),
      smallWrites_([this](const std::vector<SmallBatcher::Pending*>& batch) { CommitSmallWrites(batch); },
                   kBatchesInFlight) {
  Migrate();
}

// Commits the statistics writes of several callers and fills each write's statistics with
// everything its player then has. The writes are split into rounds, each sent as one
// set_statistics statement. CommitOrEachAlone decides whether they go together or singly, and Run
// supplies the connection.
void PostgresStore::CommitBatch(const std::vector<Batcher::Pending*>& batch) {
  // A statement may write each row once, so a player with two writes in the batch gets a second
  // statement; all of them share one transaction.
  std::vector<std::vector<Batcher::Pending*>> rounds;
  {
    std::map<int64_t, size_t> writesOf;
    for (Batcher::Pending* write : batch) {
      // The count before the increment is the write's round. For players 7, 9, 7 the rounds are 0,
      // 0, 1, which gives {7, 9} and {7}. A player's writes keep their order, so the later value
      // wins. A new round is at most one past the end, because the player's earlier writes have
      // already opened those before it.
      const size_t round = writesOf[write->item->playerId]++;
      if (round == rounds.size()) rounds.emplace_back();
      rounds[round].push_back(write);
    }
  }
  auto writeRound = [](pqxx::transaction_base& work, const std::vector<Batcher::Pending*>& round) {
    // Array literals built from checked statistic names (letters, digits and underscores only)
    // and whole numbers; nothing else can reach them.
    std::string players = "{";
    std::string names = "{";
    std::string numbers = "{";
    std::map<int64_t, StatisticsWrite*> byPlayer;
    // Rows in one order in every batch, so that batches committing at once never deadlock.
    std::vector<std::tuple<int64_t, std::string_view, int32_t>> rows;
    for (Batcher::Pending* pending : round) {
      StatisticsWrite& write = *pending->item;
      byPlayer[write.playerId] = &write;
      // An earlier try may have filled this before its commit failed; without clearing, the caller
      // would get each statistic twice.
      write.statistics.clear();
      for (const auto& statistic : *write.values)
        rows.emplace_back(write.playerId, statistic.name, statistic.value);
    }
    // Sorts by player, then by name. The names are views into the callers' values, which must stay
    // alive until the literals are built.
    std::sort(rows.begin(), rows.end());
    for (const auto& [player, name, value] : rows) {
      // Tested before any of the three literals grows, so they get their commas together and keep
      // the same length. Player 7 with kills 3 and wins 12 gives {7,7}, {kills,wins} and {3,12},
      // which unnest pairs up by position.
      const char* separator = names.size() > 1 ? "," : "";
      players += separator + std::to_string(player);
      names += separator;
      names += name;
      numbers += separator + std::to_string(value);
    }
    players += "}";
    names += "}";
    numbers += "}";
    // One statement sees the table as it was before its own writes, so the query joins the rows it
    // wrote with the player's untouched ones. With kills 5 and wins 3 stored, writing wins 4
    // returns kills 5 from the table and wins 4 from the insert. Every row belongs to a player of
    // the round, so the lookup in byPlayer succeeds.
    for (const auto& row : work.exec_prepared("set_statistics", players, names, numbers)) {
      byPlayer.at(row[0].as<int64_t>())
          ->statistics.push_back({row[1].as<std::string>(), row[2].as<int32_t>()});
    }
  };
  CommitOrEachAlone(batch, [&](const std::vector<Batcher::Pending*>& writes) {
    using Plan = std::vector<std::vector<Batcher::Pending*>>;
    // The same callback serves both calls of CommitOrEachAlone. A full-sized list is the batch
    // itself and uses the prepared rounds; a shorter one is a single write being retried and forms
    // a round of its own.
    const Plan plan = writes.size() == batch.size() ? rounds : Plan{writes};
    Run([&](pqxx::connection& connection) {
      if (plan.size() == 1) {
        // One statement commits on its own: a single round trip for the whole batch.
        pqxx::nontransaction work(connection);
        writeRound(work, plan[0]);
      } else {
        // Several rounds need a real transaction: without it, a failure in the second would leave
        // the first committed although the batch is reported as failed.
        pqxx::work work(connection);
        for (const auto& round : plan) writeRound(work, round);
        work.commit();
      }
    });
  });
}

// Queues work to be run inside a transaction that it may share with other callers' writes. It
// returns true to keep its changes and false to have them undone, must not commit by itself, and
// may be run again, so whatever it reports through captures has to be assigned anew on each run.
void PostgresStore::Write(int64_t playerId, std::function<bool(pqxx::transaction_base&)> work) {
  SmallWrite write{playerId, std::move(work)};
  smallWrites_.Write(write);
}

// Runs the queued writes in one transaction with a savepoint around each, so that a refused or
// failing write is undone without its neighbours. A failure of the whole, such as a lost
// connection or a failed commit, leaves through Run and makes CommitOrEachAlone repeat the writes
// singly.
void PostgresStore::CommitSmallWrites(const std::vector<SmallBatcher::Pending*>& batch) {
  std::vector<SmallBatcher::Pending*> ordered = batch;
  // Batches running at once then lock player rows in the same order and do not wait on each other
  // in a circle. The sort is stable because a player's later write must still come last: players
  // 9, 4, 9 become 4, then the first 9, then the second.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto* a, const auto* b) { return a->item->playerId < b->item->playerId; });
  CommitOrEachAlone(ordered, [&](const std::vector<SmallBatcher::Pending*>& writes) {
    Run([&](pqxx::connection& connection) {
      // Run may repeat this block, and a write that failed in an earlier try may succeed now; its
      // old error must not outlive that try.
      for (SmallBatcher::Pending* write : writes) write->error = nullptr;
      pqxx::work work(connection);
      if (writes.size() == 1) {
        // Alone, a refusal can undo the whole transaction: no savepoint round trips.
        if (writes[0]->item->work(work)) work.commit();
        return;
      }
      for (SmallBatcher::Pending* write : writes) {
        // Savepoints by hand: the library's subtransaction left prepared statements of a refused
        // write in place.
        work.exec("SAVEPOINT one_write");
        // Stays false when the work throws, so that a failed statement takes the rollback branch
        // below.
        bool keep = false;
        try {
          keep = write->item->work(work);
        } catch (const pqxx::sql_error&) {
          // This write's statement failed: it alone is undone and answered with the failure.
          write->error = std::current_exception();
        }
        // After a failed statement PostgreSQL rejects further ones until a rollback, so this has
        // to happen before the next write's turn. A refusal without an exception is rolled back
        // too but leaves error null; the caller learns of it through what its work captured, like
        // within in SetUserData.
        work.exec(keep ? "RELEASE SAVEPOINT one_write" : "ROLLBACK TO SAVEPOINT one_write");
      }
      work.commit();
    });
  });
}

// Brings the schema to kSchemaVersion and loads the device salt, all in one transaction.
// PostgreSQL rolls back table changes like any others, so a step that fails leaves the database at
// its former version.
void PostgresStore::Migrate() {
  Run([&](pqxx::connection& connection) {
    pqxx::work work(connection);
    // Taken before the first look at the schema: a second server waits here and then reads the
    // version the first one committed. The lock belongs to the transaction and goes with its
    // commit or rollback, so no unlock is needed.
    work.exec_params("SELECT pg_advisory_xact_lock($1)", kMigrationLock);
    work.exec("CREATE TABLE IF NOT EXISTS schema_version(version INTEGER NOT NULL)");
    const auto rows = work.exec("SELECT version FROM schema_version");
    const int64_t version = rows.empty() ? 0 : rows[0][0].as<int64_t>();
    // A newer server may have changed tables that the statements here rely on, so this one refuses
    // to start on them.
    if (version > kSchemaVersion) {
      throw StoreError("the database has schema version " + std::to_string(version) +
                       ", newer than this server knows (" + std::to_string(kSchemaVersion) + ")");
    }
    // Step n leads from version n to n + 1, so a database at version 1 runs kMigrations[1] and
    // kMigrations[2]. A new one runs all three, making the tally of the second step and dropping
    // it in the third, and ends with the same schema as an upgraded one.
    for (int64_t step = version; step < kSchemaVersion; ++step) work.exec(kMigrations[step]);
    // Version 0 means schema_version has no row yet, hence an insert here and an update below. The
    // salt is made only this once, and after the steps, because the first of them creates meta.
    if (version == 0) {
      work.exec_params("INSERT INTO schema_version(version) VALUES($1)", kSchemaVersion);
      work.exec_params("INSERT INTO meta(name, content) VALUES('device_salt', $1)",
                       Crypto::ToHex(Crypto::RandomBytes(32)));
    } else if (version < kSchemaVersion) {
      work.exec_params("UPDATE schema_version SET version = $1", kSchemaVersion);
    }
    // Read back even when it was just written, so new and existing databases go through the same
    // checks. The 32 bytes are stored as hex; a text that does not decode to that length stops the
    // start instead of yielding a different salt.
    const auto salt_rows = work.exec("SELECT content FROM meta WHERE name = 'device_salt'");
    if (salt_rows.empty()) throw StoreError("the database has no device salt");
    const auto salt = Crypto::FromHex(salt_rows[0][0].as<std::string>());
    if (!salt || salt->size() != 32) throw StoreError("the database's device salt is damaged");
    deviceSalt_ = *salt;
    work.commit();
  });
}

// Finds the player of a device, or makes one when create is set, and stores the new session in the
// same statement. Empty means that no player was found or made, in which case no session was
// stored either. The last field of the outcome tells whether this call created the player.
std::optional<LoginOutcome> PostgresStore::SignIn(const std::string& deviceHash, bool create,
                                                  const std::string& newPublicId,
                                                  const SessionRecord& session, int64_t now,
                                                  int keepPerPlayer) {
  return Run([&](pqxx::connection& connection) -> std::optional<LoginOutcome> {
    pqxx::nontransaction work(connection);
    // A second try sees the row of a login of the same device that won the race.
    for (int attempt = 0; attempt < 2; ++attempt) {
      // The limit passed is one less than keepPerPlayer because the pruning does not see the
      // session added by the same statement. With keepPerPlayer 5, the four unexpired sessions
      // that expire last stay and the new one makes five.
      const auto rows =
          work.exec_prepared("sign_in", newPublicId, deviceHash, create, session.sessionId, session.saltHex,
                             session.hashHex, session.expiresAt, now, keepPerPlayer - 1);
      if (!rows.empty()) {
        return LoginOutcome{{rows[0][0].as<int64_t>(), rows[0][1].as<std::string>()}, rows[0][2].as<bool>()};
      }
      // Without create, an empty answer simply means an unknown device, and asking again would not
      // change it. With create, it means another login inserted the device after this statement's
      // snapshot; outside a transaction the next statement gets a new snapshot and finds that row.
      if (!create) break;
    }
    return std::nullopt;
  });
}

// Gives back the row even when the session has expired: the query does not compare expires_at, so
// the caller has to check expiresAt, and the secret against salt and hash, itself.
std::optional<SessionRecord> PostgresStore::FindSession(const std::string& sessionId) {
  return Run([&](pqxx::connection& connection) -> std::optional<SessionRecord> {
    pqxx::nontransaction work(connection);
    const auto rows = work.exec_prepared("find_session", sessionId);
    if (rows.empty()) return std::nullopt;
    const auto& row = rows[0];
    return SessionRecord{sessionId,
                         {row[0].as<int64_t>(), row[1].as<std::string>()},
                         row[2].as<std::string>(),
                         row[3].as<std::string>(),
                         row[4].as<int64_t>()};
  });
}

std::optional<int64_t> PostgresStore::FindPlayer(const std::string& publicId) {
  return Run([&](pqxx::connection& connection) -> std::optional<int64_t> {
    pqxx::nontransaction work(connection);
    const auto rows = work.exec_prepared("player_by_public_id", publicId);
    if (rows.empty()) return std::nullopt;
    return rows[0][0].as<int64_t>();
  });
}

// Friendship is stored in one direction, as AddFriend inserts a single row. Player 3 having 8 as a
// friend does not make this true for 8 and 3.
bool PostgresStore::IsFriend(int64_t playerId, int64_t friendId) {
  return Run([&](pqxx::connection& connection) {
    pqxx::nontransaction work(connection);
    return !work.exec_prepared("is_friend", playerId, friendId).empty();
  });
}

Profile PostgresStore::GetProfile(int64_t playerId) {
  return Run([&](pqxx::connection& connection) {
    pqxx::nontransaction work(connection);
    const auto rows = work.exec_prepared("player_profile", playerId);
    // The left join returns at least one row for an existing player, so no rows means no player
    // rather than no statistics.
    if (rows.empty()) throw StoreError("no player with the given id");
    Profile profile{rows[0][0].as<std::string>(), rows[0][1].as<std::string>(), {}};
    for (const auto& row : rows) AddStatistic(row, 2, profile.statistics);
    return profile;
  });
}

// Returns false when the name key belongs to someone else. The lookup answers the common case
// without a failed statement; the unique name_key column settles the race between two players who
// both found the key free.
bool PostgresStore::SetDisplayName(int64_t playerId, const std::string& name, const std::string& nameKey) {
  return Run([&](pqxx::connection& connection) {
    pqxx::work work(connection);
    const auto holder = work.exec_prepared("player_by_name_key", nameKey);
    // A key the player already holds is no conflict, so a new spelling that maps to the same key
    // goes through.
    if (!holder.empty() && holder[0][0].as<int64_t>() != playerId) return false;
    try {
      work.exec_prepared("set_display_name", playerId, name, nameKey);
      work.commit();
    } catch (const pqxx::unique_violation&) {
      return false;  // another player took the name in the meantime
    }
    return true;
  });
}

// The write only points at values, and the committing thread reads them through it; both live in
// this call's frame until the batcher is done. The answer covers all the player's statistics, not
// just those given.
std::vector<Statistic> PostgresStore::SetStatistics(int64_t playerId, const std::vector<Statistic>& values) {
  StatisticsWrite write{playerId, &values, {}};
  batcher_.Write(write);
  return std::move(write.statistics);
}

std::vector<Statistic> PostgresStore::GetStatistics(int64_t playerId) {
  return Run([&](pqxx::connection& connection) {
    pqxx::nontransaction work(connection);
    return ReadStatistics(work, playerId);
  });
}

// Returns up to count rows of the board from the zero-based place start; a start past the end
// gives an empty list.
std::vector<LeaderboardRow> PostgresStore::GetLeaderboard(const std::string& statistic, int64_t start,
                                                          int count) {
  return Run([&](pqxx::connection& connection) {
    pqxx::nontransaction work(connection);
    std::vector<LeaderboardRow> rows;
    // The parameters differ: the fixed page takes the offset second, the general statement takes
    // the limit and then the offset.
    const auto result = count == 20 ? work.exec_prepared("leaderboard_page", statistic, start)
                                    : work.exec_prepared("leaderboard", statistic, count, start);
    for (const auto& row : result) {
      // The list's size before the insertion is the row's place within the page, so with start 40
      // the rows get places 40, 41, 42. Players with equal values still get different places.
      rows.push_back({start + std::ssize(rows), row[0].as<std::string>(), row[1].as<std::string>(),
                      row[2].as<int32_t>()});
    }
    return rows;
  });
}

// Returns the player with up to around neighbours on either side, best first, in places counted
// from zero like those of GetLeaderboard. With one player ahead and around 2, the rows are places
// 0 to 3: one above, the player at 1, two below. A player without this statistic gets an empty
// list, since the comparisons against a missing value match nothing.
std::vector<LeaderboardRow> PostgresStore::GetLeaderboardAround(const std::string& statistic,
                                                                int64_t playerId, int around) {
  return Run([&](pqxx::connection& connection) {
    pqxx::nontransaction work(connection);
    std::vector<LeaderboardRow> rows;
    for (const auto& row : work.exec_prepared("leaderboard_around", statistic, playerId, around)) {
      rows.push_back(
          {row[0].as<int64_t>(), row[1].as<std::string>(), row[2].as<std::string>(), row[3].as<int32_t>()});
    }
    return rows;
  });
}

// Looks the friend up by name key and adds it, with the checks and the insert in one transaction.
// The early returns skip the commit, which rolls back and releases the player's row; nothing has
// been written by then.
AddFriendOutcome PostgresStore::AddFriend(int64_t playerId, const std::string& nameKey, int maxFriends) {
  return Run([&](pqxx::connection& connection) -> AddFriendOutcome {
    pqxx::work work(connection);
    // Holding the player's row keeps two adds of the same player from passing the limit together.
    work.exec_prepared("lock_player", playerId);
    const auto found = work.exec_prepared("player_by_name_key", nameKey);
    if (found.empty()) return {AddFriendStatus::NotFound, {}};
    const auto friendId = found[0][0].as<int64_t>();
    if (friendId == playerId) return {AddFriendStatus::Self, {}};
    const auto counts = work.exec_prepared("friend_counts", playerId, friendId);
    // Comes before the limit, so a player with a full list who adds an existing friend again hears
    // AlreadyFriends and not LimitReached.
    if (counts[0][1].as<int64_t>() > 0) return {AddFriendStatus::AlreadyFriends, {}};
    // The count excludes the friend about to be added: with a limit of 50, the player with 49
    // passes and the one with 50 is refused.
    if (counts[0][0].as<int64_t>() >= maxFriends) return {AddFriendStatus::LimitReached, {}};
    work.exec_prepared("add_friend", playerId, friendId);
    AddFriendOutcome outcome{
        AddFriendStatus::Added,
        {found[0][1].as<std::string>(), found[0][2].as<std::string>(), ReadStatistics(work, friendId)}};
    work.commit();
    return outcome;
  });
}

// Removes only this player's side. False means there was no such friend, which is not an error, so
// a repeated removal is harmless.
bool PostgresStore::RemoveFriend(int64_t playerId, int64_t friendId) {
  return Run([&](pqxx::connection& connection) {
    pqxx::work work(connection);
    const auto result = work.exec_prepared("remove_friend", playerId, friendId);
    work.commit();
    return result.affected_rows() > 0;
  });
}

std::vector<Profile> PostgresStore::ListFriends(int64_t playerId) {
  return Run([&](pqxx::connection& connection) {
    pqxx::nontransaction work(connection);
    std::vector<Profile> friends;
    int64_t last = -1;
    for (const auto& row : work.exec_prepared("friends_of", playerId)) {
      // The rows come sorted by seq, so a friend's rows stand together and a change of seq starts
      // the next profile. Generated seq values begin at 1, so -1 differs from the first row's and
      // friends.back() below always has an element. Two friends with two and no statistics give
      // three rows and two profiles.
      if (const auto seq = row[0].as<int64_t>(); seq != last) {
        last = seq;
        friends.push_back({row[1].as<std::string>(), row[2].as<std::string>(), {}});
      }
      AddStatistic(row, 3, friends.back().statistics);
    }
    return friends;
  });
}

// Stores all the values or, when the player would end up with more than maxKeys keys, none of
// them, and returns false.
bool PostgresStore::SetUserData(int64_t playerId, const TextMap& values, int maxKeys) {
  bool within = false;
  Write(playerId, [&](pqxx::transaction_base& work) {
    // Without the lock, two writes of the same player could each count without seeing the other's
    // new keys and together pass the limit.
    work.exec_prepared("lock_player", playerId);
    for (const auto& [key, value] : values) work.exec_prepared("set_user_data", playerId, key, value);
    // Counting after the writes lets existing keys be overwritten at the limit. With 10 keys and a
    // maximum of 10, changing two leaves 10 and is kept; adding one makes 11 and the whole write
    // is undone.
    within = work.exec_prepared("count_user_data", playerId)[0][0].as<int64_t>() <= maxKeys;
    return within;
  });
  return within;
}

TextMap PostgresStore::GetUserData(int64_t playerId, const std::vector<std::string>& keys) {
  return Run([&](pqxx::connection& connection) {
    pqxx::nontransaction work(connection);
    TextMap values;
    // No keys means every key of the player, unlike GetTitleData, where an empty list finds
    // nothing. Requested keys that are not stored are simply absent from the answer.
    const auto rows = keys.empty() ? work.exec_prepared("user_data_all", playerId)
                                   : work.exec_prepared("user_data_keys", playerId, TextArray(keys));
    for (const auto& row : rows) values.emplace(row[0].as<std::string>(), row[1].as<std::string>());
    return values;
  });
}

TextMap PostgresStore::GetTitleData(const std::vector<std::string>& keys) {
  return Run([&](pqxx::connection& connection) {
    pqxx::nontransaction work(connection);
    TextMap values;
    for (const auto& row : work.exec_prepared("title_data_keys", TextArray(keys))) {
      values.emplace(row[0].as<std::string>(), row[1].as<std::string>());
    }
    return values;
  });
}

// Applies the changes in one transaction, so readers see either none or all of them. A key without
// a value is deleted, and deleting one that is not there is no error.
void PostgresStore::SetTitleData(const TextChanges& changes) {
  Run([&](pqxx::connection& connection) {
    pqxx::work work(connection);
    for (const auto& [key, value] : changes) {
      if (value) {
        work.exec_prepared("set_title_data", key, *value);
      } else {
        work.exec_prepared("delete_title_data", key);
      }
    }
    work.commit();
  });
}

// A database that cannot be reached shows as a StoreError from Run, not as false, so callers have
// to expect the exception.
bool PostgresStore::Ping() {
  return Run([&](pqxx::connection& connection) {
    pqxx::nontransaction work(connection);
    return !work.exec("SELECT 1").empty();
  });
}

// Loads many players through COPY into two temporary tables and moves them to the real ones with
// two set-based inserts, instead of a round trip per row. It is one transaction: a single
// duplicate public_id or device_hash leaves nothing behind, and the temporary tables vanish with
// the commit.
void PostgresStore::InsertPlayers(const std::vector<SeedPlayer>& players) {
  Run([&](pqxx::connection& connection) {
    pqxx::work work(connection);
    work.exec(
        "CREATE TEMPORARY TABLE seed_players(ord BIGINT, public_id TEXT, device_hash TEXT, display_name "
        "TEXT, "
        "name_key TEXT) ON COMMIT DROP");
    work.exec(
        "CREATE TEMPORARY TABLE seed_statistics(public_id TEXT, name TEXT, value INTEGER) ON COMMIT DROP");
    {
      // An open stream occupies the transaction, so each has a block of its own and is gone before
      // the next statement. Calling complete matters too, as it reports a failed copy.
      pqxx::stream_to stream(
          work, "seed_players",
          std::vector<std::string>{"ord", "public_id", "device_hash", "display_name", "name_key"});
      int64_t ord = 0;
      for (const auto& player : players) {
        stream << std::make_tuple(ord++, player.publicId, player.deviceHash, player.displayName,
                                  player.nameKey);
      }
      stream.complete();
    }
    {
      pqxx::stream_to stream(work, "seed_statistics", std::vector<std::string>{"public_id", "name", "value"});
      for (const auto& player : players) {
        for (const auto& statistic : player.statistics) {
          stream << std::make_tuple(player.publicId, statistic.name, statistic.value);
        }
      }
      stream.complete();
    }
    // Ids are handed out in the order of ord, so among equal values an earlier player of the input
    // stands higher on a board.
    work.exec(
        "INSERT INTO players(public_id, device_hash, display_name, name_key) "
        "SELECT public_id, device_hash, display_name, NULLIF(name_key, '') FROM seed_players ORDER BY ord");
    // The ids exist only after the insert above, so the statistics find their player by public_id.
    // The same name twice for one player breaks the primary key and fails the whole load.
    work.exec(
        "INSERT INTO statistics(player_id, name, value) SELECT p.id, s.name, s.value FROM seed_statistics s "
        "JOIN players p ON p.public_id = s.public_id");
    work.commit();
  });
}

}  // namespace kt::server
