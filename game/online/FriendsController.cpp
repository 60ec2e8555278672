/*
 * Fills one friend card from the data the list screen hands it, and passes a tap back to that
 * screen with the friend's backend id.
 */
#include "game/online/FriendsController.h"

#include "engine/ui/Label.h"
#include "engine/ui/ScreenParts.h"
#include "game/online/FriendListController.h"

namespace kt {

void FriendsController::OnCreated() {
  const ScreenParts parts(Owner(), "FriendsController");
  parts.Fill(txt_idx, "Index");
  parts.Fill(txt_playerName, "Name");
  click_ = parts.OnClick(&Owner(), "the card", [this] { OnCardClicked(); });
}

void FriendsController::Init(FriendListController& parent, const UICardData_Friend& data) {
  parentPanel = &parent;
  // Copied, because the list screen passes a temporary; the tap handler needs the id long after
  // Init returns.
  cardData = data;
  if (txt_idx) txt_idx->SetText(std::to_string(cardData.Index));
  if (txt_playerName) txt_playerName->SetText(cardData.Name);
}

void FriendsController::OnCardClicked() {
  // A card kept by the pool may outlive the screen that filled it.
  if (parentPanel && parentPanel == FriendListController::Instance)
    parentPanel->OnFriendCardClicked(cardData.FriendBackendId);
}

}  // namespace kt
