#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Plain values passed between the HTTP layer, the service and the stores.
namespace kt::server {

struct Statistic {
  std::string name;
  int32_t value = 0;
  bool operator==(const Statistic&) const = default;
};

using TextMap = std::map<std::string, std::string>;
// A missing value deletes the key.
using TextChanges = std::map<std::string, std::optional<std::string>>;

struct PlayerRef {
  int64_t id = 0;  // the store's own key, never shown outside
  std::string publicId;
};

struct LoginOutcome {
  PlayerRef player;
  bool created = false;
};

struct SessionRecord {
  std::string sessionId;
  PlayerRef player;
  std::string saltHex;
  std::string hashHex;
  int64_t expiresAt = 0;  // unix seconds
};

struct Profile {
  std::string publicId;
  std::string displayName;
  std::vector<Statistic> statistics;
};

struct LeaderboardRow {
  int64_t position = 0;
  std::string publicId;
  std::string displayName;
  int32_t value = 0;
};

enum class AddFriendStatus { Added, NotFound, Self, AlreadyFriends, LimitReached };

struct AddFriendOutcome {
  AddFriendStatus status = AddFriendStatus::NotFound;
  Profile friendProfile;
};

// A player written in bulk straight into a store (benchmarks, large fixtures).
struct SeedPlayer {
  std::string publicId;
  std::string deviceHash;
  std::string displayName;
  std::string nameKey;
  std::vector<Statistic> statistics;
};

}  // namespace kt::server
