#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/online/BackendTypes.h"

namespace kt {

// Reads the bodies of the server's answers into what the game uses. Any text at all may come in;
// an answer that is not what the API promises gives nullopt, never a crash or a half-read value.
class BackendAnswers {
 public:
  struct Login {
    LoginResult result;
    std::string ticket;
  };

  static std::optional<Login> LoginOf(const std::string& body);
  static std::optional<PlayerProfile> ProfileOf(const std::string& body);
  static std::optional<std::string> DisplayNameOf(const std::string& body);
  static std::optional<StatisticList> StatisticsOf(const std::string& body);
  static std::optional<TextMap> DataOf(const std::string& body);
  static std::optional<std::vector<LeaderboardEntry>> EntriesOf(const std::string& body);
  static std::optional<std::vector<FriendEntry>> FriendsOf(const std::string& body);
  // Any JSON object ({} for calls that answer nothing).
  static bool IsObject(const std::string& body);
  // A refusal's code and message, where the body has them.
  static BackendError ErrorOf(int status, const std::string& body);
};

}  // namespace kt
