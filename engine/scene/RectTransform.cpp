#include "engine/scene/RectTransform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace kt {

const RectTransform* RectTransform::ParentTransform() const {
  const GameObject* parent = owner_->Parent();
  return parent ? &parent->Transform() : nullptr;
}

Vec2 RectTransform::Size() const {
  const RectTransform* parent = ParentTransform();
  if (!parent) return sizeDelta;
  const Vec2 span = parent->Size() * (anchorMax - anchorMin);
  return span + sizeDelta;
}

Rect RectTransform::LocalRect() const {
  const Vec2 size = Size();
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::LocalPosition() const {
  const RectTransform* parent = ParentTransform();
  if (!parent) return anchoredPosition;
  const Rect area = parent->LocalRect();
  const Vec2 low{area.x + anchorMin.x * area.w, area.y + anchorMin.y * area.h};
  const Vec2 high{area.x + anchorMax.x * area.w, area.y + anchorMax.y * area.h};
  return low + (high - low) * pivot + anchoredPosition;
}

void RectTransform::SetLocalPosition(Vec2 position) {
  anchoredPosition = anchoredPosition + (position - LocalPosition());
}

Affine RectTransform::LocalToParent() const {
  return Affine::Compose(LocalPosition(), localRotation, localScale);
}

Affine RectTransform::LocalToWorld() const {
  const RectTransform* parent = ParentTransform();
  return parent ? parent->LocalToWorld() * LocalToParent() : LocalToParent();
}

Vec2 RectTransform::WorldPosition() const {
  const RectTransform* parent = ParentTransform();
  return parent ? parent->LocalToWorld().Apply(LocalPosition()) : LocalPosition();
}

void RectTransform::SetWorldPosition(Vec2 position) {
  const RectTransform* parent = ParentTransform();
  SetLocalPosition(parent ? parent->LocalToWorld().Inverse().Apply(position) : position);
}

std::array<Vec2, 4> RectTransform::WorldCorners() const {
  const Affine m = LocalToWorld();
  const Rect r = LocalRect();
  return {m.Apply({r.x, r.y}), m.Apply({r.Right(), r.y}), m.Apply({r.Right(), r.Bottom()}),
          m.Apply({r.x, r.Bottom()})};
}

Rect RectTransform::WorldBounds() const {
  const auto corners = WorldCorners();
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
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::CopyValuesFrom(const RectTransform& other) {
  anchorMin = other.anchorMin;
  anchorMax = other.anchorMax;
  pivot = other.pivot;
  anchoredPosition = other.anchoredPosition;
  sizeDelta = other.sizeDelta;
  localScale = other.localScale;
  localRotation = other.localRotation;
}

}  // namespace kt
