#pragma once
#include <vector>

namespace kt {

class GameObject;

// What a shop asks of the progression listener on its panel: which of its goods are open at
// this point of the game. Each button keeps its locked marker at child 5 and a further marker,
// hidden on buttons that stay locked, at child 6.
class GoodsProgressionListener {
 public:
  virtual ~GoodsProgressionListener() = default;
  // The shop's buttons: the food, then the other goods, each in the order of the shop's goods.
  virtual void SetButtons(std::vector<GameObject*> edible, std::vector<GameObject*> goods) = 0;
  // Locks every button.
  virtual void DeactivateAll() = 0;
  // Opens the buttons of the highest level reached by that day and fraction of the day, and
  // moves them to the front of their row.
  virtual void ControlCategories(int level, float fractionLevel) = 0;
};

}  // namespace kt
