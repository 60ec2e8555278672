/*
 * Gathers the panels and the pieces below them, then moves whole panels in and out by tweens. Fill
 * comes first, then Reset, which records the places that SlideIn aims for. The lists, once filled,
 * are shared by every other method, and places_ runs parallel to panels_ by index.
 */
#include "game/minigames/IngredientPanels.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/ScreenParts.h"
#include "game/minigames/UIDragAndDropElement.h"

namespace kt {

void IngredientPanels::Fill(const ScreenParts& parts, std::string_view path) {
  parts.FillChildren(panels_, path);
  for (const Ref<GameObject>& panel : panels_) {
    std::vector<UIDragAndDropElement*> pieces;
    panel->GetComponentsInChildren(pieces);
    for (UIDragAndDropElement* piece : pieces) pieces_.emplace_back(piece);
  }
}

GameObject* IngredientPanels::Panel(size_t index) const {
  return index < panels_.size() ? panels_[index].Get() : nullptr;
}

std::vector<Subscription> IngredientPanels::ListenToDrops(
    const std::function<void(UIDragAndDropElement&)>& onDrop) const {
  std::vector<Subscription> drops;
  for (const Ref<UIDragAndDropElement>& element : pieces_) {
    UIDragAndDropElement* piece = element.Get();
    drops.push_back(
        piece->OnCorrectDropFinished.Subscribe([onDrop, piece](RectTransform& /*rect*/) { onDrop(*piece); }));
  }
  return drops;
}

void IngredientPanels::Reset() {
  // Read before the loop, because the first push_back already makes places_ non-empty.
  const bool first = places_.empty();
  for (size_t i = 0; i < panels_.size(); ++i) {
    GameObject& panel = *panels_[i];
    // A slide still running would go on moving the panel, and on the first reset a place in
    // mid-slide would be recorded.
    if (Scene* scene = panel.GetScene()) scene->System<Tweener>().Cancel(panel);
    if (first) {
      places_.push_back(panel.Transform().WorldPosition());
    } else {
      panel.Transform().SetWorldPosition(places_[i]);
    }
    panel.SetActive(false);
  }
  for (const Ref<UIDragAndDropElement>& piece : pieces_) {
    // A piece used earlier waits at home again.
    if (piece->HasInitPosition()) piece->Owner().Transform().SetWorldPosition(piece->initPosition);
    piece->Owner().SetActive(true);
    piece->SetDraggable(true);
  }
}

void IngredientPanels::SlideIn(size_t index) {
  GameObject* panel = Panel(index);
  // Before the first Reset there are no places, so the call does nothing.
  if (!panel || index >= places_.size()) return;
  panel->SetActive(true);
  // With a canvas 1000 wide and a place at x = 500, the panel starts at -500 and moves to 500.
  panel->Transform().SetWorldPosition(places_[index] - Vec2{CanvasWidth(), 0});
  panel->GetScene()->System<Tweener>().Move(*panel, places_[index], kSlideSeconds).SetEase(Ease::OutSine);
}

void IngredientPanels::SlideOut(size_t index) {
  GameObject* panel = Panel(index);
  if (!panel) return;
  panel->SetActive(true);
  // Measured from where the panel is now, not from places_: at x = 500 on a canvas 1000 wide it
  // leaves for 1500.
  const Vec2 away = panel->Transform().WorldPosition() + Vec2{CanvasWidth(), 0};
  panel->GetScene()
      ->System<Tweener>()
      .Move(*panel, away, kSlideSeconds)
      .SetEase(Ease::OutSine)
      .OnComplete([panel] { panel->SetActive(false); });
}

void IngredientPanels::HideAll() {
  for (const Ref<GameObject>& panel : panels_) panel->SetActive(false);
}

float IngredientPanels::CanvasWidth() const {
  // Without panels or a scene the width is 0, so nothing is read from an empty list.
  const Scene* scene = panels_.empty() ? nullptr : panels_.front()->GetScene();
  return scene ? scene->Root().Transform().Size().x : 0;
}

}  // namespace kt
