#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/PointerHandler.h"
#include "engine/pool/ObjectTemplate.h"
#include "engine/scene/Component.h"

namespace kt {

// The rows of the journal's list, oldest at the top, on the content object it sits on (its
// parent is the viewport). A journal can hold thousands of entries, so only the rows that fall
// inside the viewport exist: they come from the scene's pool as the list scrolls and go back to
// it when they leave; the viewport clips the rows at its edges. Dragging up and down scrolls,
// and so does a mouse wheel.
class ActivityRowWindow : public Component, public DragHandler, public ScrollHandler {
 public:
  // One kind of row: its template and its height in reference pixels.
  struct RowKind {
    ObjectTemplate element;
    float height = 90;
  };
  struct RowKinds {
    RowKind activity;
    RowKind joy;
    RowKind community;
    RowKind financial;
  };

  float spacing = 12;

  // Reads a journal list (see ActivityData) and shows its rows from the top. An activity row's
  // first child shows the text; a star row's second child shows the amount. Strings that are
  // neither a marker nor a payload, and amounts that are not numbers, are skipped and logged.
  void Show(const std::vector<std::string>& list, const RowKinds& kinds);
  // Every row back to the pool, the last first.
  void Clear();

  size_t RowCount() const { return rows_.size(); }
  float ContentHeight() const { return contentHeight_; }
  // 0 shows the top of the list, 1 its bottom.
  float ScrollPosition() const;
  void SetScrollPosition(float position);

  void OnBeginDrag(const PointerEvent& /*event*/) override {}
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& /*event*/) override {}
  void OnScroll(const PointerEvent& event) override;

 protected:
  void OnCreated() override;

 private:
  enum class Kind : std::uint8_t { Activity, Joy, Community, Financial };
  struct Row {
    Kind kind;
    std::uint32_t payload;  // index of the payload string in the list
    float top;
    float amount;  // star rows
  };

  void Build(const std::vector<std::string>& list);
  float ViewHeight() const;
  float MaxScroll() const;
  void ScrollTo(float offset);
  // Brings the rows in the viewport into being and sends the others back.
  void Refresh();
  GameObject* Spawn(const Row& row);
  const RowKind& KindOf(Kind kind) const;

  const std::vector<std::string>* list_ = nullptr;
  RowKinds kinds_;
  std::vector<Row> rows_;
  float contentHeight_ = 0;
  float scroll_ = 0;
  // The rows that exist, by row index, in order.
  std::vector<std::pair<size_t, GameObject*>> live_;
};

}  // namespace kt
