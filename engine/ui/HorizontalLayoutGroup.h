#pragma once
#include <memory>

#include "engine/ui/LayoutGroup.h"

namespace kt {

// A row of children laid out left to right (right to left when reversed).
class HorizontalLayoutGroup : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(true) {}
  std::unique_ptr<Component> Clone() const override {
    auto copy = std::make_unique<HorizontalLayoutGroup>();
    CopySettingsTo(*copy);
    return copy;
  }
};

}  // namespace kt
