#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "server/Config.h"
#include "server/DisplayName.h"
#include "server/Records.h"

namespace kt::server {

struct LoginRequest {
  std::string deviceId;
  std::string titleId;
  bool createAccount = false;
};

struct Paging {
  int64_t start = 0;
  int max = 20;
};

// Turns request bodies, path segments and query values into checked values, or throws ApiError.
// The handlers and the fuzz target go through these and nothing else, so whatever reaches the
// service or the store has passed the same rules.
class RequestParser {
 public:
  static constexpr int kLeaderboardMaxEntries = 100;
  static constexpr int kMaxNeighbours = 10;
  static constexpr int kDefaultNeighbours = 2;
  static constexpr size_t kMaxKeyLength = 64;

  RequestParser(const Limits& limits, std::vector<std::string> statistics)
      : limits_(limits), statistics_(std::move(statistics)) {}

  LoginRequest Login(std::string_view body) const;
  // The "displayName" of a body: a new name for the caller, or the name of a friend to add.
  DisplayName Name(std::string_view body) const;
  std::vector<Statistic> StatisticsUpdate(std::string_view body) const;
  TextMap UserData(std::string_view body) const;
  TextChanges TitleData(std::string_view body) const;

  // A comma-separated list of keys; empty means none given.
  std::vector<std::string> Keys(std::string_view query) const;
  std::string PlayerId(std::string_view segment) const;
  std::string StatisticName(std::string_view segment) const;
  // Empty texts take the defaults (start 0, 20 entries).
  Paging LeaderboardPaging(std::string_view start, std::string_view max) const;
  // How many players either side of one to show; empty takes kDefaultNeighbours.
  int Neighbours(std::string_view around) const;
  // The ticket from an "Authorization: Bearer ..." header value; throws MissingTicket when absent.
  static std::string_view BearerToken(std::string_view header);

 private:
  bool IsStatistic(std::string_view name) const;

  Limits limits_;
  std::vector<std::string> statistics_;
};

}  // namespace kt::server
