/*
 * Builds the store the settings call for and hands its ownership to the caller;
 * config.storeConnections reaches whichever backend is chosen.
 */
#include "server/Store.h"

#include "server/Config.h"
#include "server/PostgresStore.h"
#include "server/SqliteStore.h"

namespace kt::server {

std::unique_ptr<Store> Store::Open(const Config& config) {
  if (!config.db.empty()) return std::make_unique<PostgresStore>(config.db, config.storeConnections);
  return std::make_unique<SqliteStore>(config.dataDir, config.sqliteFullSync, config.storeConnections);
}

}  // namespace kt::server
