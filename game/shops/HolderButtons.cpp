/*
 * Keeps a row of cloned cards in step with a list of entries. SetTemplate hides the model card and
 * must come before the first Sync that has entries to show, since without a template no card can
 * be added. Sync then evens out the number of cards and refills them all by position, so a card
 * belongs to an index and may show another item after the next call.
 */
#include "game/shops/HolderButtons.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/pool/ObjectCopier.h"
#include "engine/scene/GameObject.h"
#include "game/core/EnumTable.h"
#include "game/shops/ItemInventoryButton.h"

namespace kt {

void HolderButtons::SetTemplate(GameObject* temp, GameObject* into) {
  _itemButtonTemp = temp;
  into_ = into;
  if (temp) temp->SetActive(false);
}

void HolderButtons::Clear() {
  Sync({}, 0);
}

void HolderButtons::Sync(const ItemsList& entries, size_t questFrom) {
  GameObject* temp = _itemButtonTemp.Get();
  GameObject* into = into_ ? into_.Get() : (temp ? temp->Parent() : nullptr);
  while (_itemButtons.size() < entries.size() && temp && into) {
    GameObject& copy = ObjectCopier::CopyInto(*temp, *into);
    copy.SetActive(true);
    auto* button = copy.GetComponent<ItemInventoryButton>();
    if (!button) {
      Log::Warning("HolderButtons: the template " + temp->Path() + " carries no ItemInventoryButton");
      copy.Destroy();
      break;
    }
    // Pointers to the cards are kept here, so a card must be removed through Sync or Clear, not
    // destroyed from elsewhere.
    _itemButtons.push_back(button);
  }
  while (_itemButtons.size() > entries.size()) {
    GameObject& surplus = _itemButtons.back()->Owner();
    // Hidden at once because destruction takes effect at the end of the frame, and the card would
    // otherwise still take up room until then.
    surplus.SetActive(false);
    surplus.Destroy();
    _itemButtons.pop_back();
  }
  // Runs over the cards, not the entries: there may be fewer cards if cloning stopped early, and
  // never more after the trimming above.
  for (size_t i = 0; i < _itemButtons.size(); ++i) {
    ItemInventoryButton& button = *_itemButtons[i];
    // With three entries and questFrom 2, cards 0 and 1 are ordinary and card 2 is a quest item.
    button.isQuestItem = i >= questFrom;
    button.Owner().SetName((button.isQuestItem ? "Quest_" : "") + std::string(EnumName(entries[i].first)));
    button.InitItem(entries[i].first, entries[i].second);
  }
}

ItemInventoryButton* HolderButtons::Of(const GameObject& object) const {
  for (ItemInventoryButton* button : _itemButtons) {
    if (&button->Owner() == &object) return button;
  }
  return nullptr;
}

}  // namespace kt
