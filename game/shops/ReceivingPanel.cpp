/*
 * Lists a holder chosen by the subclass, refreshing the cards at each opening and whenever the
 * transaction manager reports a change. It only displays: dragging from its list is turned off at
 * creation, and drops are handled by the inventory panel.
 */
#include "game/shops/ReceivingPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/DragDropList.h"
#include "engine/ui/ScreenParts.h"
#include "game/core/ItemHolder.h"
#include "game/economy/TransactionManager.h"

namespace kt {

void ReceivingPanel::OnCreated() {
  BuildingsBaseUIPanel::OnCreated();
  const ScreenParts parts(Owner(), "ReceivingPanel");
  parts.Fill(_MyList, kList);
  parts.Fill(empty_, kEmpty, true);
  buttons_.SetTemplate(parts.Find<GameObject>(kTemplate));
  if (_MyList) _MyList->SetDragEnabled(false);
}

void ReceivingPanel::OnFirstFrame() {
  if (TransactionManager::Instance)
    holders_ = TransactionManager::Instance->OnItemHoldersChanged.Subscribe([this] { ResetView(); });
}

void ReceivingPanel::OnBuildingOpen() {
  BuildingsBaseUIPanel::OnBuildingOpen();
  ResetView();
}

void ReceivingPanel::ResetView() {
  const ItemHolder* holder = Holder();
  // Without a holder the cards and the empty marker stay as they were.
  if (!holder) return;
  const ItemsList entries = holder->GetItemsList();
  // The end of the list as the quest boundary means that no card is marked as a quest item.
  buttons_.Sync(entries, entries.size());
  if (empty_) empty_->SetActive(buttons_.Buttons().empty());
}

}  // namespace kt
