#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/tween/Tweener.h"

namespace kt {

// How a panel slides: along one local axis of its own object, to GetInTargetPoint when shown
// and to GetOutTargetPoint when hidden, in animationTime seconds.
struct AnimationSettings {
  Axis DirectionAxis = Axis::Y;
  float animationTime = 1;
  float GetInTargetPoint = 0;
  float GetOutTargetPoint = 0;
};

// The base of every panel. It starts out at its hidden place, inactive; opening activates it
// and slides it in, closing slides it out and deactivates it at the end.
class BasePanel : public Component {
 public:
  AnimationSettings _animationSettings;
  bool inNeedForInventory = false;
  // Opened and closed together with this one; none when null.
  BasePanel* secondPanel = nullptr;
  // Where a layout names the second panel: a path from this panel's parent.
  std::string secondPanelPath;

  bool InNeedForInventory() const { return inNeedForInventory; }
  virtual void Open() = 0;
  virtual void Close();
  virtual void ResetView() = 0;
  bool IsOpen() const { return open_; }
  // secondPanel, found at secondPanelPath the first time it is asked for; null when there is
  // none (a path that names no panel is warned about once).
  BasePanel* SecondPanel();

 protected:
  void OnCreated() override;
  void MakeMove(Axis axis, float point);

 private:
  bool open_ = false;
  bool secondLooked_ = false;
};

}  // namespace kt
