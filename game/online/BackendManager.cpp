/*
 * Connects the game to the backend: it signs the device in, keeps the local player record and the
 * server's copy in step, and serves friends, theme and leaderboard. A client is made only when an
 * address is set and the network is reachable; without one, requests end early or report a
 * failure. A successful login raises an event, and AfterLogin answers it by fetching the profile
 * and the theme. Callbacks first update the state kept here, such as BackendName and
 * CachedFriendList, and then tell the listeners. Statistics go out after a delay, so that a burst
 * of changes makes one upload.
 */
#include "game/online/BackendManager.h"

#include <cmath>
#include <limits>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/MainThreadQueue.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweener.h"
#include "game/core/EnumTable.h"
#include "game/core/GameManager.h"
#include "game/core/ItemCategory.h"
#include "game/core/PlayerData.h"
#include "game/journal/ActivityLog.h"
#include "game/online/BackendClient.h"
#include "game/online/LeaderBoardCell.h"

namespace kt {
namespace {

constexpr const char* kCodeNameTaken = "display_name_taken";

// Drops the fraction and keeps the result within 32 bits, since casting a float beyond the range
// is undefined. 3.9 gives 3, -3.9 gives -3, 1e10 gives 2147483647, and infinity or NaN gives 0.
// The work is done in double because a float cannot hold 2147483647 exactly.
std::int32_t Truncated(float bar) {
  if (!std::isfinite(bar)) return 0;
  const double whole = std::trunc(static_cast<double>(bar));
  if (whole <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  if (whole >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(whole);
}

}  // namespace

BackendManager::BackendManager() = default;
BackendManager::BackendManager(BackendSettings settings) : settings_(std::move(settings)) {}
BackendManager::~BackendManager() = default;

void BackendManager::OnInstanceCreated() {
  if (GameManager::Instance) record_ = GameManager::Instance->PlayerData;
  // The network is tested only at this moment. When it is missing no client is made, and the calls
  // below find none.
  if (settings_.serverUrl.empty() || !Platform::Current().IsNetworkReachable()) return;
  Scene* scene = GetScene();
  if (!scene) return;
  client_ = std::make_unique<BackendClient>(settings_.serverUrl, settings_.titleId,
                                            scene->System<MainThreadQueue>().PosterFor(Owner()),
                                            settings_.timeouts);
  // An unusable client is dropped, so that a client_ that is set can be relied on to send.
  if (!client_->Usable()) client_.reset();
  afterLogin_ = OnBackendAuthSucceeded.Subscribe([this] { AfterLogin(); });
}

void BackendManager::OnFirstFrame() {
  // A second try, for the case that the game manager did not exist yet when this object was
  // created.
  if (!record_ && GameManager::Instance) record_ = GameManager::Instance->PlayerData;
  if (record_) record_->SetStatisticsPublisher(this);
  // The journal's totals page asks for fresh statistics each time it opens.
  if (ActivityLog::Instance)
    statsRequested_ = ActivityLog::Instance->OnStatsRequested.Subscribe([this] { GetStats(); });
}

void BackendManager::OnInstanceDestroyed() {
  // The record is told first, so that it does not keep a pointer to a publisher that is going
  // away. Dropping the client at the end also drops the answers still awaited.
  if (record_) record_->ClearStatisticsPublisher(this);
  record_ = nullptr;
  afterLogin_.Reset();
  statsRequested_.Reset();
  client_.reset();
}

bool BackendManager::IsLoggedIn() const {
  return client_ && client_->IsLoggedIn();
}

void BackendManager::AuthenticateUser(std::function<void(const LoginResult&)> onSuccess, Failure onFailure) {
  if (!client_) {
    if (onFailure) onFailure(BackendError{0, "offline", "Offline"});
    return;
  }
  client_->Login(
      Platform::Current().DeviceId(),
      [this, onSuccess = std::move(onSuccess)](const LoginResult& result) {
        BackendPlayerId = result.playerId;
        // Emptied so that a name from an earlier login is not taken for this one; the profile
        // answer fills it in again.
        BackendName = "";
        if (onSuccess) onSuccess(result);
        // The caller's callback runs before the event, and so before AfterLogin sends its
        // requests. A ticket renewal inside the client does not pass here and raises no event.
        OnBackendAuthSucceeded.Raise();
      },
      [onFailure = std::move(onFailure)](const BackendError& error) {
        Log::Error("Couldn't login with Android device Id due to " + error.message);
        if (onFailure) onFailure(error);
      });
}

void BackendManager::AfterLogin() {
  GetPlayerProfile(
      [this](const PlayerProfile& profile) {
        if (!record_) return;
        // A name held by the server wins over the local one. GetPlayerProfile has set BackendName
        // just before this callback, so it is current here.
        if (!BackendName.empty()) {
          if (record_->PlayerName() != BackendName) record_->SetPlayerName(BackendName);
        } else if (!record_->PlayerName().empty()) {
          // The record has a name the server never took (chosen offline, or taken then): offer it
          // again so friends can find the child.
          UpdateDisplayName(record_->PlayerName(), nullptr, nullptr);
        }
        // An account without statistics gets its first set from the local record.
        if (profile.statistics.empty()) SetStats();
      },
      [](const BackendError& error) { Log::Error("An error happen due " + error.message); });
  // Sent without waiting for the profile, so either answer can come first and one can fail without
  // the other.
  client_->GetTitleData(
      {TDataKey_CurrentTheme},
      [this](const TextMap& data) {
        auto theme = data.find(TDataKey_CurrentTheme);
        // Without the key the current theme stays and no listener is called.
        if (theme == data.end()) return;
        CurrentTheme = theme->second;
        OnThemeUpdated.Raise(CurrentTheme);
      },
      [](const BackendError& error) {
        Log::Error("Failed to retrieve title data due to $" + error.message);
      });
}

void BackendManager::GetPlayerProfile(std::function<void(const PlayerProfile&)> onSuccess,
                                      Failure onFailure) {
  if (!IsLoggedIn()) {
    if (onFailure) onFailure(BackendError{0, "not_signed_in", "Not signed in"});
    return;
  }
  client_->GetProfile(
      BackendPlayerId,
      [this, onSuccess = std::move(onSuccess)](const PlayerProfile& profile) {
        // Set before onSuccess, because AfterLogin's callback reads it.
        BackendName = profile.displayName;
        if (onSuccess) onSuccess(profile);
      },
      std::move(onFailure));
}

void BackendManager::UpdateDisplayName(const std::string& name, std::function<void()> onSuccess,
                                       Failure onFailure) {
  // One handler for both the early refusal and the server's, so that both are logged and reported
  // alike.
  auto failed = [this, onFailure = std::move(onFailure)](const BackendError& error) {
    // Only this code sets the flag; other failures leave it as it was, and the next successful
    // update clears it.
    if (error.code == kCodeNameTaken) displayNameTaken_ = true;
    Log::Error("Failed to update display name due to " + error.message);
    if (onFailure) onFailure(error);
  };
  if (!IsLoggedIn()) {
    failed(BackendError{0, "not_signed_in", "Not signed in"});
    return;
  }
  client_->UpdateDisplayName(
      name,
      [this, onSuccess = std::move(onSuccess)](const std::string& stored) {
        displayNameTaken_ = false;
        BackendName = stored;
        // The record takes the server's version of the name, not the one asked for, so that the
        // two agree even if the server changed it.
        if (record_) record_->SetPlayerName(stored);
        if (onSuccess) onSuccess();
      },
      std::move(failed));
}

void BackendManager::SetStats() {
  Scene* scene = GetScene();
  if (!client_ || !scene) return;
  Tweener& tweener = scene->System<Tweener>();
  // Each call cancels the upload still waiting and starts the delay anew, so a run of quick
  // changes ends in one upload, kStatsDelay after the last.
  if (tweenId != kNoUpload) tweener.Cancel(tweenId);
  tweenId = tweener
                .DelayedCall(Owner(), kStatsDelay,
                             [this] {
                               // Cleared first, so that a later SetStats does not try to cancel a
                               // call that has already run.
                               tweenId = kNoUpload;
                               UploadStatistics();
                             })
                .Id();
}

void BackendManager::UploadStatistics() {
  // Checked here and not only in SetStats, since the record or the session may be missing when the
  // delay ends. The values are read now, so they include changes made while waiting.
  if (!record_ || !IsLoggedIn()) return;
  client_->UpdateStatistics(
      StatisticsOf(*record_), [](const StatisticList&) { Log::Info("User statistics updated"); },
      [](const BackendError& error) { Log::Error(error.message); });
}

void BackendManager::GetStats() {
  if (!IsLoggedIn()) return;
  // The answer is only written to the log; nothing in the record changes.
  client_->GetStatistics(
      [](const StatisticList& statistics) {
        Log::Info("Received the following Statistics:");
        for (const StatisticValue& statistic : statistics) {
          Log::Info("Statistic (" + statistic.name + "): " + std::to_string(statistic.value));
        }
        for (const StatisticValue& statistic : statistics) {
          if (statistic.name == StatKey_GainedCoins || statistic.name == StatKey_DonatedCoins)
            Log::Info(statistic.name + ": " + std::to_string(statistic.value));
        }
      },
      [](const BackendError& error) {
        Log::Error("Statistics could not be read: " + error.message + " (status " +
                   std::to_string(error.status) + (error.code.empty() ? "" : ", " + error.code) + ")");
      });
}

void BackendManager::SendPlayerData() {
  // Goes out at once, unlike the statistics, and does nothing without a record or a session.
  if (!record_ || !IsLoggedIn()) return;
  client_->UpdateUserData(
      UserDataOf(*record_), [] { Log::Info("Successful User Data Send"); },
      [](const BackendError& error) { Log::Error("Failed to send data due to " + error.message); });
}

StatisticList BackendManager::StatisticsOf(const PlayerData& record) {
  // The star bars are floats while the server takes whole numbers, so they are cut: a joy bar of
  // 4.7 is sent as 4.
  return {
      {StatKey_GainedCoins, record.CurrentCoins()},
      {StatKey_DonatedCoins, record.CurrentDonatedCoins()},
      {StatKey_SavedCoins, record.SavingsCoins()},
      {StatKey_SpentCoins, record.MarketSpentCoins()},
      {StatKey_Days, record.DaysCount()},
      {StatKey_Stars_Joy, Truncated(record.JoyBar())},
      {StatKey_Stars_Community, Truncated(record.CommunityEngagementBar())},
      {StatKey_Stars_Financial, Truncated(record.FinancialAwarenessBar())},
  };
}

TextMap BackendManager::UserDataOf(const PlayerData& record) {
  // A category held both as an item and as a quest item is sent as the sum of both counts.
  std::map<std::string, long long> counts;
  for (const auto& entry : record.PlayerInventory().GetItemsList()) {
    // Entries whose categories share a name add up: 2 as an item and 3 as a quest item are sent as
    // "5".
    counts[std::string(EnumName(entry.first))] += entry.second;
  }
  TextMap data;
  for (const auto& [key, count] : counts) data[key] = std::to_string(count);
  // Written after the counts, so the coin totals win if a category should have the same name.
  data[StatKey_GainedCoins] = std::to_string(record.CurrentCoins());
  data[StatKey_DonatedCoins] = std::to_string(record.CurrentDonatedCoins());
  return data;
}

void BackendManager::GetFriendList(std::function<void(const std::vector<FriendEntry>&)> onSuccess,
                                   Failure onFailure) {
  auto failed = [onFailure = std::move(onFailure)](const BackendError& error) {
    Log::Error("Failed to retrieve friendlist due to " + error.message);
    if (onFailure) onFailure(error);
  };
  if (!IsLoggedIn()) {
    failed(BackendError{0, "not_signed_in", "Not signed in"});
    return;
  }
  client_->GetFriends(
      [this, onSuccess = std::move(onSuccess)](const std::vector<FriendEntry>& friends) {
        // The cache is replaced only by a successful answer, so after a failure the last known
        // list remains.
        CachedFriendList = friends;
        OnFrienListUpdated.Raise(CachedFriendList);
        if (onSuccess) onSuccess(CachedFriendList);
      },
      std::move(failed));
}

void BackendManager::AddFriend(const std::string& displayName, std::function<void()> onSuccess,
                               Failure onFailure) {
  if (!IsLoggedIn()) {
    if (onFailure) onFailure(BackendError{0, "not_signed_in", "Not signed in"});
    return;
  }
  client_->AddFriend(
      displayName,
      [this, onSuccess = std::move(onSuccess)](const FriendEntry&) {
        if (onSuccess) onSuccess();
        // Fetched anew, since the answer for the added friend is not put in the cache here. The
        // callbacks are empty because listeners hear of the new list through the event; it comes
        // after the caller's onSuccess.
        GetFriendList(nullptr, nullptr);
      },
      [onFailure = std::move(onFailure)](const BackendError& error) {
        Log::Warning("Failed to add friend due to " + error.message);
        if (onFailure) onFailure(error);
      });
}

void BackendManager::RemoveFriend(const std::string& friendId, std::function<void()> onSuccess,
                                  Failure onFailure) {
  auto failed = [onFailure = std::move(onFailure)](const BackendError& error) {
    Log::Error("Failed to remove friend due to " + error.message);
    if (onFailure) onFailure(error);
  };
  if (!IsLoggedIn()) {
    failed(BackendError{0, "not_signed_in", "Not signed in"});
    return;
  }
  client_->RemoveFriend(
      friendId,
      [this, friendId, onSuccess = std::move(onSuccess)] {
        // The friend is taken out of the cached list directly, which saves a second request.
        // Listeners get the shorter list before onSuccess runs.
        std::erase_if(CachedFriendList,
                      [&friendId](const FriendEntry& entry) { return entry.playerId == friendId; });
        OnFrienListUpdated.Raise(CachedFriendList);
        if (onSuccess) onSuccess();
      },
      std::move(failed));
}

void BackendManager::GetLeaderBoard() {
  if (!IsLoggedIn()) return;
  client_->GetLeaderboard(
      leaderboardFilter, 0, kLeaderboardSize,
      [this](const LeaderboardPage& page) {
        Scene* scene = GetScene();
        for (size_t i = 0; i < page.entries.size(); ++i) {
          const LeaderboardEntry& entry = page.entries[i];
          Log::Info(entry.displayName + ": " + std::to_string(entry.value));
          // Splits the rows over two columns. If kLeaderboardColumnRows were 5, entries 0 to 4
          // would go to the first column and entry 5 onwards to the second. Without a second
          // column everything goes to the first.
          const bool second = leaderBoardSecondColumn && i >= static_cast<size_t>(kLeaderboardColumnRows);
          GameObject* column = second ? leaderBoardSecondColumn.Get() : leaderBoard.Get();
          // The entry has been logged by now; without a scene or a column only its cell is left
          // out.
          if (!scene || !column) continue;
          // Cells are added to whatever the column already holds; RemoveCells is what takes
          // earlier ones out.
          GameObject* cell = scene->System<ObjectPool>().Spawn(leaderBoardCell, *column);
          if (auto* filled = cell ? cell->GetComponent<LeaderBoardCell>() : nullptr) {
            filled->FillData({entry.displayName, std::to_string(entry.value)});
            // The comparison marks the row of the signed-in player.
            filled->SetPlace(entry.position, entry.playerId == BackendPlayerId);
          }
        }
        // Raised once after the loop, even for an empty page, so that listeners can finish their
        // display.
        OnLeaderBoardShown.Raise(page);
      },
      [](const BackendError& error) {
        Log::Error("The leaderboard could not be read: " + error.message + " (status " +
                   std::to_string(error.status) + (error.code.empty() ? "" : ", " + error.code) + ")");
      });
}

void BackendManager::RemoveCells() {
  Scene* scene = GetScene();
  if (!scene) return;
  ObjectPool& pool = scene->System<ObjectPool>();
  for (GameObject* column : {leaderBoard.Get(), leaderBoardSecondColumn.Get()}) {
    if (!column) continue;
    // Walks backwards because a release may take the child out of the column. Going forwards,
    // removing child 0 would move child 1 into its place and the loop would skip it.
    for (size_t i = column->ChildCount(); i-- > 0;) {
      GameObject* child = column->Child(i);
      // Other children of the column, which have no LeaderBoardCell, are left alone.
      if (child && child->GetComponent<LeaderBoardCell>()) pool.Release(*child);
    }
  }
}

}  // namespace kt
