#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kt {

class Label;

// One row of the leaderboard. Its labels are found by name below its object when it is
// created: PlayerName and Value, and optionally Value_1, JoyStars and Place; an optional Own
// object marks the child's own row, and the optional Medals object's children are shown one for
// each of the first places (the first child for the first place).
class LeaderBoardCell : public Component {
 public:
  Ref<Label> playerName;
  Ref<Label> value;
  Ref<Label> value_1;
  Ref<Label> joyStars;
  Ref<Label> place;
  Ref<GameObject> own;
  Ref<GameObject> medals;

  // The name; then the value, the second value and the joy stars, each when given and its
  // label exists.
  void FillData(const std::vector<std::string>& texts);
  // The position counted from 0, shown from 1.
  void SetPlace(int position, bool isOwn);

  std::unique_ptr<Component> Clone() const override { return std::make_unique<LeaderBoardCell>(); }

 protected:
  void OnCreated() override;
};

}  // namespace kt
