/*
 * Turns raw pointer, text and key input into calls on scene components. A press casts a ray, picks
 * its press, click and drag handlers once and stores them under the pointer's id; later moves, the
 * release or a cancel work from that stored record. Text and keys go to one focused component
 * instead. Handlers run in the middle of these methods and may call back into them, so state is
 * updated, copied or erased before a handler is called.
 */
#include "engine/input/InputSystem.h"

#include <cmath>
#include <string>

#include "engine/input/PointerHandler.h"
#include "engine/input/RaycastFilter.h"
#include "engine/input/RaycastTarget.h"
#include "engine/input/TextHandler.h"
#include "engine/platform/Log.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Scene.h"

namespace kt {
namespace {

bool TakesInput(const GameObject& object) {
  for (const auto& component : object.Components()) {
    if (!component->IsActiveAndEnabled()) continue;
    // Every handler interface derives from PointerHandler, so this one cast finds all the kinds.
    if (dynamic_cast<const PointerHandler*>(component.get())) return true;
    if (const auto* target = dynamic_cast<const RaycastTarget*>(component.get());
        target && target->TakesRaycast()) {
      return true;
    }
  }
  return false;
}

// One refusing filter is enough to shut out the object and everything below it.
bool SubtreeAccepts(const GameObject& object, Vec2 position) {
  for (const auto& component : object.Components()) {
    if (!component->IsActiveAndEnabled()) continue;
    if (const auto* filter = dynamic_cast<const RaycastFilter*>(component.get());
        filter && !filter->SubtreeAcceptsRaycast(position)) {
      return false;
    }
  }
  return true;
}

// A NaN or an infinity would spread into the stored positions and the deltas made from them.
bool Finite(Vec2 p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

PointerEvent MakeEvent(Vec2 position, Vec2 delta, int pointerId, Vec2 pressPosition) {
  PointerEvent event;
  event.position = position;
  event.delta = delta;
  event.pointerId = pointerId;
  event.pressPosition = pressPosition;
  return event;
}

}  // namespace

std::optional<Vec2> InputSystem::ToLocal(const GameObject& object, Vec2 position) {
  const Affine toWorld = object.Transform().LocalToWorld();
  // A zero determinant, as from a scale of 0 on one axis, has no inverse to map the point back
  // with.
  if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return std::nullopt;
  return toWorld.Inverse().Apply(position);
}

bool InputSystem::Hits(const GameObject& object, Vec2 position) {
  const std::optional<Vec2> local = ToLocal(object, position);
  return local && object.Transform().LocalRect().Contains(*local);
}

// Walks from the object up to the root and takes the first active, enabled component of the kind.
// A null start, when the ray hit nothing, gives an empty target.
template <typename Handler>
InputSystem::Target InputSystem::FindHandler(GameObject* from) {
  for (GameObject* object = from; object; object = object->Parent()) {
    for (const auto& component : object->Components()) {
      if (dynamic_cast<Handler*>(component.get()) && component->IsActiveAndEnabled()) {
        return component.get();
      }
    }
  }
  return {};
}

template <typename Handler, typename Call>
void InputSystem::Deliver(const Target& target, const char* what, Call&& call, bool evenIfHidden) {
  // With evenIfHidden the component only has to exist still. The cast below relies on the target
  // having been checked for Handler when it was chosen, by FindHandler or by Focus.
  if (!(evenIfHidden ? static_cast<bool>(target) : Live(target))) return;
  RunGuarded([&] { call(*dynamic_cast<Handler*>(target.Get())); },
             [&] { return std::string(what) + " on " + target->Owner().Path(); });
}

GameObject* InputSystem::RaycastIn(GameObject& object, Vec2 position) const {
  if (!object.ActiveSelf() || object.IsDestroyed() || !SubtreeAccepts(object, position)) return nullptr;
  // Later siblings are drawn on top, so they are tried first, and all children before the object
  // itself. The decrement in the condition keeps the unsigned index from wrapping: three children
  // are visited as 2, 1, 0.
  for (size_t i = object.ChildCount(); i-- > 0;) {
    if (GameObject* hit = RaycastIn(*object.Child(i), position)) return hit;
  }
  // The object's rectangle is tested only for itself, so a child reaching outside its parent can
  // still be hit unless a filter refuses the point.
  return TakesInput(object) && Hits(object, position) ? &object : nullptr;
}

GameObject* InputSystem::Raycast(Vec2 position) const {
  return RaycastIn(scene_.Root(), position);
}

void InputSystem::PointerDown(Vec2 position, int pointerId) {
  if (!Finite(position)) {
    Log::Warning("Pointer press at a position that is not a number ignored");
    return;
  }
  if (presses_.contains(pointerId)) PointerCancel(pointerId);  // its release was lost
  GameObject* hit = Raycast(position);

  if (Component* focused = Focused()) {
    bool insideFocused = false;
    // The focus stays when the press lands on the focused component's object or a descendant of
    // it; a press elsewhere, or on nothing, clears it.
    for (GameObject* o = hit; o && !insideFocused; o = o->Parent()) insideFocused = o == &focused->Owner();
    if (!insideFocused) ClearFocus();
  }

  Press press;
  press.pressPosition = press.lastPosition = position;
  press.press = FindHandler<PressHandler>(hit);
  press.click = FindHandler<ClickHandler>(hit);
  press.drag = FindHandler<DragHandler>(hit);
  // Stored before the handler runs, so that a handler asking IsPressed or cancelling this pointer
  // finds the press.
  presses_[pointerId] = press;
  Deliver<PressHandler>(press.press, "OnPointerDown", [&](PressHandler& h) {
    h.OnPointerDown(MakeEvent(position, {}, pointerId, position));
  });
}

void InputSystem::PointerMove(Vec2 position, int pointerId) {
  auto found = presses_.find(pointerId);
  if (found == presses_.end() || !Finite(position)) return;
  Press& press = found->second;
  const Vec2 delta = position - press.lastPosition;
  press.lastPosition = position;
  // With a threshold of 10 and a press at (100, 100), a move to (106, 100) only updates
  // lastPosition. A next move to (112, 100) begins the drag and sends a first OnDrag with delta
  // (12, 0), not (6, 0).
  if (!press.moved && (position - press.pressPosition).Length() >= dragThreshold) {
    press.moved = true;
    // Without a live drag handler the press still counts as moved, which rules out the click.
    press.dragging = Live(press.drag);
    if (press.dragging) {
      const Press begun = press;  // a handler may cancel this press
      Deliver<DragHandler>(begun.drag, "OnBeginDrag", [&](DragHandler& h) {
        h.OnBeginDrag(MakeEvent(position, {}, pointerId, begun.pressPosition));
      });
      // The first drag carries everything moved below the threshold, so nothing is lost.
      Deliver<DragHandler>(begun.drag, "OnDrag", [&](DragHandler& h) {
        h.OnDrag(MakeEvent(position, position - begun.pressPosition, pointerId, begun.pressPosition));
      });
    }
    return;
  }
  if (press.dragging) {
    // Copied because the handler may end this press, which erases the map entry that press refers
    // to.
    const Target drag = press.drag;
    const Vec2 pressPosition = press.pressPosition;
    Deliver<DragHandler>(drag, "OnDrag", [&](DragHandler& h) {
      h.OnDrag(MakeEvent(position, delta, pointerId, pressPosition));
    });
  }
}

// Sends any movement since the last move before the end, so the deltas add up: a drag at (112,
// 100) released at (115, 100) gets OnDrag with (3, 0), then OnEndDrag with no delta.
void InputSystem::FinishDrag(const Press& press, Vec2 position, int pointerId) {
  if (!press.dragging) return;
  if (!(position == press.lastPosition)) {
    Deliver<DragHandler>(press.drag, "OnDrag", [&](DragHandler& h) {
      h.OnDrag(MakeEvent(position, position - press.lastPosition, pointerId, press.pressPosition));
    });
  }
  Deliver<DragHandler>(press.drag, "OnEndDrag", [&](DragHandler& h) {
    h.OnEndDrag(MakeEvent(position, {}, pointerId, press.pressPosition));
  });
}

void InputSystem::PointerUp(Vec2 position, int pointerId) {
  if (!Finite(position)) {
    // The press still has to end, so it ends at its last valid position, without a click.
    PointerCancel(pointerId);
    return;
  }
  auto found = presses_.find(pointerId);
  if (found == presses_.end()) return;
  Press press = found->second;
  // Removed before any handler runs, so a handler that cancels the pointer cannot end the same
  // press twice.
  presses_.erase(found);
  if (!press.moved && (position - press.pressPosition).Length() >= dragThreshold) {
    press.moved = true;  // a jump straight to the release is a swipe, not a tap
  }

  FinishDrag(press, position, pointerId);
  const Vec2 delta = position - press.lastPosition;
  Deliver<PressHandler>(press.press, "OnPointerUp", [&](PressHandler& h) {
    h.OnPointerUp(MakeEvent(position, delta, pointerId, press.pressPosition));
  });
  if (press.moved || !press.click) return;
  // The ray is cast again after OnPointerUp, so changes made there count. Handlers are compared,
  // not objects hit: pressing a button's label and releasing on its background still clicks.
  if (FindHandler<ClickHandler>(Raycast(position)).Get() != press.click.Get()) return;
  Deliver<ClickHandler>(press.click, "OnPointerClick", [&](ClickHandler& h) {
    h.OnPointerClick(MakeEvent(position, delta, pointerId, press.pressPosition));
  });
}

void InputSystem::Scroll(Vec2 position, Vec2 amount) {
  if (!Finite(position) || !Finite(amount)) return;
  // Needs no press: the handler is looked up afresh for each turn of the wheel.
  Deliver<ScrollHandler>(FindHandler<ScrollHandler>(Raycast(position)), "OnScroll", [&](ScrollHandler& h) {
    h.OnScroll(MakeEvent(position, amount, kMousePointer, position));
  });
}

void InputSystem::PointerCancel(int pointerId) {
  auto found = presses_.find(pointerId);
  if (found == presses_.end()) return;
  const Press press = found->second;
  presses_.erase(found);
  FinishDrag(press, press.lastPosition, pointerId);
  Deliver<PressHandler>(press.press, "OnPointerUp", [&](PressHandler& h) {
    h.OnPointerUp(MakeEvent(press.lastPosition, {}, pointerId, press.pressPosition));
  });
}

// Starts again from the first entry each time, because PointerCancel erases it and the handlers it
// calls may change the map.
void InputSystem::CancelAll() {
  while (!presses_.empty()) PointerCancel(presses_.begin()->first);
}

Component* InputSystem::Focused() const {
  // A hidden or disabled component no longer counts as focused, although focus_ keeps it until the
  // focus is cleared or moved.
  return Live(focus_) ? focus_.Get() : nullptr;
}

void InputSystem::Focus(Component& component) {
  if (!dynamic_cast<TextHandler*>(&component)) {
    Log::Warning("Focus refused: no text handler on " + component.Owner().Path());
    return;
  }
  if (focus_.Get() == &component && Live(focus_)) return;
  if (focus_) {
    const Target previous = focus_;
    // Emptied before the old component is told, so that Focused gives null inside its handler.
    focus_ = {};
    Deliver<TextHandler>(
        previous, "OnFocusChanged", [](TextHandler& h) { h.OnFocusChanged(false); }, true);
  }
  focus_ = &component;
  Deliver<TextHandler>(focus_, "OnFocusChanged", [](TextHandler& h) { h.OnFocusChanged(true); });
  // Moving the focus from one live field to another leaves this flag true, so text input is not
  // restarted.
  if (!textInputOn_) {
    textInputOn_ = true;
    OnTextInputChanged.Raise(true);
  }
}

// Harmless without a focus: Deliver skips an empty target, and the event is raised only if text
// input was on.
void InputSystem::ClearFocus() {
  const Target previous = focus_;
  focus_ = {};
  Deliver<TextHandler>(
      previous, "OnFocusChanged", [](TextHandler& h) { h.OnFocusChanged(false); }, true);
  if (textInputOn_) {
    textInputOn_ = false;
    OnTextInputChanged.Raise(false);
  }
}

void InputSystem::InjectText(std::string_view utf8) {
  if (!Focused()) return;
  Deliver<TextHandler>(focus_, "OnTextInput", [&](TextHandler& h) { h.OnTextInput(utf8); });
}

void InputSystem::InjectKey(std::string_view name) {
  // Stays false when nothing has the focus, so the key then goes to OnKey.
  bool taken = false;
  if (Focused()) Deliver<TextHandler>(focus_, "OnKey", [&](TextHandler& h) { taken = h.OnKey(name); });
  if (!taken) OnKey.Raise(std::string(name));
}

void InputSystem::Update(float /*dt*/) {
  // The focused component was hidden, disabled or destroyed without letting go.
  if (textInputOn_ && !Focused()) ClearFocus();
}

}  // namespace kt
