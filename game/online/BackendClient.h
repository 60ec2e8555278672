#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/online/BackendTypes.h"
#include "game/online/HttpWorker.h"

namespace kt {

// The calls of the game's backend (kindtown-server's API, version 1) over one HttpWorker. Every
// call answers through exactly one of its callbacks, on the main thread, unless the client is
// destroyed first; either callback may be empty. An answer that is not what the API promises is
// a failure, never a crash. The session ticket lives only here, in memory. A call the server
// refuses because the ticket has expired or is no longer known signs the device in again once and
// is sent again; calls made meanwhile wait for the new ticket.
class BackendClient {
 public:
  template <typename T>
  using Success = std::function<void(const T&)>;
  using Done = std::function<void()>;
  using Failure = std::function<void(const BackendError&)>;

  BackendClient(const std::string& serverUrl, std::string titleId, TaskPoster poster,
                HttpTimeouts timeouts = {});

  // False when the server address could not be used: no call is ever sent.
  bool Usable() const { return worker_.Valid(); }
  bool IsLoggedIn() const { return !ticket_.empty(); }
  const std::string& PlayerId() const { return playerId_; }

  void Login(const std::string& deviceId, Success<LoginResult> onSuccess, Failure onFailure);
  // The signed-in player's profile, or a friend's.
  void GetProfile(const std::string& playerId, Success<PlayerProfile> onSuccess, Failure onFailure);
  // Answers with the name as the server stored it.
  void UpdateDisplayName(const std::string& name, Success<std::string> onSuccess, Failure onFailure);
  void UpdateStatistics(const StatisticList& statistics, Success<StatisticList> onSuccess, Failure onFailure);
  void GetStatistics(Success<StatisticList> onSuccess, Failure onFailure);
  void UpdateUserData(const TextMap& data, Done onSuccess, Failure onFailure);
  void GetTitleData(const std::vector<std::string>& keys, Success<TextMap> onSuccess, Failure onFailure);
  void GetLeaderboard(const std::string& statistic, int start, int max, Success<LeaderboardPage> onSuccess,
                      Failure onFailure);
  void GetFriends(Success<std::vector<FriendEntry>> onSuccess, Failure onFailure);
  void AddFriend(const std::string& displayName, Success<FriendEntry> onSuccess, Failure onFailure);
  void RemoveFriend(const std::string& friendId, Done onSuccess, Failure onFailure);

 private:
  using Parsed = std::function<bool(const std::string& body)>;
  struct SessionRequest {
    HttpRequest request;
    Parsed parse;
    Failure onFailure;
    bool renewed = false;  // already sent once with a fresh ticket: a refusal now is final
  };

  // Sends the request; a 200 whose body parse accepts is a success, anything else a failure.
  void Call(HttpRequest request, Parsed parse, Failure onFailure);
  // A call that needs the session: refused at once when there is none, held while a new
  // ticket is being fetched, and sent with the ticket of the moment.
  void SessionCall(HttpRequest request, Parsed parse, Failure onFailure);
  void Send(SessionRequest call);
  // Signs in again for a call whose ticket was refused, then sends every held call once more.
  void Renew(SessionRequest call);
  void Renewed(const BackendError* failure);
  std::string PlayerPath() const;

  std::string titleId_;
  std::string deviceId_;
  std::string ticket_;
  std::string playerId_;
  bool renewing_ = false;
  std::vector<SessionRequest> held_;
  HttpWorker worker_;
};

}  // namespace kt
