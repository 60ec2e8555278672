#pragma once
#include <memory>

#include "engine/ui/LayoutGroup.h"

namespace kt {

// A column of children laid out top to bottom (bottom to top when reversed).
class VerticalLayoutGroup : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(false) {}
  std::unique_ptr<Component> Clone() const override {
    auto copy = std::make_unique<VerticalLayoutGroup>();
    CopySettingsTo(*copy);
    return copy;
  }
};

}  // namespace kt
