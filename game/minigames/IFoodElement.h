#pragma once

namespace kt {

// A food pack of the food bank shelves, beside its drag element.
class IFoodElement {
 public:
  virtual ~IFoodElement() = default;
  // The shelf slot the pack was taken from, which its replacement fills.
  virtual void SetTransformIndex(int index) = 0;
};

}  // namespace kt
