/*
 * Runs one food piece, either as a draggable shelf food or as a card that counts pieces. A correct
 * drop reports the piece to the FoodBank in the scene, then fills the empty slot with a copy that
 * wants one fewer. Cards take no part in drops: they watch foodData.track on each update and
 * redraw their marks when it changes.
 */
#include "game/minigames/foodbank/FoodElement.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenParts.h"
#include "game/minigames/UIDragAndDropElementFood.h"
#include "game/minigames/foodbank/FoodBank.h"

namespace kt {

const ComponentFields<FoodElement>& FoodElement::Fields() {
  using E = FoodElement;
  // The part references and the drop subscription aren't listed, as OnCreated fills them from the
  // element's own object.
  static const auto fields = ComponentFields<E>().Copied(&E::foodData).Copied(&E::transformIndex);
  return fields;
}

std::unique_ptr<Component> FoodElement::Clone() const {
  return Fields().Clone(*this);
}

void FoodElement::OnCreated() {
  const ScreenParts parts(Owner(), "FoodElement");
  parts.Fill(picture_, kPicture);
  parts.Fill(card_, kCard);
  parts.Fill(cardPicture_, kCardPicture);
  parts.Fill(count_, kCount);
  for (size_t i = 0; i < checks_.size(); ++i)
    parts.Fill(checks_[i], std::string(kChecks) + "/" + std::to_string(i));
  drag_ = Owner().GetComponent<UIDragAndDropElementFood>();
  if (drag_)
    drop_ = drag_->OnCorrectDropFinished.Subscribe([this](RectTransform& rect) { CorrectDrag(rect); });
}

void FoodElement::ShowAsFood(const std::string& picture) {
  foodData.image = picture;
  if (picture_) {
    picture_->picture = picture;
    picture_->Owner().SetActive(true);
  }
  if (card_) card_->SetActive(false);
}

// Needs foodData.image set beforehand, since the card picture is taken from it. A count of 2 shows
// marks 0 and 1 and hides mark 2.
void FoodElement::ShowAsCard(int count) {
  foodData.counter = count;
  foodData.shelf = true;
  foodData.track = 0;
  if (drag_) drag_->SetDraggable(false);
  if (picture_) picture_->Owner().SetActive(false);
  if (card_) card_->SetActive(true);
  if (cardPicture_) cardPicture_->picture = foodData.image;
  if (count_) count_->SetText(std::to_string(count));
  for (size_t i = 0; i < checks_.size(); ++i) {
    if (checks_[i]) checks_[i]->Owner().SetActive(static_cast<int>(i) < count);
  }
  // No track count is -1, so the next update redraws the marks even while track is still 0.
  shownTrack_ = -1;
}

void FoodElement::OnUpdate(float /*dt*/) {
  if (!foodData.shelf || foodData.track == shownTrack_) return;
  shownTrack_ = foodData.track;
  // Past the ask every mark stays filled.
  const int filled = std::min(foodData.track, static_cast<int>(checks_.size()));
  // With track 2, marks 0 and 1 are filled and mark 2 is empty.
  for (size_t i = 0; i < checks_.size(); ++i) {
    if (checks_[i]) checks_[i]->picture = static_cast<int>(i) < filled ? kCheckFilled : kCheckEmpty;
  }
}

void FoodElement::CorrectDrag(RectTransform& /*rect*/) {
  GameObject* shelf = Owner().Parent();
  auto* bank = GetScene() ? GetScene()->FindComponent<FoodBank>() : nullptr;
  if (!shelf || !bank) return;
  bank->CheckForAllCorrect(foodData);
  FoodElement* replacement = bank->SpawnFood(*shelf);
  if (!replacement) return;
  // The whole record is copied first and the fields that differ are overwritten after it; in the
  // other order the copy would undo them.
  replacement->foodData = foodData;
  replacement->transformIndex = transformIndex;
  replacement->ShowAsFood(foodData.image);
  replacement->foodData.collected = false;
  // A piece with 2 still wanted leaves a replacement with 1, which stays a target; the one after
  // that has 0 and is no longer a target.
  replacement->foodData.counter = foodData.counter - 1;
  bank->ControlCounters(replacement->foodData, replacement->foodData.counter);
  replacement->foodData.target = replacement->foodData.counter > 0;
  // SpawnFood adds the food as the last child, so it has to be moved to the slot. A negative index
  // is raised to 0 first, because cast to size_t it would become huge.
  replacement->Owner().SetSiblingIndex(static_cast<size_t>(std::max(transformIndex, 0)));
  // In the box the piece stays put: dragged again it would count twice.
  if (drag_) drag_->SetDraggable(false);
}

}  // namespace kt
