#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/PointerEvent.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneSystem.h"

namespace kt {

class Scene;

// Routes pointer, text and key input to the scene's components. Pointer events arrive in canvas
// coordinates from the device layer, the script driver or a test, and are handled at once.
//
// The object hit is the topmost one under the pointer that takes input: draw order is tree order
// (later siblings on top, children over their parent); an object takes input when an active,
// enabled component on it is a pointer handler or a raycast target that says so; a raycast
// filter can keep a whole subtree out. Each event then goes to the nearest handler of its kind
// on that object or its ancestors, so a tap on a button's label clicks the button, and an
// overlay without handlers swallows it.
class InputSystem : public SceneSystem {
 public:
  static constexpr int kMousePointer = 0;

  explicit InputSystem(Scene& scene) : scene_(scene) {}

  // Canvas pixels a pointer must move from its press before a drag begins.
  float dragThreshold = 10;

  void PointerDown(Vec2 position, int pointerId = kMousePointer);
  void PointerMove(Vec2 position, int pointerId = kMousePointer);
  void PointerUp(Vec2 position, int pointerId = kMousePointer);
  // A wheel turned by amount (canvas pixels) with the pointer at position.
  void Scroll(Vec2 position, Vec2 amount);
  // Ends a press with neither click nor further drag (the window lost focus, a touch was
  // interrupted); a drag in progress still gets its end.
  void PointerCancel(int pointerId);
  void CancelAll();
  bool IsPressed(int pointerId = kMousePointer) const { return presses_.contains(pointerId); }

  // The topmost object under a canvas point that takes input, or null.
  GameObject* Raycast(Vec2 position) const;
  // Whether a canvas point falls inside an object's rectangle (rotated and scaled as drawn).
  static bool Hits(const GameObject& object, Vec2 position);
  // A canvas point in an object's own space (its pivot the origin); none when it is scaled to
  // nothing.
  static std::optional<Vec2> ToLocal(const GameObject& object, Vec2 position);

  // Text and keys go to the focused component (a TextHandler); keys it does not take raise OnKey.
  void InjectText(std::string_view utf8);
  void InjectKey(std::string_view name);
  // Gives the focus to a component that implements TextHandler; anything else is refused.
  void Focus(Component& component);
  void ClearFocus();
  Component* Focused() const;

  // True when a component takes the focus (the device layer starts its text input), false when
  // none has it any more.
  Event<bool> OnTextInputChanged;
  Event<const std::string&> OnKey;

  void Update(float dt) override;

 private:
  using Target = Ref<Component>;
  struct Press {
    Vec2 pressPosition;
    Vec2 lastPosition;
    Target press;
    Target click;
    Target drag;
    bool moved = false;     // past the drag threshold: no click any more
    bool dragging = false;  // the drag target got its begin
  };

  template <typename Handler>
  static Target FindHandler(GameObject* from);
  static bool Live(const Target& target) { return target && target->IsActiveAndEnabled(); }
  // Only to a live target; losing the focus also reaches one that was just hidden.
  template <typename Handler, typename Call>
  static void Deliver(const Target& target, const char* what, Call&& call, bool evenIfHidden = false);
  GameObject* RaycastIn(GameObject& object, Vec2 position) const;
  void FinishDrag(const Press& press, Vec2 position, int pointerId);

  Scene& scene_;
  std::map<int, Press> presses_;
  Target focus_;
  bool textInputOn_ = false;  // OnTextInputChanged last said true
};

}  // namespace kt
