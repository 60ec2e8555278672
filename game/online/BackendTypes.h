#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kt {

// What the backend's answers carry, as the game uses them.

struct BackendError {
  int status = 0;    // the HTTP status; 0 when no answer came or it could not be read
  std::string code;  // the server's error code ("display_name_taken"), "" when there is none
  std::string message;
};

struct StatisticValue {
  std::string name;
  std::int32_t value = 0;
  friend bool operator==(const StatisticValue& a, const StatisticValue& b) {
    return a.name == b.name && a.value == b.value;
  }
};
using StatisticList = std::vector<StatisticValue>;

struct LoginResult {
  std::string playerId;
  bool newlyCreated = false;
};

struct PlayerProfile {
  std::string playerId;
  std::string displayName;
  StatisticList statistics;
};

// A friend as the friends list gives it: id, display name and statistics.
using FriendEntry = PlayerProfile;

struct LeaderboardEntry {
  std::int32_t position = 0;  // counted from 0
  std::string playerId;
  std::string displayName;
  std::int32_t value = 0;
};

struct LeaderboardPage {
  std::vector<LeaderboardEntry> entries;
  // The caller's own place, wherever it lies; absent when the child is not on the board or it
  // could not be read.
  bool hasOwn = false;
  LeaderboardEntry own;
};

using TextMap = std::map<std::string, std::string>;

}  // namespace kt
