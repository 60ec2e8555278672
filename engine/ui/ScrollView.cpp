/*
 * Converts between a normalized position and the content's left edge, both taken from current
 * world bounds, so no scroll position is stored. Setting a position and dragging each measure
 * first, then pass a target edge to MoveContent, which alone shifts the content and raises the
 * event.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/LayoutGroup.h"

namespace kt {

bool ScrollView::Measure(Extent& extent) const {
  extent.content = content.Get();
  if (!extent.content) return false;
  // A pending layout may resize the content, so it has to run before the bounds are read.
  if (auto* layout = extent.content->GetComponent<LayoutGroup>()) layout->RebuildIfChanged();
  const GameObject* view = viewport.Get() ? viewport.Get() : &Owner();
  const Rect viewRect = view->Transform().WorldBounds();
  const Rect contentRect = extent.content->Transform().WorldBounds();
  extent.viewLeft = viewRect.x;
  extent.contentLeft = contentRect.x;
  extent.range = contentRect.w - viewRect.w;
  return true;
}

float ScrollView::HorizontalNormalizedPosition() const {
  Extent extent;
  // With equal widths there is no distance to divide by.
  if (!Measure(extent) || std::abs(extent.range) < 1e-3f) return 0;
  return (extent.viewLeft - extent.contentLeft) / extent.range;
}

void ScrollView::SetHorizontalNormalizedPosition(float position) {
  Extent extent;
  if (!std::isfinite(position) || !Measure(extent)) return;
  // Content 100 wide in a viewport 200 wide has range -100, so position 1 puts its left edge 100
  // to the right.
  MoveContent(extent, extent.viewLeft - position * extent.range);
}

void ScrollView::OnDrag(const PointerEvent& event) {
  Extent extent;
  if (!Measure(extent) || extent.range <= 0) return;
  // With range 300 and viewLeft 0 the left edge stays within -300 to 0. The check for a positive
  // range above keeps these bounds in order, as std::clamp requires.
  const float left =
      std::clamp(extent.contentLeft + event.delta.x, extent.viewLeft - extent.range, extent.viewLeft);
  MoveContent(extent, left);
}

void ScrollView::MoveContent(const Extent& extent, float left) {
  const float shift = left - extent.contentLeft;
  if (std::abs(shift) < 1e-4f) return;
  RectTransform& transform = extent.content->Transform();
  transform.SetWorldPosition(transform.WorldPosition() + Vec2{shift, 0});
  OnValueChanged.Raise(HorizontalNormalizedPosition());
}

const ComponentFields<ScrollView>& ScrollView::Fields() {
  static const auto fields =
      ComponentFields<ScrollView>().Copied(&ScrollView::content).Copied(&ScrollView::viewport);
  return fields;
}

std::unique_ptr<Component> ScrollView::Clone() const {
  return Fields().Clone(*this);
}

void ScrollView::RemapReferences(const CopyMap& copies) {
  content.Remap(copies);
  viewport.Remap(copies);
}

}  // namespace kt
