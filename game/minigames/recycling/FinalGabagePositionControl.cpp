/*
 * Takes the object's world position whenever it is shown and writes it back when the game reports
 * its end, whatever the result.
 */
#include "game/minigames/recycling/FinalGabagePositionControl.h"

#include "engine/scene/GameObject.h"

namespace kt {

const ComponentFields<FinalGabagePositionControl>& FinalGabagePositionControl::Fields() {
  using C = FinalGabagePositionControl;
  static const auto fields = ComponentFields<C>().Copied(&C::garbageCollecting).Copied(&C::pos);
  return fields;
}

std::unique_ptr<Component> FinalGabagePositionControl::Clone() const {
  return Fields().Clone(*this);
}

// A copied component still refers to the source's game; this points it at the matching copy.
void FinalGabagePositionControl::RemapReferences(const CopyMap& copies) {
  garbageCollecting.Remap(copies);
}

void FinalGabagePositionControl::OnCreated() {
  // A game set beforehand is kept; with none set or found above, the position is never reset by
  // itself.
  if (!garbageCollecting) garbageCollecting = Owner().GetComponentInParent<MiniGameBase>();
  if (garbageCollecting)
    finished_ = garbageCollecting->OnGameFinished.Subscribe(
        [this](MiniGameBase::GameEndStat stat) { ResetPosition(stat); });
}

void FinalGabagePositionControl::OnShown() {
  pos = Owner().Transform().WorldPosition();
}

void FinalGabagePositionControl::ResetPosition(MiniGameBase::GameEndStat /*gameEndStat*/) {
  Owner().Transform().SetWorldPosition(pos);
}

}  // namespace kt
