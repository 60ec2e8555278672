#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Ref.h"

namespace kt {

class GameObject;
class ScreenParts;
class UIDragAndDropElement;

// The choice panels of a game that is built from picked pieces (a food's layers, a juice's
// fruits): each child of one object is a panel, and every drag element below them is a piece.
// The panels' places are taken at the first reset and restored at every later one; a panel
// slides in from one canvas width to the left of its place and out to one width to the right.
class IngredientPanels {
 public:
  static constexpr float kSlideSeconds = 0.6f;

  void Fill(const ScreenParts& parts, std::string_view path);
  size_t Count() const { return panels_.size(); }
  GameObject* Panel(size_t index) const;

  // Every piece's drop that counts calls onDrop with it while the subscriptions are kept.
  std::vector<Subscription> ListenToDrops(const std::function<void(UIDragAndDropElement&)>& onDrop) const;
  // Panels back in their places and hidden; every piece back home, shown and draggable.
  void Reset();
  void SlideIn(size_t index);
  void SlideOut(size_t index);
  void HideAll();

 private:
  float CanvasWidth() const;

  std::vector<Ref<GameObject>> panels_;
  std::vector<Ref<UIDragAndDropElement>> pieces_;
  std::vector<Vec2> places_;
};

}  // namespace kt
