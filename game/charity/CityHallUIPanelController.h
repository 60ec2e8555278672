#pragma once
#include <cstdint>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/city/BuildingsBaseUIPanel.h"

namespace kt {

class Button;
class Label;

// The city hall's panel: a donation put together in fixed steps and given through the
// transaction manager, which refuses more than the coins in hand. It gives no stars, writes no
// journal line and leaves the charity's targets alone. Parts, found by name under its object:
//   Donation/CurrentCoins    a Label, the coins in hand
//   Donation/DonatedCoins    a Label, all coins given so far
//   Donation/Amount          a Label, the amount put together
//   Donation/Add, Donation/Remove, Donation/Give   Buttons
class CityHallUIPanelController : public BuildingsBaseUIPanel {
 public:
  static constexpr std::int32_t kDefaultStep = 5;

  std::int32_t DonationStep = kDefaultStep;
  std::int32_t currentDonationAmount = 0;

  void Open() override;
  void AddDonationAmount();
  void RemoveDonationAmount();
  void MakeADonation();
  void UpdateUI();

 protected:
  void OnCreated() override;

 private:
  void ShowAmount();
  static void SetResponding(const Ref<Button>& button, bool responding);

  Ref<Label> CurrentCoinsAmmountText;
  Ref<Label> CurrentDonatedCoinsText;
  Ref<Label> DonationCoinsAmountText;
  Ref<Button> AddDonationStepAmountBtn;
  Ref<Button> RemoveDonationStepAmountBtn;
  std::vector<Subscription> clicks_;
};

}  // namespace kt
