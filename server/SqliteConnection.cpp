/*
 * Wraps the SQLite C interface so that statements, transactions and the handle are released by
 * scope and errors become StoreError. Prepare lends out a kept statement as a Query, whose end
 * makes it ready for the next use; two live Query objects for one literal would therefore disturb
 * each other. A Query should end before its Transaction commits.
 */
#include "server/SqliteConnection.h"

#include <sqlite3.h>

#include "server/Store.h"

namespace kt::server {
namespace {

[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
  throw StoreError("sqlite " + std::string(what) + ": " +
                   (db != nullptr ? sqlite3_errmsg(db) : "no database"));
}

}  // namespace

SqliteConnection::Query::~Query() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

SqliteConnection::Query& SqliteConnection::Query::Bind(int index, int64_t value) {
  if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) Fail(db_, "bind");
  return *this;
}

SqliteConnection::Query& SqliteConnection::Query::Bind(int index, std::string_view value) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may go away before the
  // statement runs.
  if (sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) !=
      SQLITE_OK) {
    Fail(db_, "bind");
  }
  return *this;
}

SqliteConnection::Query& SqliteConnection::Query::BindNull(int index) {
  if (sqlite3_bind_null(statement_, index) != SQLITE_OK) Fail(db_, "bind");
  return *this;
}

bool SqliteConnection::Query::Step() {
  const int result = sqlite3_step(statement_);
  if (result == SQLITE_ROW) return true;
  if (result == SQLITE_DONE) return false;
  Fail(db_, "step");
}

void SqliteConnection::Query::Run() {
  while (Step()) {
  }
}

int64_t SqliteConnection::Query::Int(int column) const {
  return sqlite3_column_int64(statement_, column);
}

std::string SqliteConnection::Query::Text(int column) const {
  // The text is fetched before its length, because a conversion to text can change the byte count.
  // NULL reads as an empty string. Columns count from 0, unlike bind positions.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  return text != nullptr ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column)))
                         : std::string();
}

SqliteConnection::Transaction::Transaction(SqliteConnection& connection, bool write)
    : connection_(connection), write_(write) {
  // IMMEDIATE takes the write lock at once, so a method that reads and then writes cannot find
  // that another process wrote in between. A plain BEGIN takes its snapshot at the first read.
  connection_.Prepare(write ? "BEGIN IMMEDIATE" : "BEGIN").Run();
}

SqliteConnection::Transaction::~Transaction() {
  // Errors are ignored here, since a destructor must not throw.
  if (open_) sqlite3_exec(connection_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteConnection::Transaction::Commit(bool syncLog) {
  connection_.Prepare("COMMIT").Run();
  // Set only after COMMIT succeeded, so a failed one is still rolled back, and before the sync,
  // because a failed sync can no longer be undone by a rollback.
  open_ = false;
  if (write_ && syncLog) connection_.SyncLog();
}

SqliteConnection::SqliteConnection(const std::string& path, bool fullSync) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    // The message belongs to the handle, so it is copied before the close. SQLite usually gives a
    // handle even when opening fails.
    const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw StoreError("sqlite open: " + message);
  }
  sqlite3_extended_result_codes(db_, 1);
  // Writers in this process queue on the store's own lock; the timeout covers other processes
  // and the write-ahead log checkpoints.
  sqlite3_busy_timeout(db_, 10000);
  try {
    bool wal = false;
    {
      auto mode = Prepare("PRAGMA journal_mode=WAL");
      wal = mode.Step() && mode.Text(0) == "wal";
    }
    // In the log's mode commits only append to it, and SyncLog() makes them durable; a rollback
    // journal has to be synced by every commit.
    syncLog_ = fullSync && wal;
    Execute(fullSync && !wal ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
    // SQLite leaves foreign keys off for a new connection; without this the schema's cascades
    // would not run.
    Execute("PRAGMA foreign_keys=ON");
  } catch (...) {
    sqlite3_close(db_);
    throw;
  }
}

SqliteConnection::~SqliteConnection() {
  for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

// The map compares addresses, not text, so sql must be a literal or other storage that outlives
// the connection. Only the first statement in the text is compiled; Execute runs several.
SqliteConnection::Query SqliteConnection::Prepare(const char* sql) {
  auto found = statements_.find(sql);
  if (found == statements_.end()) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
      Fail(db_, "prepare");
    }
    found = statements_.emplace(sql, statement).first;
  }
  return Query(db_, found->second);
}

void SqliteConnection::SyncLog() {
  if (!syncLog_) return;
  // The connection's own handle of the log file; syncing it flushes the commits of every
  // connection, since they all append to the same file.
  sqlite3_file* log = nullptr;
  if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) != SQLITE_OK || log == nullptr ||
      log->pMethods == nullptr) {
    throw StoreError("sqlite: the write-ahead log is not open");
  }
  if (log->pMethods->xSync(log, SQLITE_SYNC_NORMAL) != SQLITE_OK) {
    throw StoreError("sqlite: syncing the write-ahead log failed");
  }
}

void SqliteConnection::Execute(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error != nullptr ? error : "unknown error";
    sqlite3_free(error);
    throw StoreError("sqlite exec: " + message);
  }
}

}  // namespace kt::server
