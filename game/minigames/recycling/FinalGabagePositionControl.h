#pragma once
#include <memory>

#include "engine/fields/ComponentFields.h"
#include "engine/scene/Event.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Ref.h"
#include "game/minigames/MiniGameBase.h"

namespace kt {

// Keeps an object of a game where it stood when it was last shown: whatever moved it during a
// play, the game's end puts it back there.
class FinalGabagePositionControl : public Component {
 public:
  // The game whose end resets the position; the nearest one above when not set.
  Ref<MiniGameBase> garbageCollecting;
  // The world position taken when the object was shown.
  Vec2 pos;

  void ResetPosition(MiniGameBase::GameEndStat gameEndStat);

  static const ComponentFields<FinalGabagePositionControl>& Fields();
  std::unique_ptr<Component> Clone() const override;
  void RemapReferences(const CopyMap& copies) override;

 protected:
  void OnCreated() override;
  void OnShown() override;

 private:
  Subscription finished_;
};

}  // namespace kt
