/*
 * Works out where a rectangle lies from its own values and those of its ancestors. Nothing is
 * cached: a query climbs the parents again, so an ancestor's change shows at once and the cost
 * grows with depth. Sizes stay unscaled on the way down, while scale and rotation travel in the
 * matrix. Without a parent, anchoredPosition and sizeDelta are the position and size themselves.
 */
#include "engine/scene/RectTransform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace kt {

const RectTransform* RectTransform::ParentTransform() const {
  const GameObject* parent = owner_->Parent();
  return parent ? &parent->Transform() : nullptr;
}

Vec2 RectTransform::SizeIn(Vec2 parentSize) const {
  // Anchors 0 and 1 in a parent 1920 wide with sizeDelta -40 give 1880; equal anchors leave
  // sizeDelta alone.
  return parentSize * (anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::RectOf(Vec2 size, Vec2 pivot) {
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::PositionIn(const RectTransform& parent, Vec2 parentSize) const {
  const Rect area = RectOf(parentSize, parent.pivot);
  const Vec2 low{area.x + anchorMin.x * area.w, area.y + anchorMin.y * area.h};
  const Vec2 high{area.x + anchorMax.x * area.w, area.y + anchorMax.y * area.h};
  // The pivot also picks the reference point between the anchors. In a parent 200 wide with pivot
  // 0.5, anchors 0.25 and 0.75 lie at -50 and 50; with pivot 0 and an offset of 10 the result is
  // -40.
  return low + (high - low) * pivot + anchoredPosition;
}

RectTransform::Frame RectTransform::WorldFrame() const {
  const RectTransform* parent = ParentTransform();
  if (!parent) return {Affine::Compose(anchoredPosition, localRotation, localScale), sizeDelta};
  Frame frame = parent->WorldFrame();
  const Vec2 position = PositionIn(*parent, frame.size);
  Affine& m = frame.toWorld;
  if (localRotation == 0) {
    // The product with an unrotated placement, without the terms that are zero (most objects).
    m.tx = m.a * position.x + m.c * position.y + m.tx;
    m.ty = m.b * position.x + m.d * position.y + m.ty;
    // Scaling comes after the translation, which needs the parent's coefficients unchanged.
    m.a *= localScale.x;
    m.b *= localScale.x;
    m.c *= localScale.y;
    m.d *= localScale.y;
  } else {
    m = m * Affine::Compose(position, localRotation, localScale);
  }
  // Until here frame.size is the parent's size, which PositionIn needed above.
  frame.size = SizeIn(frame.size);
  return frame;
}

Vec2 RectTransform::Size() const {
  const RectTransform* parent = ParentTransform();
  return parent ? SizeIn(parent->Size()) : sizeDelta;
}

Rect RectTransform::LocalRect() const {
  return RectOf(Size(), pivot);
}

Vec2 RectTransform::LocalPosition() const {
  const RectTransform* parent = ParentTransform();
  return parent ? PositionIn(*parent, parent->Size()) : anchoredPosition;
}

void RectTransform::SetLocalPosition(Vec2 position) {
  // Shifting by the difference leaves the anchors' share untouched: with offset 10 and position
  // -40, asking for 0 gives offset 50.
  anchoredPosition = anchoredPosition + (position - LocalPosition());
}

Affine RectTransform::LocalToParent() const {
  return Affine::Compose(LocalPosition(), localRotation, localScale);
}

Affine RectTransform::LocalToWorld() const {
  return WorldFrame().toWorld;
}

Vec2 RectTransform::WorldPosition() const {
  const RectTransform* parent = ParentTransform();
  if (!parent) return anchoredPosition;
  const Frame above = parent->WorldFrame();
  // The parent's map is enough, since an object's own scale and rotation turn around its pivot and
  // don't move it.
  return above.toWorld.Apply(PositionIn(*parent, above.size));
}

void RectTransform::SetWorldPosition(Vec2 position) {
  const RectTransform* parent = ParentTransform();
  if (!parent) {
    SetLocalPosition(position);
    return;
  }
  const Frame above = parent->WorldFrame();
  const Vec2 local = above.toWorld.Inverse().Apply(position);
  // The same shift as in SetLocalPosition, reusing the parent size already found instead of
  // climbing again.
  anchoredPosition = anchoredPosition + (local - PositionIn(*parent, above.size));
}

std::array<Vec2, 4> RectTransform::WorldCorners() const {
  const Frame frame = WorldFrame();
  const Affine& m = frame.toWorld;
  // Corners are taken in the rectangle's own space, so after a rotation the first need not be the
  // leftmost or topmost.
  const Rect r = RectOf(frame.size, pivot);
  return {m.Apply({r.x, r.y}), m.Apply({r.Right(), r.y}), m.Apply({r.Right(), r.Bottom()}),
          m.Apply({r.x, r.Bottom()})};
}

Rect RectTransform::WorldBounds() const {
  const auto corners = WorldCorners();
  // Starts from a real corner; starting from zero would stretch the box to the canvas origin.
  float left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
  for (const Vec2& c : corners) {
    left = std::min(left, c.x);
    right = std::max(right, c.x);
    top = std::min(top, c.y);
    bottom = std::max(bottom, c.y);
  }
  return {left, top, right - left, bottom - top};
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  anchoredPosition = {};
  sizeDelta = {};
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
  // With anchor (1, 1) and position (-20, -20), the bottom-right corner sits 20 units inside the
  // parent's. Scale and rotation keep their values.
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::CopyValuesFrom(const RectTransform& other) {
  // owner_ is left out, so this transform stays tied to its own object and parent.
  anchorMin = other.anchorMin;
  anchorMax = other.anchorMax;
  pivot = other.pivot;
  anchoredPosition = other.anchoredPosition;
  sizeDelta = other.sizeDelta;
  localScale = other.localScale;
  localRotation = other.localRotation;
}

}  // namespace kt
