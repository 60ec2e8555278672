#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ScrollView.h"

namespace kt {

class PlayerData;

// Mirrors a row for Arabic each time it becomes active, and again at each language switch while
// it is active: its horizontal layout group runs right to left from the side facing the one it
// starts from in English, and the optional scroll view starts at the right end (at the left end
// in English).
// The scroll waits 0.02 s so that the row has been laid out again when the position is set.
class ChangeAligmentPerLan : public Component {
 public:
  static constexpr float kScrollDelay = 0.02f;

  explicit ChangeAligmentPerLan(const PlayerData& playerData) : playerData(playerData) {}

  const PlayerData& playerData;
  Ref<ScrollView> scrollRect;

 protected:
  void OnShown() override;
  void OnHidden() override;

 private:
  void Apply(bool arabic);

  bool alignmentMirrored_ = false;
  Subscription onEnglish_;
  Subscription onArabic_;
};

}  // namespace kt
