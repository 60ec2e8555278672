#pragma once
#include <string>

#include "game/online/HttpWorker.h"

namespace kt {

// Where the game's backend is. There is no built-in server: without an address the game stays
// offline.
struct BackendSettings {
  std::string serverUrl;  // "http://host:port" or "https://host[/prefix]"
  std::string titleId = "KindTown";
  HttpTimeouts timeouts;
};

}  // namespace kt
