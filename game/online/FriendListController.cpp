/*
 * Joins the friends screen's widgets to the player record and the backend. Creation looks up the
 * parts and subscribes to list updates; showing the screen refreshes the name and, when signed in,
 * requests the list. The list reaches the cards through that subscription, and a tapped card comes
 * back to OnFriendCardClicked, which reads the statistics from the backend's cached list.
 * shownFriend ties the statistics panel to one player id, and loadingLeft_ tells whether this
 * screen has put up the shared loading panel.
 */
#include "game/online/FriendListController.h"

#include <utility>

#include "engine/pool/ObjectPool.h"
#include "engine/scene/Scene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenParts.h"
#include "game/core/LoadingScreen.h"
#include "game/core/PlayerData.h"
#include "game/online/BackendManager.h"
#include "game/online/FriendsController.h"
#include "game/story/StoryManager.h"

namespace kt {
namespace {

void ConnectText(InputField* field, const ScreenParts& parts, std::string_view path) {
  // A label already set on the field is kept; otherwise "Panel/NameField" gets the one at
  // "Panel/NameField/Text".
  if (field && !field->textLabel) field->textLabel = parts.Find<Label>(std::string(path) + "/Text");
}

}  // namespace

void FriendListController::OnInstanceCreated() {
  const ScreenParts parts(Owner(), "FriendListController");
  parts.Fill(txt_displayName, "Panel/MyName");
  parts.Fill(if_displayName, "Panel/NameField");
  ConnectText(if_displayName.Get(), parts, "Panel/NameField");
  parts.Fill(nameTaken, "Panel/NameTaken");
  parts.Fill(friendName, "Panel/FriendName");
  ConnectText(friendName.Get(), parts, "Panel/FriendName");
  parts.Fill(friendCardsContainer, "Panel/Cards");
  if (GameObject* card = parts.Find<GameObject>("Templates/FriendCard"))
    friendCardPrefab = ObjectTemplate::CopyOf(*card);
  parts.Fill(friendInfoPanel, "Panel/Info");
  const std::pair<Ref<Label>*, const char*> values[] = {{&txt_GainedCoins, "Coins"},
                                                        {&txt_DonatedCoins, "DonatedCoins"},
                                                        {&txt_SavedCoins, "SavedCoins"},
                                                        {&txt_DaysSpent, "DaysSpent"},
                                                        {&txt_SpentCoins, "SpentCoins"},
                                                        {&txt_Stars_Joy, "JoyStars"},
                                                        {&txt_Stars_Community, "CommunityStars"},
                                                        {&txt_Stars_Financial, "FinantialStars"}};
  // Each name is also the object's name below Panel/Info, so "Coins" binds Panel/Info/Coins/Value.
  for (const auto& [label, name] : values) parts.Fill(*label, std::string("Panel/Info/") + name + "/Value");
  clicks_.push_back(parts.OnClick("Panel/NameButton", [this] { UpdateDisplayName(); }));
  clicks_.push_back(parts.OnClick("Panel/AddButton", [this] { AddFriend(); }));
  clicks_.push_back(parts.OnClick("Panel/Info/RemoveButton", [this] { RemoveShownFriend(); }));
  clicks_.push_back(parts.OnClick("Panel/CloseButton", [this] { Close(); }));
  // This is the one place that subscribes, so the manager has to exist before this screen is
  // created, or list updates never reach the cards.
  if (BackendManager* backend = BackendManager::Instance) {
    onList_ = backend->OnFrienListUpdated.Subscribe(
        [this](const std::vector<FriendEntry>& list) { OnFriendListUpdated(list); });
  }
}

void FriendListController::OnInstanceDestroyed() {
  // The handlers capture this, so the subscriptions are dropped with the screen.
  onList_.Reset();
  clicks_.clear();
}

void FriendListController::OnShown() {
  ShowName();
  if (friendInfoPanel) friendInfoPanel->SetActive(false);
  // Cleared before the request, so that the arriving list does not reopen the statistics of a
  // friend viewed earlier.
  shownFriend.clear();
  BackendManager* backend = BackendManager::Instance;
  if (nameTaken) nameTaken->SetActive(backend && backend->DisplayNameTaken());
  if (!backend || !backend->IsLoggedIn()) return;
  ShowLoading();
  // No success callback is needed: OnFriendListUpdated takes the list from the event and hides the
  // overlay itself. A failure has only this callback to hide it.
  backend->GetFriendList(nullptr, [this](const BackendError&) { HideLoading(); });
}

void FriendListController::OnUpdate(float dt) {
  if (loadingLeft_ < 0) return;
  loadingLeft_ -= dt;
  if (loadingLeft_ < 0) HideLoading();
}

void FriendListController::ShowLoading() {
  // One timer serves all requests and does not count them: a second request starts it again at
  // kLoadingTimeout, and the first answer hides the overlay for both.
  loadingLeft_ = kLoadingTimeout;
  if (LoadingScreen::Instance) LoadingScreen::Instance->ShowPanel(PopupType::Loading, "");
}

void FriendListController::HideLoading() {
  // The panel is shared, so it is hidden only while this screen's overlay is up. Without the
  // check, a late answer could close the result message AddFriend has just shown there.
  if (loadingLeft_ < 0) return;
  loadingLeft_ = -1;
  if (LoadingScreen::Instance) LoadingScreen::Instance->HidePanel();
}

void FriendListController::ShowName() {
  if (txt_displayName) txt_displayName->SetText(record_.PlayerName());
  if (if_displayName) if_displayName->SetTextWithoutNotify(record_.PlayerName());
}

void FriendListController::TellStory() {
  if (StoryManager::Instance) StoryManager::Instance->UpdateName();
}

void FriendListController::OnFriendListUpdated(const std::vector<FriendEntry>& list) {
  Scene* scene = GetScene();
  if (scene && friendCardsContainer) {
    ObjectPool& pool = scene->System<ObjectPool>();
    // Runs from the last child to the first, so that a card leaving the container on release does
    // not shift those still to be visited. Three cards are visited as 2, 1, 0; an empty container
    // ends the loop at the first test.
    for (size_t i = friendCardsContainer->ChildCount(); i-- > 0;) {
      if (GameObject* card = friendCardsContainer->Child(i)) pool.Release(*card);
    }
    int index = 1;
    for (const FriendEntry& entry : list) {
      GameObject* card = pool.Spawn(friendCardPrefab, *friendCardsContainer);
      FriendsController* controller = card ? card->GetComponent<FriendsController>() : nullptr;
      if (controller) controller->Init(*this, UICardData_Friend{entry.playerId, index++, entry.displayName});
    }
  }
  // A friend no longer listed closes the statistics.
  if (!shownFriend.empty()) OnFriendCardClicked(shownFriend);
  HideLoading();
}

// Also called by OnFriendListUpdated to refresh the open panel. The lookup goes through
// CachedFriendList, so the cache must already hold the new list when the event is raised.
void FriendListController::OnFriendCardClicked(const std::string& backendFriendId) {
  const std::pair<Ref<Label>*, const char*> labels[] = {
      {&txt_GainedCoins, BackendManager::StatKey_GainedCoins},
      {&txt_DonatedCoins, BackendManager::StatKey_DonatedCoins},
      {&txt_SavedCoins, BackendManager::StatKey_SavedCoins},
      {&txt_DaysSpent, BackendManager::StatKey_Days},
      {&txt_SpentCoins, BackendManager::StatKey_SpentCoins},
      {&txt_Stars_Joy, BackendManager::StatKey_Stars_Joy},
      {&txt_Stars_Community, BackendManager::StatKey_Stars_Community},
      {&txt_Stars_Financial, BackendManager::StatKey_Stars_Financial}};
  // Reset first, because an entry need not carry every statistic: one with only Coins at 40 shows
  // "40" there and "0" in the other labels, not the previous friend's numbers.
  for (const auto& [label, name] : labels) {
    if (*label) (*label)->SetText("0");
  }
  const FriendEntry* found = nullptr;
  if (BackendManager* backend = BackendManager::Instance) {
    for (const FriendEntry& entry : backend->CachedFriendList) {
      if (entry.playerId == backendFriendId) found = &entry;
    }
  }
  if (!found) {
    // backendFriendId may refer to shownFriend itself, so it must not be read after this clear.
    shownFriend.clear();
    if (friendInfoPanel) friendInfoPanel->SetActive(false);
    return;
  }
  for (const StatisticValue& statistic : found->statistics) {
    for (const auto& [label, name] : labels) {
      if (statistic.name == name && *label) (*label)->SetText(std::to_string(statistic.value));
    }
  }
  shownFriend = backendFriendId;
  if (friendInfoPanel) friendInfoPanel->SetActive(true);
}

void FriendListController::UpdateDisplayName() {
  const std::string name = if_displayName ? if_displayName->Text() : "";
  BackendManager* backend = BackendManager::Instance;
  // Without a sign-in the name goes straight into the record, with no check here for an empty or
  // taken one.
  if (!backend || !backend->IsLoggedIn()) {
    record_.SetPlayerName(name);
    ShowName();
    TellStory();
    return;
  }
  ShowLoading();
  backend->UpdateDisplayName(
      name,
      [this] {
        HideLoading();
        if (nameTaken) nameTaken->SetActive(false);
        // Label and field are filled from the record, not from the typed text, so they show the
        // name the record holds by now.
        ShowName();
        TellStory();
      },
      [this](const BackendError& error) {
        HideLoading();
        // The record keeps its name; the field keeps the try, so the child can change it.
        if (nameTaken) nameTaken->SetActive(error.code == "display_name_taken");
      });
}

void FriendListController::AddFriend() {
  if (!friendName || friendName->Text().empty()) return;
  BackendManager* backend = BackendManager::Instance;
  if (!backend) return;
  // Copied before the field is emptied below. The field stays empty after a failure too, so
  // another try has to be typed again.
  const std::string name = friendName->Text();
  ShowLoading();
  friendName->SetText("");
  // Read when the request is sent, so the result message keeps that language even if the setting
  // changes during the wait.
  const bool arabic = record_.isArabic;
  backend->AddFriend(
      name,
      [this, arabic] {
        // Marks the overlay as gone without HideLoading, since the result message takes over the
        // same panel. A list update that follows then leaves the message standing.
        loadingLeft_ = -1;
        if (LoadingScreen::Instance)
          LoadingScreen::Instance->ShowPanel(PopupType::Success, arabic ? kAddedArabic : kAdded);
      },
      [this, arabic](const BackendError&) {
        loadingLeft_ = -1;
        if (LoadingScreen::Instance)
          LoadingScreen::Instance->ShowPanel(PopupType::Failed, arabic ? kNotAddedArabic : kNotAdded);
      });
}

void FriendListController::RemoveShownFriend() {
  BackendManager* backend = BackendManager::Instance;
  if (!backend || shownFriend.empty()) return;
  ShowLoading();
  // Neither answer touches shownFriend or the statistics panel; they are cleared when an updated
  // list no longer holds the friend.
  backend->RemoveFriend(
      shownFriend, [this] { HideLoading(); }, [this](const BackendError&) { HideLoading(); });
}

void FriendListController::Close() {
  // A request may still be waiting when the screen closes, and its overlay should not stay behind
  // over what comes next.
  HideLoading();
  Owner().SetActive(false);
}

}  // namespace kt
