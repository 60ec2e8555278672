#pragma once
#include <array>

#include "engine/scene/Geometry.h"

namespace kt {

class GameObject;

// Every object's transform is a screen rectangle placed inside its parent's rectangle.
// Anchors and pivot are fractions of the rectangles, (0,0) the top-left corner; the position of an
// object is its pivot point. The scene root is the canvas: pivot (0,0), size = the canvas size.
class RectTransform {
 public:
  explicit RectTransform(GameObject& owner) : owner_(&owner) {}

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};   // pivot offset from the anchors' reference point
  Vec2 sizeDelta{100, 100};  // size beyond what the anchors span
  Vec2 localScale{1, 1};
  float localRotation = 0;  // degrees, clockwise on screen

  // Size of this rectangle in its own (unscaled) space.
  Vec2 Size() const;
  // Its size inside a parent of the given size.
  Vec2 SizeIn(Vec2 parentSize) const;
  // The rectangle in its own space: the pivot is the origin.
  Rect LocalRect() const;
  // Where the pivot sits in the parent's space.
  Vec2 LocalPosition() const;
  void SetLocalPosition(Vec2 position);
  Affine LocalToParent() const;
  Affine LocalToWorld() const;
  // The pivot on the canvas.
  Vec2 WorldPosition() const;
  void SetWorldPosition(Vec2 position);
  // Top-left, top-right, bottom-right, bottom-left on the canvas.
  std::array<Vec2, 4> WorldCorners() const;
  // The axis-aligned box around the world corners.
  Rect WorldBounds() const;
  // Stretches to fill the parent exactly.
  void Stretch();
  // Fixed size at a point of the parent given by anchor (which is also the pivot).
  void Place(Vec2 anchor, Vec2 position, Vec2 size);

  void CopyValuesFrom(const RectTransform& other);

 private:
  // Where this rectangle sits on the canvas and its size, found in one pass up the parents.
  struct Frame {
    Affine toWorld;
    Vec2 size;
  };
  Frame WorldFrame() const;
  Vec2 PositionIn(const RectTransform& parent, Vec2 parentSize) const;
  static Rect RectOf(Vec2 size, Vec2 pivot);
  const RectTransform* ParentTransform() const;
  GameObject* owner_;
};

}  // namespace kt
