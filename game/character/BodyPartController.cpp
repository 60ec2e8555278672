/*
 * Turns one picture button into a tap handler for the dressing screen. OnCreated finds the picture
 * and the mark and subscribes to the click. The manager then sets customizationManager and calls
 * SetDefaultData, and a tap hands the button back to that manager, which reads Picture and
 * _targetBodyPart to learn what was chosen.
 */
#include "game/character/BodyPartController.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenParts.h"
#include "game/character/CharacterCustomizationManager.h"
#include "game/core/EnumValue.h"

namespace kt {

const ComponentFields<BodyPartController>& BodyPartController::Fields() {
  using B = BodyPartController;
  static const auto fields = ComponentFields<B>()
                                 .Field("_targetBodyPart", &B::_targetBodyPart, EnumValue<TypeOfTab>{})
                                 .Copied(&B::_image)
                                 .Copied(&B::selectedIcon);
  return fields;
}

std::unique_ptr<Component> BodyPartController::Clone() const {
  return Fields().Clone(*this);
}

void BodyPartController::RemapReferences(const CopyMap& copies) {
  _image.Remap(copies);
  selectedIcon.Remap(copies);
}

void BodyPartController::OnCreated() {
  // The picture and the mark are the second and third children.
  if (Owner().ChildCount() >= 3) {
    // References that are already set are kept; just the gaps are filled by child position.
    if (!_image) _image = Owner().Child(1)->GetComponent<Image>();
    if (!selectedIcon) selectedIcon = Owner().Child(2);
  }
  click_ = ScreenParts(Owner(), "BodyPartController").OnClick(&Owner(), Owner().Name(), [this] {
    OnAssignImage();
  });
}

void BodyPartController::SetDefaultData(const std::string& image, TypeOfTab targetBodyPart) {
  if (_image) _image->picture = image;
  _targetBodyPart = targetBodyPart;
  if (selectedIcon) selectedIcon->SetActive(false);
}

const std::string& BodyPartController::Picture() const {
  // The result is a reference, so the empty answer has to outlive the call.
  static const std::string none;
  if (const Image* image = _image.Get()) return image->picture;
  return none;
}

void BodyPartController::OnAssignImage() {
  if (customizationManager) customizationManager->OnPictureTapped(*this);
}

}  // namespace kt
