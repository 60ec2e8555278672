#pragma once
#include "engine/input/PointerEvent.h"

namespace kt {

// Pointer handler interfaces, implemented by components. An object whose active, enabled
// component implements one takes input; an event goes to the nearest handler of its kind on the
// object under the pointer or one of its ancestors.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
};

class PressHandler : public virtual PointerHandler {
 public:
  virtual void OnPointerDown(const PointerEvent& event) = 0;
  // Goes to the object that took the press, wherever the pointer is released.
  virtual void OnPointerUp(const PointerEvent& event) = 0;
};

// A press and a release on the same handler with no drag in between.
class ClickHandler : public virtual PointerHandler {
 public:
  virtual void OnPointerClick(const PointerEvent& event) = 0;
};

// Begins once the pointer has moved past the system's drag threshold; a drag cancels the click.
class DragHandler : public virtual PointerHandler {
 public:
  virtual void OnBeginDrag(const PointerEvent& event) = 0;
  virtual void OnDrag(const PointerEvent& event) = 0;
  virtual void OnEndDrag(const PointerEvent& event) = 0;
};

// A mouse wheel turned over the object: the event's delta is how far, in canvas pixels, what is
// shown should move (positive y: down, bringing into view what lies above).
class ScrollHandler : public virtual PointerHandler {
 public:
  virtual void OnScroll(const PointerEvent& event) = 0;
};

}  // namespace kt
