#pragma once
#include <memory>
#include <string>

#include "engine/fields/ComponentFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace kt {

class FoodBankMiniGame;
class GameObject;
class UIDragAndDropElement;

// An object of the sorting game, beside its drag element. Dropped in the box in the food mode it
// is counted by its kind: a wanted piece stays in the box (the anchor point, where it was
// dropped, or beside the pieces already there when it would lie on them) and is dragged no more,
// so it never counts twice; anything else vanishes. In the
// animal mode the drop moves the animal game on a stage instead.
class ObjectSelection : public Component {
 public:
  // The object's kind.
  int id = 0;
  // Where placed pieces go, a path below the game; the game's box when empty.
  std::string anchorPath;
  Ref<GameObject> anchorPoint;
  Ref<FoodBankMiniGame> foodBankMiniGame;

  static const ComponentFields<ObjectSelection>& Fields();
  std::unique_ptr<Component> Clone() const override;
  void RemapReferences(const CopyMap& copies) override;

 protected:
  void OnCreated() override;
  void OnShown() override;
  void OnHidden() override;

 private:
  void Dropped();
  void IntoTheBox();

  Ref<UIDragAndDropElement> uIDragAndDropElement_;
  Subscription drop_;
  bool placed_ = false;
};

}  // namespace kt
