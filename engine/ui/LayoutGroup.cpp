/*
 * Lays children out in a row or column from a snapshot of the settings, the group's own size and
 * the arranged children. Rebuild fills the snapshot, adds up the row, optionally resizes the group
 * and then positions each child. Changed compares the present state with that same snapshot, so
 * Rebuild has to leave it describing the finished layout. Both collect children through
 * ForEachArranged, which keeps their filtering, order and measured sizes in agreement.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"

namespace kt {
namespace {

// The alignment as fractions of the free space: (0, 0) top-left, (1, 1) bottom-right.
Vec2 Fractions(ChildAlignment alignment) {
  // Relies on the enumerators running row by row, three to a row: MiddleRight is 5, so column 2
  // and row 1 give (1, 0.5). Reordering the enum would break this.
  const int index = static_cast<int>(alignment);
  const int column = index % 3, row = index / 3;
  return {column / 2.0f, row / 2.0f};
}

// [left, right, top, bottom]
struct PaddingValue {
  bool Read(const FieldJson& in, Padding& out, FieldContext& context, const std::string& key) const {
    if (!in.is_array() || in.size() != 4) {
      context.Warn("\"" + key + "\" must be four numbers: left, right, top, bottom");
      return false;
    }
    // Read into a local first, so that a bad third number leaves out untouched instead of half
    // written.
    Padding value;
    const FloatValue any;
    float* sides[] = {&value.left, &value.right, &value.top, &value.bottom};
    for (size_t i = 0; i < 4; ++i) {
      if (!any.Read(in[i], *sides[i], context, key)) return false;
    }
    out = value;
    return true;
  }
  FieldDump Write(const Padding& p) const { return FieldDump::array({p.left, p.right, p.top, p.bottom}); }
};

}  // namespace

// The visitor returns false to end the walk early. Sizes are resolved against the given size,
// since a child's size may depend on its parent's.
template <typename Visit>
void LayoutGroup::ForEachArranged(Vec2 size, Visit&& visit) const {
  const GameObject& owner = Owner();
  const size_t count = owner.ChildCount();
  for (size_t k = 0; k < count; ++k) {
    // With three children and reverseArrangement set, k = 0, 1, 2 visits children 2, 1, 0.
    GameObject* child = owner.Child(reverseArrangement ? count - 1 - k : k);
    if (!child->ActiveSelf() || child->IsDestroyed()) continue;
    if (!visit(child, child->Transform().SizeIn(size))) return;
  }
}

// The lists are cleared and refilled together, so children[i] and childSizes[i] describe the same
// object.
void LayoutGroup::Take(Snapshot& into) const {
  into.spacing = spacing;
  into.padding = padding;
  into.childAlignment = childAlignment;
  into.reverseArrangement = reverseArrangement;
  into.fitToChildren = fitToChildren;
  into.size = Owner().Transform().Size();
  into.children.clear();
  into.childSizes.clear();
  ForEachArranged(into.size, [&into](GameObject* child, Vec2 childSize) {
    into.children.push_back(child);
    into.childSizes.push_back(childSize);
    return true;
  });
}

bool LayoutGroup::Changed() const {
  const Snapshot& last = laidOut_;
  // Before the first layout the snapshot holds only defaults, which could match the real settings
  // by chance, so everLaidOut_ decides first.
  if (!everLaidOut_ || spacing != last.spacing || !(padding == last.padding) ||
      childAlignment != last.childAlignment || reverseArrangement != last.reverseArrangement ||
      fitToChildren != last.fitToChildren) {
    return true;
  }
  const Vec2 size = Owner().Transform().Size();
  if (!(size == last.size)) return true;
  size_t seen = 0;
  bool changed = false;
  ForEachArranged(size, [&](GameObject* child, Vec2 childSize) {
    // The length test must come first: it catches an added child and keeps the two lookups after
    // it within bounds. Pointers are only compared here, never followed, so a child that has since
    // gone does no harm.
    changed =
        seen == last.children.size() || last.children[seen] != child || !(last.childSizes[seen] == childSize);
    ++seen;
    return !changed;
  });
  // A removed last child produces no mismatch during the walk; only the shorter count shows it.
  return changed || seen != last.children.size();
}

void LayoutGroup::RebuildIfChanged() {
  if (Changed()) Rebuild();
}

void LayoutGroup::Rebuild() {
  // Work in "main" (along the row) and "cross" coordinates so both directions share one path.
  const auto main = [this](Vec2 v) { return horizontal_ ? v.x : v.y; };
  const auto cross = [this](Vec2 v) { return horizontal_ ? v.y : v.x; };
  const float mainStart = horizontal_ ? padding.left : padding.top;
  const float mainEnd = horizontal_ ? padding.right : padding.bottom;
  const float crossStart = horizontal_ ? padding.top : padding.left;
  const float crossEnd = horizontal_ ? padding.bottom : padding.right;
  // The same fractions serve both directions: UpperRight is (1, 0), which puts a horizontal row at
  // its far end but a vertical one at its start, against the right side.
  const Vec2 fractions = Fractions(childAlignment);
  const float mainFraction = main(fractions), crossFraction = cross(fractions);

  Snapshot& snapshot = laidOut_;
  Take(snapshot);
  float row = 0;
  for (const Vec2& size : snapshot.childSizes) row += main(size);
  // Spacing lies between children only. The empty check matters because size() - 1 would wrap
  // around to a huge unsigned number.
  if (!snapshot.children.empty()) row += spacing * static_cast<float>(snapshot.children.size() - 1);

  RectTransform& own = Owner().Transform();
  if (fitToChildren) {
    const float wanted = row + mainStart + mainEnd;
    (horizontal_ ? own.sizeDelta.x : own.sizeDelta.y) += wanted - main(own.Size());
    // Records the size after the resize; otherwise the next Changed would see the group's own
    // adjustment as a change and lay out again.
    snapshot.size = own.Size();
  }

  const Rect area = own.LocalRect();
  const float areaMain = horizontal_ ? area.x : area.y;
  const float areaCross = horizontal_ ? area.y : area.x;
  const float freeMain = main(snapshot.size) - mainStart - mainEnd - row;
  const float innerCross = cross(snapshot.size) - crossStart - crossEnd;
  // For a width of 300, padding of 10 at each end, two children 100 wide and spacing 20, row is
  // 220 and freeMain 60. Centred, the first child starts 10 + 30 = 40 from the left edge and the
  // second at 160. When the row is too long freeMain is negative, so a centred row overhangs both
  // ends equally.
  float at = areaMain + mainStart + freeMain * mainFraction;
  for (size_t i = 0; i < snapshot.children.size(); ++i) {
    RectTransform& child = snapshot.children[i]->Transform();
    const Vec2 size = snapshot.childSizes[i];
    const float across = areaCross + crossStart + (innerCross - cross(size)) * crossFraction;
    const Vec2 topLeft = horizontal_ ? Vec2{at, across} : Vec2{across, at};
    // The position set is that of the pivot, so the top-left corner is moved by the pivot's share
    // of the size: 50 for a child 100 wide with pivot 0.5.
    child.SetLocalPosition(topLeft + size * child.pivot);
    at += main(size) + spacing;
  }
  everLaidOut_ = true;
}

const ComponentFields<LayoutGroup>& LayoutGroup::Fields() {
  using A = ChildAlignment;
  static const auto fields = ComponentFields<LayoutGroup>()
                                 .Field("spacing", &LayoutGroup::spacing, FloatValue{})
                                 .Field("padding", &LayoutGroup::padding, PaddingValue{})
                                 .Field("childAlignment", &LayoutGroup::childAlignment,
                                        ChoiceValue<A>{{{"upperLeft", A::UpperLeft},
                                                        {"upperCenter", A::UpperCenter},
                                                        {"upperRight", A::UpperRight},
                                                        {"middleLeft", A::MiddleLeft},
                                                        {"middleCenter", A::MiddleCenter},
                                                        {"middleRight", A::MiddleRight},
                                                        {"lowerLeft", A::LowerLeft},
                                                        {"lowerCenter", A::LowerCenter},
                                                        {"lowerRight", A::LowerRight}}})
                                 .Field("reverse", &LayoutGroup::reverseArrangement, BoolValue{})
                                 .Field("fitToChildren", &LayoutGroup::fitToChildren, BoolValue{});
  return fields;
}

void LayoutGroup::CopySettingsTo(LayoutGroup& other) const {
  Fields().CopyTo(*this, other);
}

}  // namespace kt
