#pragma once
#include "game/shops/ReceivingPanel.h"

namespace kt {

// The family house: the items put in its gallery.
class FamilyHouseUIPanelController : public ReceivingPanel {
 protected:
  const ItemHolder* Holder() const override;
};

}  // namespace kt
