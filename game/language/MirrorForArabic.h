#pragma once
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace kt {

class PlayerData;

// Mirrors its object for Arabic, which reads from the right: its place in its parent is
// reflected left to right (anchors, pivot and position), a horizontal fill fills from the other
// side and a radial one turns the other way, a label keeps to the other side of its box; with
// picture set, the picture itself is shown flipped. It takes the record's language when it becomes active and
// follows every switch while active; English undoes the mirror.
class MirrorForArabic : public Component {
 public:
  explicit MirrorForArabic(const PlayerData& playerData) : playerData(playerData) {}

  const PlayerData& playerData;
  bool picture = false;

  bool Mirrored() const { return mirrored_; }
  // The copy keeps the mirror state along with the copied rectangle, so it is never turned twice.
  std::unique_ptr<Component> Clone() const override {
    auto copy = std::make_unique<MirrorForArabic>(playerData);
    copy->picture = picture;
    copy->mirrored_ = mirrored_;
    return copy;
  }

 protected:
  void OnShown() override;
  void OnHidden() override;

 private:
  void Apply(bool arabic);

  bool mirrored_ = false;
  Subscription onEnglish_;
  Subscription onArabic_;
};

}  // namespace kt
