/*
 * Prices one treat and charges for it. Refresh updates the cost label, the money blocker and the
 * drag element from the player's coins, while CalculateCost takes the payment; both rely on
 * Affordable.
 */
#include "game/minigames/animals/AnimalItem.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenParts.h"
#include "game/core/EnumValue.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerData.h"
#include "game/minigames/UIDragAndDropElement.h"

namespace kt {

const ComponentFields<AnimalItem>& AnimalItem::Fields() {
  using E = AnimalItem;
  static const auto fields = ComponentFields<E>()
                                 .Field("treatType", &E::treatType, EnumValue<AnimalTreat>{})
                                 .Field("cost", &E::cost, IntValue{0, 1000})
                                 .Field("costText", &E::costTextPath, TextValue{})
                                 .Field("blockerMoney", &E::blockerMoneyPath, TextValue{});
  return fields;
}

std::unique_ptr<Component> AnimalItem::Clone() const {
  return Fields().Clone(*this);
}

void AnimalItem::OnCreated() {
  const ScreenParts parts(Owner(), "AnimalItem");
  parts.Fill(costText_, costTextPath, true);
  parts.Fill(blockerMoney_, blockerMoneyPath, true);
}

// Having exactly the cost is enough. Without a GameManager nothing is affordable, not even a cost
// of 0.
bool AnimalItem::Affordable() const {
  return GameManager::Instance && GameManager::Instance->PlayerData->CurrentCoins() >= cost;
}

void AnimalItem::Refresh(bool petBusy) {
  if (costText_) costText_->SetText(std::to_string(cost));
  const bool affordable = Affordable();
  if (blockerMoney_) blockerMoney_->SetActive(!affordable);
  // A busy pet only stops the dragging; the money blocker depends on the coins alone.
  if (auto* drag = Owner().GetComponent<UIDragAndDropElement>()) drag->SetDraggable(affordable && !petBusy);
}

// Checks the coins again because they may have changed since the last Refresh. With 12 coins and a
// cost of 5, the player is left with 7 and the result is true; on false nothing is taken or saved.
bool AnimalItem::CalculateCost() {
  if (!Affordable()) return false;
  // Paid coins are kept even if the game ends before the pet has eaten.
  GameManager::Instance->PlayerData->UpdatePlayerCoins(-cost);
  GameManager::Instance->PlayerData->SaveData();
  return true;
}

}  // namespace kt
