/*
 * Shows a long journal list while keeping objects only for the rows in view. Show parses the flat
 * list into rows_, each with its kind, payload index and offset, and sizes the content to fit them
 * all. Scrolling clamps the offset and calls Refresh, which moves the content, returns rows that
 * left the view to the ObjectPool and spawns those that came in. The list given to Show is kept by
 * pointer, so it must outlive the rows shown from it.
 */
#include "game/journal/ActivityRowWindow.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/platform/Log.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "game/journal/ActivityData.h"
#include "game/journal/StarAmountText.h"

namespace kt {
namespace {

void SetLabel(GameObject& row, size_t child, std::string text) {
  GameObject* holder = row.Child(child);
  Label* label = holder ? holder->GetComponent<Label>() : nullptr;
  // A row template lacking this label still appears, without its text.
  if (label) {
    label->SetText(std::move(text));
  } else {
    Log::Warning("journal row " + row.Name() + " has no label at child " + std::to_string(child));
  }
}

}  // namespace

void ActivityRowWindow::OnCreated() {
  GameObject* viewport = Owner().Parent();
  // The parent is the viewport; its mask clips rows that are only partly in view. A mask already
  // there is kept.
  if (viewport && !viewport->GetComponent<RectMask>()) viewport->AddComponent<RectMask>();
}

const ActivityRowWindow::RowKind& ActivityRowWindow::KindOf(Kind kind) const {
  switch (kind) {
    case Kind::Joy:
      return kinds_.joy;
    case Kind::Community:
      return kinds_.community;
    case Kind::Financial:
      return kinds_.financial;
    case Kind::Activity:
      break;
  }
  return kinds_.activity;
}

void ActivityRowWindow::Show(const std::vector<std::string>& list, const RowKinds& kinds) {
  // Releases the rows of the previous list before its pointer and templates are replaced.
  Clear();
  list_ = &list;
  kinds_ = kinds;
  // Needs kinds_ to be set already, as the row heights come from it.
  Build(list);
  scroll_ = 0;
  RectTransform& content = Owner().Transform();
  content.anchorMin = {0, 0};
  content.anchorMax = {1, 0};
  content.pivot = {0.5f, 0};
  content.sizeDelta = {0, contentHeight_};
  Refresh();
}

void ActivityRowWindow::Build(const std::vector<std::string>& list) {
  rows_.clear();
  size_t skipped = 0;
  float top = 0;
  // The index moves inside the loop: by 2 past a whole entry, by 1 past a string that is no
  // marker, so that reading resumes at the next marker.
  for (size_t i = 0; i < list.size();) {
    const std::string& marker = list[i];
    std::optional<Kind> kind;
    if (marker == ActivityData::kActivity) kind = Kind::Activity;
    if (marker == ActivityData::kJoyStars) kind = Kind::Joy;
    if (marker == ActivityData::kCommunityStars) kind = Kind::Community;
    if (marker == ActivityData::kFinancialStars) kind = Kind::Financial;
    // A payload is never read as a marker, even one that happens to be a single letter.
    if (!kind || i + 1 >= list.size()) {
      ++skipped;
      ++i;
      continue;
    }
    Row row{*kind, static_cast<std::uint32_t>(i + 1), top, 0};
    if (*kind != Kind::Activity) {
      // Parsed before the row is stored, so an unreadable amount takes no space in the layout.
      const auto amount = StarAmountText::Parse(list[i + 1]);
      if (!amount) {
        ++skipped;
        i += 2;
        continue;
      }
      row.amount = *amount;
    }
    rows_.push_back(row);
    top += KindOf(*kind).height + spacing;
    i += 2;
  }
  // Drops the gap after the last row. Heights 40 and 60 with spacing 10 give offsets 0 and 50, a
  // running total of 120 and a content height of 110.
  contentHeight_ = rows_.empty() ? 0 : top - spacing;
  if (skipped > 0) {
    Log::Warning(
        "journal: " + std::to_string(skipped) +
        " strings of the list are neither a marker with its payload nor a star amount; they are not shown");
  }
}

void ActivityRowWindow::Clear() {
  ObjectPool& pool = GetScene()->System<ObjectPool>();
  for (auto it = live_.rbegin(); it != live_.rend(); ++it) pool.Release(*it->second);
  live_.clear();
  // Anything else placed here goes too: the pool destroys what it did not make.
  for (size_t i = Owner().ChildCount(); i-- > 0;) {
    if (GameObject* child = Owner().Child(i); child && !child->IsDestroyed()) pool.Release(*child);
  }
  // With no rows left, Refresh spawns nothing and so does not read the old list_.
  rows_.clear();
  contentHeight_ = 0;
  scroll_ = 0;
}

float ActivityRowWindow::ViewHeight() const {
  const GameObject* viewport = Owner().Parent();
  return viewport ? viewport->Transform().Size().y : 0;
}

float ActivityRowWindow::MaxScroll() const {
  // Content of 800 in a view of 500 scrolls up to 300; content of 300 gives 0 and stays put.
  return std::max(0.0f, contentHeight_ - ViewHeight());
}

float ActivityRowWindow::ScrollPosition() const {
  const float range = MaxScroll();
  // The position is a fraction from 0 to 1; content that fits reports 0 rather than dividing by
  // zero.
  return range > 0 ? scroll_ / range : 0;
}

void ActivityRowWindow::SetScrollPosition(float position) {
  // std::clamp lets NaN through, and it would then end up in scroll_.
  if (!std::isfinite(position)) return;
  ScrollTo(std::clamp(position, 0.0f, 1.0f) * MaxScroll());
}

void ActivityRowWindow::OnDrag(const PointerEvent& event) {
  // The content sits at -scroll_, so subtracting the delta moves it by the same amount as the
  // pointer until the clamp stops it.
  ScrollTo(scroll_ - event.delta.y);
}

void ActivityRowWindow::OnScroll(const PointerEvent& event) {
  ScrollTo(scroll_ - event.delta.y);
}

void ActivityRowWindow::ScrollTo(float offset) {
  scroll_ = std::clamp(offset, 0.0f, MaxScroll());
  Refresh();
}

void ActivityRowWindow::Refresh() {
  Owner().Transform().anchoredPosition = {0, -scroll_};
  const float from = scroll_, to = scroll_ + ViewHeight();
  // Both binary searches need rows_ ordered by offset, as Build leaves it. With rows 40 high,
  // spacing 10, scroll 100 and a view of 100, rows 2 and 3 are chosen: row 1 ends at 90 and row 4
  // starts at 200.
  const auto first = std::partition_point(
      rows_.begin(), rows_.end(), [&](const Row& row) { return row.top + KindOf(row.kind).height <= from; });
  const auto last = std::partition_point(first, rows_.end(), [&](const Row& row) { return row.top < to; });
  const size_t begin = static_cast<size_t>(first - rows_.begin()),
               end = static_cast<size_t>(last - rows_.begin());

  ObjectPool& pool = GetScene()->System<ObjectPool>();
  std::vector<std::pair<size_t, GameObject*>> kept;
  kept.reserve(end - begin);
  for (auto& [index, object] : live_) {
    if (index >= begin && index < end) {
      kept.emplace_back(index, object);
    } else {
      // Released before the loop below spawns, so the pool can hand these objects out again.
      pool.Release(*object);
    }
  }
  live_.clear();
  size_t k = 0;
  // Merges two ascending sequences, which keeps live_ in index order for the next call. Going from
  // rows 2 and 3 to rows 3 and 4 releases 2, keeps 3 and spawns 4. A row whose spawn fails is left
  // out of live_ and tried again at the next Refresh.
  for (size_t index = begin; index < end; ++index) {
    if (k < kept.size() && kept[k].first == index) {
      live_.push_back(kept[k++]);
    } else if (GameObject* object = Spawn(rows_[index])) {
      live_.emplace_back(index, object);
    }
  }
}

GameObject* ActivityRowWindow::Spawn(const Row& row) {
  const RowKind& kind = KindOf(row.kind);
  GameObject* object = GetScene()->System<ObjectPool>().Spawn(kind.element, Owner());
  if (!object) return nullptr;
  // The whole layout is set on every spawn, since a pooled object may have served another row
  // before.
  RectTransform& transform = object->Transform();
  transform.anchorMin = {0, 0};
  transform.anchorMax = {1, 0};
  transform.pivot = {0.5f, 0};
  transform.anchoredPosition = {0, row.top};
  transform.sizeDelta = {0, kind.height};
  transform.localScale = {1, 1};
  if (row.kind == Kind::Activity) {
    // The list only grows while it is shown, but a row must never read past its end.
    SetLabel(*object, 0, row.payload < list_->size() ? (*list_)[row.payload] : std::string());
  } else {
    SetLabel(*object, 1, StarAmountText::Format(row.amount));
  }
  return object;
}

}  // namespace kt
