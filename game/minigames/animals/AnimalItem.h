#pragma once
#include <memory>
#include <string>

#include "engine/fields/ComponentFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/minigames/IAnimalItem.h"

namespace kt {

class GameObject;
class Label;

// A treat of the animal care game, beside its drag element: its price on its label, and blocked
// (its blocker shown, not draggable) while the coins do not cover it or the pet is busy.
// Paths below the treat's object: costText (a Label), blockerMoney.
class AnimalItem : public Component, public IAnimalItem {
 public:
  AnimalTreat treatType = AnimalTreat::Balls;
  int cost = 5;
  std::string costTextPath = "Cost";
  std::string blockerMoneyPath = "Blocker";

  bool CalculateCost() override;
  AnimalTreat TreatType() const override { return treatType; }
  // Whether the treat can be given now; a busy pet takes none.
  void Refresh(bool petBusy);

  static const ComponentFields<AnimalItem>& Fields();
  std::unique_ptr<Component> Clone() const override;

 protected:
  void OnCreated() override;
  void OnShown() override { Refresh(false); }

 private:
  bool Affordable() const;

  Ref<Label> costText_;
  Ref<GameObject> blockerMoney_;
};

}  // namespace kt
