#pragma once
#include <vector>

#include "engine/fields/ComponentFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"

namespace kt {

class GameObject;

enum class ChildAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  friend bool operator==(const Padding&, const Padding&) = default;
};

// Places the active children one after another along an axis, each keeping its own size. It
// lays out when shown and afterwards only when a setting, its own size or the set, order or sizes
// of its children change, so it never fights a tween that moves a child.
class LayoutGroup : public Component {
 public:
  float spacing = 0;
  Padding padding;
  // Where the row sits when it is shorter than the rectangle, and each child across the axis.
  ChildAlignment childAlignment = ChildAlignment::UpperLeft;
  // The last child first (right-to-left rows).
  bool reverseArrangement = false;
  // Resizes this rectangle along the axis to hold the children exactly (scroll content).
  bool fitToChildren = false;

  static const ComponentFields<LayoutGroup>& Fields();

  bool Horizontal() const { return horizontal_; }
  // Lays out at once.
  void Rebuild();
  // Lays out if anything it depends on changed since the last layout.
  void RebuildIfChanged();

 protected:
  explicit LayoutGroup(bool horizontal) : horizontal_(horizontal) {}
  void CopySettingsTo(LayoutGroup& other) const;

  void OnShown() override { Rebuild(); }
  void OnUpdate(float /*dt*/) override { RebuildIfChanged(); }

 private:
  // What the last layout depended on, kept to tell whether anything changed since.
  struct Snapshot {
    float spacing = 0;
    Padding padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;
    bool reverseArrangement = false;
    bool fitToChildren = false;
    Vec2 size;
    std::vector<GameObject*> children;  // in arrangement order
    std::vector<Vec2> childSizes;
  };
  // Refills the snapshot in place (its storage is reused: a frame allocates nothing).
  void Take(Snapshot& into) const;
  bool Changed() const;
  // The arranged children (active, not destroyed) in arrangement order, with their sizes.
  template <typename Visit>
  void ForEachArranged(Vec2 size, Visit&& visit) const;

  bool horizontal_;
  Snapshot laidOut_;
  bool everLaidOut_ = false;
};

}  // namespace kt
