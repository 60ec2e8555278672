/*
 * Reads the options in the constructor and lays them over a Config in Apply. Each value option is
 * kept as an optional, so one that was not given leaves the setting from the file or environment
 * untouched.
 */
#include "server/CommandLine.h"

namespace kt::server {

CommandLine::CommandLine(const std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      help_ = true;
      // Reading goes on after the help option, so a wrong option later in the line still throws.
      continue;
    }
    std::optional<std::string>* target = arg == "--listen"     ? &listen_
                                         : arg == "--data-dir" ? &dataDir_
                                         : arg == "--db"       ? &db_
                                         : arg == "--config"   ? &configFile_
                                                               : nullptr;
    if (target == nullptr) throw ConfigError("unknown option " + arg + " (see --help)");
    // The value is the next argument, whatever it looks like. A lone "--db" has i = 0 and size 1,
    // so it throws here. A repeated option keeps its last value.
    if (i + 1 >= args.size()) throw ConfigError("option " + arg + " needs a value");
    *target = args[++i];
  }
}

void CommandLine::Apply(Config& config) const {
  if (configFile_) config.ApplyFile(*configFile_);
  config.ApplyEnvironment();
  if (listen_) config.SetListen(*listen_);
  if (dataDir_) config.dataDir = *dataDir_;
  if (db_) config.db = *db_;
  // Checked last, so that only the final mix of all the sources has to be valid.
  config.Validate();
}

std::string CommandLine::Usage() {
  return R"(kindtown-server: the Kind Town game backend (REST API under /v1/, see server/API.md)

usage: kindtown-server [--listen HOST:PORT] [--data-dir DIR] [--db postgresql://...] [--config FILE]

  --listen HOST:PORT   address to serve on (default 127.0.0.1:8470; port 0 picks a free one)
  --data-dir DIR       folder of the embedded SQLite store (default ./server-data)
  --db URL             use PostgreSQL at this address instead of SQLite (or set KT_DB)
  --config FILE        JSON settings file (see server/API.md, "Settings")
  --help               show this text

The operator key for title-data writes comes from the settings (operatorKey) or the
environment (KT_OPERATOR_KEY); without one, operator calls are refused.
Logs are JSON lines on standard error. SIGTERM or SIGINT stops the server after the requests
in progress have finished.
)";
}

}  // namespace kt::server
