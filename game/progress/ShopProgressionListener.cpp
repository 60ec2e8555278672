/*
 * Locks and opens a shop's buttons from a table of counts that the concrete listener supplies
 * through Levels. SetButtons fills the two lists, DeactivateAll closes the leading buttons of
 * each, and ControlCategories opens those of the level reached. Both work on list positions, so
 * the order given to SetButtons decides which goods a count covers. Locking has to come before
 * opening, or it would close again what the level had opened.
 */
#include "game/progress/ShopProgressionListener.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/progress/ProgressionLevel.h"

namespace kt {
namespace {

void ShowChild(GameObject& button, size_t child, bool shown) {
  if (GameObject* marker = button.Child(child)) marker->SetActive(shown);
}

void SetInteractable(GameObject& object, bool interactable) {
  if (Button* button = object.GetComponent<Button>()) button->interactable = interactable;
}

bool Interactable(const GameObject& object) {
  const Button* button = object.GetComponent<Button>();
  return button && button->interactable;
}

// The first count buttons of the list that still exist.
template <typename Action>
void ForFirst(const std::vector<Ref<GameObject>>& buttons, int count, Action action) {
  // A negative count is raised to 0 before the cast, since as a size_t it would become huge and
  // select the whole list. With 12 buttons, a count of 8 visits 8, 20 visits 12 and -1 visits
  // none.
  const size_t last = std::min(buttons.size(), static_cast<size_t>(std::max(count, 0)));
  for (size_t i = 0; i < last; ++i) {
    if (GameObject* button = buttons[i].Get()) action(*button);
  }
}

}  // namespace

void ShopProgressionListener::SetButtons(std::vector<GameObject*> edible, std::vector<GameObject*> goods) {
  _edibleItems.assign(edible.begin(), edible.end());
  _inventoryItems.assign(goods.begin(), goods.end());
}

void ShopProgressionListener::DeactivateAll() {
  const std::vector<Counts> levels = Levels();
  if (levels.empty()) return;
  // A LockLevel past the table falls back to the last row; the empty check above keeps size() - 1
  // from wrapping around.
  const Counts& lock = levels[std::min(LockLevel(), levels.size() - 1)];
  const auto close = [](GameObject& button) {
    SetInteractable(button, false);
    ShowChild(button, kLockedMarker, true);
  };
  ForFirst(_edibleItems, lock.edibleItems, close);
  ForFirst(_inventoryItems, lock.inventoryItems, close);
}

void ShopProgressionListener::ControlCategories(int level, float fractionLevel) {
  const std::vector<Counts> levels = Levels();
  std::vector<float> targets;
  for (const Counts& counts : levels) targets.push_back(counts.targetLevels);
  index = ProgressionLevel::Selected(targets, level, fractionLevel);
  if (index < 0) return;
  // Only this row is applied, so its counts must include whatever the lower levels open.
  const Counts& open = levels[static_cast<size_t>(index)];
  const auto unlock = [](GameObject& button) {
    button.SetSiblingIndex(0);
    SetInteractable(button, true);
    ShowChild(button, kLockedMarker, false);
  };
  ForFirst(_edibleItems, open.edibleItems, unlock);
  ForFirst(_inventoryItems, open.inventoryItems, unlock);
  // Runs after the unlocking, because the interactable state is what tells opened buttons from
  // locked ones here.
  if (HidesFurtherMarkers()) {
    for (const auto* list : {&_inventoryItems, &_edibleItems}) {
      for (const Ref<GameObject>& ref : *list) {
        if (GameObject* button = ref.Get(); button && !Interactable(*button))
          ShowChild(*button, kFurtherMarker, false);
      }
    }
  }
  index = -1;
}

}  // namespace kt
