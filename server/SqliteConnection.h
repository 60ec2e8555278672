#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace kt::server {

// One SQLite connection with its prepared statements kept for reuse. Failures throw StoreError.
class SqliteConnection {
 public:
  // A statement in use; binds by position from 1, resets itself when it goes out of scope so a
  // half-read result never holds a snapshot open.
  class Query {
   public:
    Query(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    ~Query();

    Query& Bind(int index, int64_t value);
    Query& Bind(int index, std::string_view value);
    Query& BindNull(int index);
    // True while there is a row to read.
    bool Step();
    // Runs to completion, for statements without rows.
    void Run();
    int64_t Int(int column) const;
    std::string Text(int column) const;

   private:
    sqlite3* db_;
    sqlite3_stmt* statement_;
  };

  // Begins on construction, rolls back unless Commit() ran.
  class Transaction {
   public:
    Transaction(SqliteConnection& connection, bool write);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();
    // A write is made durable before this returns, unless syncLog is false: then the caller
    // calls SyncLog() before it tells anyone the write is done.
    void Commit(bool syncLog = true);

   private:
    SqliteConnection& connection_;
    bool write_;
    bool open_ = true;
  };

  SqliteConnection(const std::string& path, bool fullSync);
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;
  ~SqliteConnection();

  // Kept for reuse, so statements run often (transaction control too) are parsed once.
  Query Prepare(const char* sql);
  // Parses every time; for schema changes and settings.
  void Execute(const char* sql);
  // Syncs the write-ahead log, so that every commit written to it so far survives a power loss.
  // Commits do not sync it themselves, so that a writer can commit while earlier commits' syncs
  // are still under way. Nothing when the store was opened without fullSync.
  void SyncLog();

 private:
  sqlite3* db_ = nullptr;
  bool syncLog_ = false;
  std::map<const char*, sqlite3_stmt*> statements_;  // keyed by the literal's address
};

}  // namespace kt::server
