#pragma once

namespace kt {

class IFoodElement;

// The food bank shelves game as its packs see it.
class IFoodBank {
 public:
  virtual ~IFoodBank() = default;
  virtual void AddToCollectedElements(IFoodElement& element) = 0;
  virtual void TrackCounter() = 0;
};

}  // namespace kt
