/*
 * Checks what lies behind the API: the raw contents of the store, its survival of a restart, its
 * schema version, file permissions, outages and sharing between servers. Tests act through HTTP,
 * through the Store object, or through a database connection of their own that bypasses the
 * server. Where a test runs on both stores, GetParam picks the way in: files under dataDir for
 * SQLite, a libpqxx connection to config.db otherwise. Two further suites hold what makes sense on
 * one store only.
 */
#include <filesystem>
#include <fstream>
#include <pqxx/pqxx>
#include <sstream>
#include <thread>

#include "server/SqliteConnection.h"
#include "tests/server/api/ApiTest.h"

namespace kt::test {
namespace {

using nlohmann::json;

class StoreTest : public ApiTest {
 protected:
  // Every byte the store holds, as far as it can be read from outside the server.
  std::string StoredBytes() {
    const server::Config& config = Backend().Config();
    std::string all;
    if (GetParam() == StoreKind::Sqlite) {
      // Takes in whatever lies directly in the folder, so the files SQLite keeps beside the
      // database are searched too.
      for (const auto& entry : std::filesystem::directory_iterator(config.dataDir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        all += bytes.str();
      }
      return all;
    }
    pqxx::connection connection(config.db);
    pqxx::work work(connection);
    // The tables are listed by hand: one that is not named here is not searched, and a secret in
    // it would go unnoticed.
    for (const char* table : {"players", "sessions", "meta"}) {
      for (const auto& row : work.exec(std::string("SELECT * FROM ") + table)) {
        // The separator keeps the end of one field and the start of the next from forming a match
        // that is in neither.
        for (const auto& field : row) all += std::string(field.c_str()) + "|";
      }
    }
    return all;
  }
};
KT_BOTH_STORES(StoreTest);

TEST_P(StoreTest, DeviceIdsAndTicketsAreStoredOnlyAsHashes) {
  const std::string device = "plain-device-id-7d3e9b1f";
  const TestPlayer player = Client().Login(device);
  // The part after the first dot is the secret. Without a dot, npos + 1 wraps to 0 and the whole
  // ticket is searched for.
  const std::string secret = player.ticket.substr(player.ticket.find('.') + 1);
  Backend().Restart();  // SQLite: the write-ahead log is checkpointed into the file
  const std::string stored = StoredBytes();
  // Guards the two checks below, which would also pass on an empty scan.
  ASSERT_NE(stored.find(player.id), std::string::npos) << "the scan does see the store's contents";
  EXPECT_EQ(stored.find(device), std::string::npos);
  EXPECT_EQ(stored.find(secret), std::string::npos);
}

TEST_P(StoreTest, EverythingSurvivesARestartAndTheSchemaIsNotRemade) {
  // Without an operator key the title data write below would be refused.
  TestBackend& backend = Backend([](server::Config& c) { c.operatorKey = "restart-test-operator-key"; });
  ApiClient client = backend.Client();
  const TestPlayer sara = client.Login("restart-device-sara-01");
  const TestPlayer omar = client.NewPlayer("Omar");
  // The replies to these writes are not checked; one that failed shows up after the restart as a
  // missing value.
  client.Call("PUT", PlayerPath(sara, "display-name"), sara.ticket, {{"displayName", "سارة"}});
  client.Call("PUT", PlayerPath(sara, "statistics"), sara.ticket,
              {{"statistics", {{{"name", "Coins"}, {"value", 12}}}}});
  // Friends are added by display name, so Omar needs his name before this call.
  client.Call("POST", PlayerPath(sara, "friends"), sara.ticket, {{"displayName", "Omar"}});
  client.Call("PUT", PlayerPath(sara, "user-data"), sara.ticket, {{"data", {{"Food", "2"}}}});
  client.Send("PUT", "/v1/title-data", R"({"data":{"CurrentTheme":"Christmas"}})",
              {{"X-Operator-Key", "restart-test-operator-key"}});

  backend.Restart();
  ApiClient after = backend.Client();
  // The old ticket still works, and the same device finds the same account.
  const Reply profile = after.Call("GET", PlayerPath(sara, "profile"), sara.ticket);
  ASSERT_EQ(profile.status, 200) << profile.text;
  EXPECT_EQ(profile.body["displayName"], "سارة");
  EXPECT_EQ(profile.body["statistics"], json::parse(R"([{"name":"Coins","value":12}])"));
  const TestPlayer again = after.Login("restart-device-sara-01");
  EXPECT_EQ(again.id, sara.id);
  // Still uses the ticket from before the restart, so the second login must not have ended the
  // first session.
  EXPECT_EQ(after.Call("GET", PlayerPath(sara, "friends"), sara.ticket).body["friends"][0]["playerId"],
            omar.id);
  EXPECT_EQ(after.Call("GET", PlayerPath(sara, "user-data"), sara.ticket).body["data"]["Food"], "2");
  EXPECT_EQ(after.Call("GET", "/v1/title-data?keys=CurrentTheme", sara.ticket).body["data"]["CurrentTheme"],
            "Christmas");
}

TEST_P(StoreTest, KeysAreReadBackWhateverCharactersTheyHold) {
  // The HTTP layer lets only plain keys through; the store must not depend on it.
  server::Store& store = Backend().Store();
  const TestPlayer player = Client().NewPlayer();
  const auto id = store.FindPlayer(player.id);
  ASSERT_TRUE(id);
  // Quotes, backslashes, commas, braces and the bare word NULL have a meaning in PostgreSQL array
  // literals. Each key has to come back as one key with its own value.
  const server::TextMap odd = {{"quote\"d", "1"}, {"back\\slash", "2"}, {"a,b", "3"},
                               {"{x}", "4"},      {"with space", "5"},  {"NULL", "6"}};
  ASSERT_TRUE(store.SetUserData(*id, odd, 100));
  std::vector<std::string> keys;
  for (const auto& [key, value] : odd) keys.push_back(key);
  EXPECT_EQ(store.GetUserData(*id, keys), odd);
  // Only the key "a,b" exists. Asking for a and b separately must not reach it, as could happen if
  // keys were joined with commas.
  EXPECT_EQ(store.GetUserData(*id, {"a", "b"}), server::TextMap{});

  server::TextChanges changes;
  for (const auto& [key, value] : odd) changes[key] = value;
  store.SetTitleData(changes);
  EXPECT_EQ(store.GetTitleData(keys), odd);
}

TEST_P(StoreTest, ADatabaseFromANewerServerIsRefused) {
  // The backend comes first, so that there is a schema_version table to change.
  TestBackend& backend = Backend();
  const server::Config config = backend.Config();
  if (GetParam() == StoreKind::Sqlite) {
    server::SqliteConnection connection((std::filesystem::path(config.dataDir) / "kindtown.db").string(),
                                        true);
    connection.Execute("UPDATE schema_version SET version = 999");
  } else {
    pqxx::connection connection(config.db);
    pqxx::work work(connection);
    work.exec("UPDATE schema_version SET version = 999");
    // Without the commit, libpqxx rolls the update back when the transaction object goes away, and
    // Open would see the old version.
    work.commit();
  }
  try {
    server::Store::Open(config);
    // Reached only if Open returned. An exception of another type is not caught here and fails the
    // test through GoogleTest.
    FAIL() << "opened a store of schema version 999";
  } catch (const server::StoreError& error) {
    // A StoreError for some other reason, such as a failed connection, must not count as the
    // refusal.
    EXPECT_NE(std::string(error.what()).find("newer"), std::string::npos) << error.what();
  }
}

// Only SQLite lets a test write bytes that are not UTF-8 into a text column.
class HandEditedStoreTest : public ApiTest {};
INSTANTIATE_TEST_SUITE_P(Stores, HandEditedStoreTest, testing::Values(StoreKind::Sqlite), StoreParamName);

TEST_P(HandEditedStoreTest, OnlyTheServersUserMayReadTheFiles) {
  const TestPlayer me = Client().NewPlayer("Private Kid");
  // A write before the check gives SQLite cause to have its side files on disk.
  ASSERT_EQ(Client().Call("PUT", PlayerPath(me, "user-data"), me.ticket, {{"data", {{"Food", "1"}}}}).status,
            200);
  const std::filesystem::path folder = Backend().Config().dataDir;
  int checked = 0;
  for (const char* name : {"kindtown.db", "kindtown.db-wal", "kindtown.db-shm"}) {
    if (!std::filesystem::exists(folder / name)) continue;
    ++checked;
    const auto perms = std::filesystem::status(folder / name).permissions();
    // Only the bits of group and others are masked in: mode 0600 passes, 0640 fails.
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none)
        << name;
  }
  // A missing file is skipped above, so this keeps the loop from passing with fewer than two files
  // looked at.
  EXPECT_GE(checked, 2);
  // The folder is held to less than the files: group bits are not tested, so 0750 would pass.
  EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::others_all,
            std::filesystem::perms::none);
}

TEST_P(HandEditedStoreTest, TextThatIsNotUtf8IsServedWithReplacements) {
  ApiClient& client = Client();
  const TestPlayer player = client.NewPlayer("Edited By Hand");
  {
    // The enclosing block closes this connection before the server is asked for the profile.
    server::SqliteConnection connection(
        (std::filesystem::path(Backend().Config().dataDir) / "kindtown.db").string(), true);
    // There is no WHERE clause, so every player is renamed; this test has just the one.
    connection.Prepare("UPDATE players SET display_name = ?1").Bind(1, "bad\xff\xfename").Run();
  }
  const Reply profile = client.Call("GET", PlayerPath(player, "profile"), player.ticket);
  ASSERT_EQ(profile.status, 200) << profile.text;
  // Each of the two invalid bytes becomes one replacement character of three bytes, and the text
  // around them is kept.
  EXPECT_EQ(profile.body["displayName"], "bad\xEF\xBF\xBD\xEF\xBF\xBDname");
}

// What only a shared database server does: outages, and several servers on one database.
class PostgresOnlyTest : public ApiTest {};
INSTANTIATE_TEST_SUITE_P(Stores, PostgresOnlyTest, testing::Values(StoreKind::Postgres), StoreParamName);

TEST_P(PostgresOnlyTest, ServersStartingTogetherOnANewDatabaseMigrateItOnce) {
  // A database of its own, because the one behind Backend would already have been migrated.
  const std::string address = PostgresCluster::Shared(nullptr)->CreateDatabase();
  server::Config config;
  config.db = address;
  // Sized up front and not resized, so the references held by the threads stay valid. Each thread
  // writes its own element and needs no lock.
  std::vector<std::string> salts(4);
  std::vector<std::thread> starts;
  for (auto& salt : salts) {
    starts.emplace_back([&config, &salt] { salt = server::Store::Open(config)->DeviceSalt(); });
  }
  for (auto& start : starts) start.join();
  // Servers that had each set up the database for themselves would be expected to hold different
  // salts.
  for (const auto& salt : salts) EXPECT_EQ(salt, salts[0]);
  // Four empty salts would also be equal, so the length is checked too.
  EXPECT_EQ(salts[0].size(), 32u);
}

TEST_P(PostgresOnlyTest, TwoServersOnOneDatabaseServeTheSamePlayers) {
  TestBackend& first = Backend();
  TestBackend second(StoreKind::Postgres, [&](server::Config& c) { c.db = first.Config().db; });
  ApiClient a = first.Client();
  ApiClient b = second.Client();
  const TestPlayer player = a.Login("load-balanced-device-01");
  // The second server must find the account the first one made and accept, below, the ticket the
  // first one issued.
  EXPECT_EQ(b.Login("load-balanced-device-01").id, player.id);
  ASSERT_EQ(
      b.Call("PUT", PlayerPath(player, "display-name"), player.ticket, {{"displayName", "Balanced"}}).status,
      200);
  // The first server has to show a name written through the second, so it cannot go on serving an
  // older copy.
  EXPECT_EQ(a.Call("GET", PlayerPath(player, "profile"), player.ticket).body["displayName"], "Balanced");
  const TestPlayer rival = b.NewPlayer();
  EXPECT_EQ(
      a.Call("PUT", PlayerPath(rival, "display-name"), rival.ticket, {{"displayName", "BALANCED"}}).Error(),
      "display_name_taken");
}

TEST_P(PostgresOnlyTest, OutageIsReportedAndRecoveredFrom) {
  ApiClient& client = Client();
  const TestPlayer player = client.NewPlayer("Before Outage");
  ASSERT_EQ(client.Send("GET", "/v1/health").status, 200);
  PostgresCluster* cluster = PostgresCluster::Shared(nullptr);
  // Until the restart below only EXPECT checks are used: an ASSERT that failed would leave the
  // test early, with the shared cluster still stopped.
  cluster->Stop();
  const Reply health = client.Send("GET", "/v1/health");
  // Health reports the outage as 503, while an ordinary request that needs the database gets a
  // plain 500.
  EXPECT_EQ(health.status, 503);
  EXPECT_EQ(health.Error(), "unavailable");
  const Reply failed = client.Call("GET", PlayerPath(player, "profile"), player.ticket);
  EXPECT_EQ(failed.status, 500);
  EXPECT_EQ(failed.Error(), "internal_error");
  for (const char* internal : {"postgres", "connect", "socket", "PGSQL", "kt_test"}) {
    EXPECT_EQ(failed.text.find(internal), std::string::npos) << "the error body names " << internal;
  }

  cluster->Restart();
  // The pooled connections broke with the outage; the store replaces them by itself.
  EXPECT_EQ(client.Send("GET", "/v1/health").status, 200);
  const Reply profile = client.Call("GET", PlayerPath(player, "profile"), player.ticket);
  EXPECT_EQ(profile.status, 200);
  EXPECT_EQ(profile.body["displayName"], "Before Outage");
}

}  // namespace
}  // namespace kt::test
