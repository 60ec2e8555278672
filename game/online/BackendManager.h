#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/pool/ObjectTemplate.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SingleInstance.h"
#include "game/core/StatisticsPublisher.h"
#include "game/online/BackendSettings.h"
#include "game/online/BackendTypes.h"

namespace kt {

class BackendClient;
class PlayerData;

// The game's link to the online backend: sign-in, the display name kept in step with the
// record, the eight statistics, user data, the seasonal theme from the title data, friends and
// the leaderboard. Without a server address, or offline, it never signs in and sends nothing;
// every failure is logged and play goes on. It is the record's statistics publisher while it
// lives. Callbacks run on the main thread; each may be empty.
class BackendManager : public SingleInstance<BackendManager>, public StatisticsPublisher {
 public:
  static constexpr const char* TDataKey_CurrentTheme = "CurrentTheme";
  static constexpr const char* ThemeKey_Default = "Default";
  static constexpr const char* ThemeKey_Ramadan = "Ramadan";
  static constexpr const char* ThemeKey_Eid = "Eid";
  static constexpr const char* ThemeKey_Christmas = "Christmas";
  static constexpr const char* ThemeKey_SavingDay = "SavingDay";
  static constexpr const char* StatKey_GainedCoins = "Coins";
  static constexpr const char* StatKey_DonatedCoins = "DonatedCoins";
  static constexpr const char* StatKey_SavedCoins = "SavedCoins";
  static constexpr const char* StatKey_SpentCoins = "SpentCoins";
  static constexpr const char* StatKey_Days = "DaysSpent";
  static constexpr const char* StatKey_Stars_Joy = "JoyStars";
  static constexpr const char* StatKey_Stars_Community = "CommunityStars";
  static constexpr const char* StatKey_Stars_Financial = "FinantialStars";
  // Changes closer together than this make one statistics upload.
  static constexpr float kStatsDelay = 0.02f;
  static constexpr int kLeaderboardSize = 20;
  static constexpr int kLeaderboardColumnRows = 10;
  static constexpr int kNoUpload = -2;

  using Failure = std::function<void(const BackendError&)>;

  BackendManager();
  explicit BackendManager(BackendSettings settings);
  ~BackendManager() override;

  std::string BackendPlayerId;
  std::string BackendName;
  std::string CurrentTheme;
  Event<> OnBackendAuthSucceeded;
  Event<const std::string&> OnThemeUpdated;
  int tweenId = kNoUpload;

  std::vector<FriendEntry> CachedFriendList;
  Event<const std::vector<FriendEntry>&> OnFrienListUpdated;

  std::string leaderboardFilter;
  Ref<GameObject> leaderBoard;
  // When set, the cells after the first kLeaderboardColumnRows go here, a column beside the first.
  Ref<GameObject> leaderBoardSecondColumn;
  ObjectTemplate leaderBoardCell;
  // Raised after GetLeaderBoard has made its cells, with the page (the child's own place in it).
  Event<const LeaderboardPage&> OnLeaderBoardShown;

  // Whether requests can be made at all: a server address, a network, and not --offline.
  bool CanConnect() const { return client_ != nullptr; }
  bool IsLoggedIn() const override;
  // True after the server refused the record's name as another player's; cleared by a name it takes.
  bool DisplayNameTaken() const { return displayNameTaken_; }

  void AuthenticateUser(std::function<void(const LoginResult&)> onSuccess, Failure onFailure);
  void GetPlayerProfile(std::function<void(const PlayerProfile&)> onSuccess, Failure onFailure);
  void UpdateDisplayName(const std::string& name, std::function<void()> onSuccess, Failure onFailure);
  void SetStats() override;
  void GetStats();
  void SendPlayerData();

  void GetFriendList(std::function<void(const std::vector<FriendEntry>&)> onSuccess, Failure onFailure);
  void AddFriend(const std::string& displayName, std::function<void()> onSuccess, Failure onFailure);
  void RemoveFriend(const std::string& friendId, std::function<void()> onSuccess, Failure onFailure);
  void SetLeaderBoardFilter(const std::string& statistic) { leaderboardFilter = statistic; }
  void GetLeaderBoard();
  void RemoveCells();

  // The statistics and the user data as the record holds them now.
  static StatisticList StatisticsOf(const PlayerData& record);
  static TextMap UserDataOf(const PlayerData& record);

 protected:
  void OnInstanceCreated() override;
  // The game manager has loaded the record by the first frame.
  void OnFirstFrame() override;
  void OnInstanceDestroyed() override;

 private:
  void AfterLogin();
  void UploadStatistics();

  BackendSettings settings_;
  std::unique_ptr<BackendClient> client_;
  PlayerData* record_ = nullptr;  // outlives the scene, so it is still there to detach from
  Subscription afterLogin_;
  Subscription statsRequested_;
  bool displayNameTaken_ = false;
};

}  // namespace kt
