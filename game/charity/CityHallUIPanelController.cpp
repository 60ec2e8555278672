/*
 * Lets the player put together a coin donation in steps and hands it to the transaction manager.
 * Add and Remove change only the pending amount and its controls, and MakeADonation passes that
 * amount on. UpdateUI then starts over: it reads both totals from the record and puts the amount
 * back to 0, as it does on each opening.
 */
#include "game/charity/CityHallUIPanelController.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenParts.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerData.h"
#include "game/economy/TransactionManager.h"

namespace kt {
namespace {

std::int32_t Coins() {
  // Without a game manager this is 0, so AddDonationAmount has no coins to add a step from.
  return GameManager::Instance ? GameManager::Instance->PlayerData->CurrentCoins() : 0;
}

}  // namespace

void CityHallUIPanelController::OnCreated() {
  BuildingsBaseUIPanel::OnCreated();
  const ScreenParts parts(Owner(), "CityHallUIPanelController");
  parts.Fill(CurrentCoinsAmmountText, "Donation/CurrentCoins");
  parts.Fill(CurrentDonatedCoinsText, "Donation/DonatedCoins");
  parts.Fill(DonationCoinsAmountText, "Donation/Amount");
  parts.Fill(AddDonationStepAmountBtn, "Donation/Add");
  parts.Fill(RemoveDonationStepAmountBtn, "Donation/Remove");
  clicks_.push_back(parts.OnClick("Donation/Add", [this] { AddDonationAmount(); }));
  clicks_.push_back(parts.OnClick("Donation/Remove", [this] { RemoveDonationAmount(); }));
  clicks_.push_back(parts.OnClick("Donation/Give", [this] { MakeADonation(); }));
}

void CityHallUIPanelController::Open() {
  // Refreshed before the base opens the panel, so no old amount is seen.
  UpdateUI();
  BuildingsBaseUIPanel::Open();
}

void CityHallUIPanelController::SetResponding(const Ref<Button>& button, bool responding) {
  if (Button* target = button.Get()) target->SetEnabled(responding);
}

void CityHallUIPanelController::ShowAmount() {
  if (DonationCoinsAmountText) DonationCoinsAmountText->SetText(std::to_string(currentDonationAmount));
}

void CityHallUIPanelController::UpdateUI() {
  if (GameManager::Instance) {
    const PlayerData& record = *GameManager::Instance->PlayerData;
    if (CurrentCoinsAmmountText)
      CurrentCoinsAmmountText->SetText(std::to_string(record.CurrentCoins()) + " EGP");
    if (CurrentDonatedCoinsText)
      CurrentDonatedCoinsText->SetText(std::to_string(record.CurrentDonatedCoins()) + " EGP");
  }
  currentDonationAmount = 0;
  ShowAmount();
  // An amount of 0 leaves nothing to take away.
  SetResponding(RemoveDonationStepAmountBtn, false);
  SetResponding(AddDonationStepAmountBtn, true);
}

void CityHallUIPanelController::AddDonationAmount() {
  // Never an amount the coins in hand cannot pay.
  if (Coins() < currentDonationAmount + DonationStep) return;
  currentDonationAmount += DonationStep;
  SetResponding(RemoveDonationStepAmountBtn, true);
  // Add goes off when the next step would no longer fit: with 12 coins and a step of 5 it still
  // responds at 5 and stops at 10, as 15 is too much.
  if (Coins() < currentDonationAmount + DonationStep) SetResponding(AddDonationStepAmountBtn, false);
  ShowAmount();
}

void CityHallUIPanelController::RemoveDonationAmount() {
  // Keeps the amount from falling below 0.
  if (currentDonationAmount < DonationStep) return;
  currentDonationAmount -= DonationStep;
  SetResponding(AddDonationStepAmountBtn, true);
  if (currentDonationAmount - DonationStep <= 0) SetResponding(RemoveDonationStepAmountBtn, false);
  ShowAmount();
}

void CityHallUIPanelController::MakeADonation() {
  if (TransactionManager::Instance) TransactionManager::Instance->MakeCoinsDonation(currentDonationAmount);
  // Runs whether or not the manager accepted the donation, so a refused amount is cleared too.
  UpdateUI();
}

}  // namespace kt
