#pragma once
#include <memory>
#include <string>

#include "engine/fields/ComponentFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/character/TypeOfTab.h"

namespace kt {

class CharacterCustomizationManager;
class GameObject;
class Image;

// One picture button of the customisation screen. Its children, in order: the marker of the
// stored choice, the picture, the selection mark. A tap dresses the preview in its picture.
class BodyPartController : public Component {
 public:
  Ref<Image> _image;
  TypeOfTab _targetBodyPart = TypeOfTab::Empty;
  Ref<GameObject> selectedIcon;
  CharacterCustomizationManager* customizationManager = nullptr;

  // Shows the picture, remembers its tab, and hides the selection mark.
  void SetDefaultData(const std::string& image, TypeOfTab targetBodyPart);
  void OnAssignImage();
  const std::string& Picture() const;

  static const ComponentFields<BodyPartController>& Fields();
  std::unique_ptr<Component> Clone() const override;
  void RemapReferences(const CopyMap& copies) override;

 protected:
  void OnCreated() override;

 private:
  Subscription click_;
};

}  // namespace kt
