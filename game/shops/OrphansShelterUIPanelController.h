#pragma once
#include "game/shops/ReceivingPanel.h"

namespace kt {

// The orphans' shelter: the items given to it.
class OrphansShelterUIPanelController : public ReceivingPanel {
 protected:
  const ItemHolder* Holder() const override;
};

}  // namespace kt
