#include "game/journal/ActivityTabButton.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace kt {
namespace {

// Places among the tab row's children: the tab behind, the page frame, the tab in front.
constexpr size_t kBehind = 0;
constexpr size_t kInFront = 2;

}  // namespace

void ActivityTabButton::OnCreated() {
  if (!Btn) Btn = Owner().GetComponent<Button>();
  // Remembered at creation, not at the first frame, so a tab that was never shown still resets
  // to its own picture.
  if (Image* image = OwnImage()) initialImage = image->picture;
}

Image* ActivityTabButton::OwnImage() const {
  Image* image = Owner().GetComponent<Image>();
  if (!image) Log::Warning("journal tab " + Owner().Path() + " has no image");
  return image;
}

void ActivityTabButton::SetImage(Image& image) {
  if (Image* own = OwnImage()) own->picture = activeSprite;
  image.picture = passiveSprite;
  if (Button* button = Btn.Get()) button->interactable = false;
  if (Button* other = otherBtn.Get()) other->interactable = true;
}

void ActivityTabButton::ResetSiblings() {
  Owner().SetSiblingIndex(kInFront);
  if (Button* other = otherBtn.Get()) other->Owner().SetSiblingIndex(kBehind);
}

void ActivityTabButton::ResetImage() {
  if (Image* image = OwnImage()) image->picture = initialImage;
}

}  // namespace kt
