/*
 * Feeds hand-built SDL events to SdlInput and checks what reaches the scene: pointer calls in
 * canvas coordinates with the right pointer id, and typed text and keys in the focused field. A
 * recorder on an object stretched over the canvas notes what arrives. Handle returns false for an
 * event it leaves alone. Whether SDL text input runs is state of SDL itself, shared by the tests,
 * so each test that focuses a field ends with it switched off.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/input/PointerHandler.h"
#include "engine/input/SdlInput.h"
#include "engine/scene/Scene.h"
#include "engine/ui/InputField.h"

namespace kt {
namespace {

struct Seen {
  std::string what;
  Vec2 position;
  int pointerId;
  float delta = 0;
};

class PointerRecorder : public Component, public PressHandler, public DragHandler, public ScrollHandler {
 public:
  void OnScroll(const PointerEvent& e) override {
    seen.push_back({"scroll", e.position, e.pointerId, e.delta.y});
  }
  void OnPointerDown(const PointerEvent& e) override { seen.push_back({"down", e.position, e.pointerId}); }
  void OnPointerUp(const PointerEvent& e) override { seen.push_back({"up", e.position, e.pointerId}); }
  void OnBeginDrag(const PointerEvent&) override {}
  void OnDrag(const PointerEvent& e) override { seen.push_back({"drag", e.position, e.pointerId}); }
  void OnEndDrag(const PointerEvent&) override {}
  std::vector<Seen> seen;
};

// A 960 x 640 window showing the canvas at half size, letterboxed 50 px from the top.
struct DeviceInput : ::testing::Test {
  Scene scene;
  InputSystem& input = scene.System<InputSystem>();
  // Maps window to canvas: 100, 150 becomes 200, 200. The second function gives the window size,
  // by which the 0 to 1 finger positions are scaled first.
  SdlInput sdl{&input, [](Vec2 p) { return Vec2{p.x * 2, (p.y - 50) * 2}; }, [] { return Vec2{960, 640}; }};
  PointerRecorder& recorder = Stretched().AddComponent<PointerRecorder>();

  GameObject& Stretched() {
    GameObject& object = scene.Root().AddChild("Board");
    object.Transform().Stretch();
    return object;
  }
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the member matching the type has to be filled.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.which = which;
      e.button.button = button;
    }
    return e;
  }
  // Finger positions are fractions of the window, as in SDL. The default touch id just has to
  // differ from SDL_MOUSE_TOUCHID, which marks touches made from the mouse.
  static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event's text is a fixed array: longer text is cut to fit and still ends in a zero.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
    return e;
  }
};

TEST_F(DeviceInput, MouseEventsArriveInCanvasCoordinates) {
  EXPECT_TRUE(sdl.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 150)));
  // 100 window pixels are 200 canvas units, far past the threshold, so one drag entry follows; the
  // release at the same spot adds none, which gives three entries.
  sdl.Handle(Mouse(SDL_MOUSEMOTION, 200, 150));
  sdl.Handle(Mouse(SDL_MOUSEBUTTONUP, 200, 150));
  // Right button and the mouse copies SDL makes of touches are not pointers of their own.
  EXPECT_FALSE(sdl.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 60, 0, SDL_BUTTON_RIGHT)));
  EXPECT_FALSE(sdl.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 60, SDL_TOUCH_MOUSEID)));

  ASSERT_EQ(recorder.seen.size(), 3u);
  EXPECT_EQ(recorder.seen[0].what, "down");
  EXPECT_EQ(recorder.seen[0].position, (Vec2{200, 200}));
  EXPECT_EQ(recorder.seen[0].pointerId, InputSystem::kMousePointer);
  EXPECT_EQ(recorder.seen[1].what, "drag");
  EXPECT_EQ(recorder.seen[2].position, (Vec2{400, 200}));
}

// A wheel scrolls what lies under the mouse, a notch at a time, whichever way the system turns it.
TEST_F(DeviceInput, TheMouseWheelScrollsWhatIsUnderTheMouse) {
  auto wheel = [](float y, Uint32 direction, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = y;
    e.wheel.y = static_cast<Sint32>(y);
    e.wheel.direction = direction;
    e.wheel.which = which;
    e.wheel.mouseX = 300;
    e.wheel.mouseY = 250;
    return e;
  };
  EXPECT_TRUE(sdl.Handle(wheel(1, SDL_MOUSEWHEEL_NORMAL)));
  sdl.Handle(wheel(2, SDL_MOUSEWHEEL_FLIPPED));
  EXPECT_FALSE(sdl.Handle(wheel(1, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID)));
  ASSERT_EQ(recorder.seen.size(), 2u);
  EXPECT_EQ(recorder.seen[0].what, "scroll");
  // No motion event came before, so the place is taken from the wheel event itself: 300 * 2 and
  // (250 - 50) * 2.
  EXPECT_EQ(recorder.seen[0].position.x, 600);
  EXPECT_EQ(recorder.seen[0].position.y, 400);
  EXPECT_EQ(recorder.seen[0].delta, SdlInput::kWheelStep);
  // A flipped wheel reports the opposite sign, so its 2 counts as -2 notches.
  EXPECT_EQ(recorder.seen[1].delta, -2 * SdlInput::kWheelStep);
}

TEST_F(DeviceInput, EachFingerIsAPointerOfItsOwn) {
  sdl.Handle(Finger(SDL_FINGERDOWN, 501, 0.25f, 0.5f));
  sdl.Handle(Finger(SDL_FINGERDOWN, 502, 0.75f, 0.5f));
  sdl.Handle(Finger(SDL_FINGERUP, 501, 0.25f, 0.5f));
  sdl.Handle(Finger(SDL_FINGERDOWN, 503, 0.5f, 0.5f));  // reuses the free id
  EXPECT_FALSE(sdl.Handle(Finger(SDL_FINGERDOWN, 504, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)));
  sdl.Handle(Finger(SDL_FINGERUP, 999, 0.5f, 0.5f));  // a finger never seen going down

  ASSERT_EQ(recorder.seen.size(), 4u);
  // Along y, 0.5 of 640 is 320, and (320 - 50) * 2 gives 540.
  EXPECT_EQ(recorder.seen[0].position, (Vec2{480, 540}));  // 0.25 of 960 px, then to the canvas
  EXPECT_EQ(recorder.seen[0].pointerId, 1);
  EXPECT_EQ(recorder.seen[1].pointerId, 2);
  EXPECT_EQ(recorder.seen[2].what, "up");
  EXPECT_EQ(recorder.seen[2].pointerId, 1);
  EXPECT_EQ(recorder.seen[3].pointerId, 1);
}

TEST_F(DeviceInput, LosingTheWindowFocusEndsEveryPress) {
  sdl.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 150));
  sdl.Handle(Finger(SDL_FINGERDOWN, 501, 0.25f, 0.5f));
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  EXPECT_TRUE(sdl.Handle(lost));
  EXPECT_FALSE(input.IsPressed(InputSystem::kMousePointer));
  EXPECT_FALSE(input.IsPressed(1));
}

TEST_F(DeviceInput, TextInputRunsOnlyWhileAFieldHasTheFocusAndTypesIntoIt) {
  auto& field = scene.Root().AddChild("Name").AddComponent<InputField>();
  EXPECT_FALSE(SDL_IsTextInputActive());

  field.Focus();
  EXPECT_TRUE(SDL_IsTextInputActive());
  // Four letters of two bytes each; backspace has to take off the last whole letter, leaving
  // three, not a single byte.
  sdl.Handle(Text("سارة"));
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_BACKSPACE;
  sdl.Handle(key);
  EXPECT_EQ(field.Text(), "سار");

  key.key.keysym.sym = SDLK_RETURN;
  sdl.Handle(key);
  EXPECT_FALSE(field.IsFocused());
  EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(DeviceInput, ThePhonesBackButtonIsEscape) {
  auto& field = scene.Root().AddChild("Name").AddComponent<InputField>();
  field.Focus();
  sdl.Handle(Text("Sara"));
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  // SDL reports the back button of Android with this key code. It must drop the focus, and with it
  // text input.
  key.key.keysym.sym = SDLK_AC_BACK;
  sdl.Handle(key);
  EXPECT_FALSE(field.IsFocused());
  EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(DeviceInput, FollowsTheInputOfTheSceneThatReplacesItsOwn) {
  auto& field = scene.Root().AddChild("Name").AddComponent<InputField>();
  field.Focus();
  sdl.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 150));
  sdl.Handle(Finger(SDL_FINGERDOWN, 501, 0.25f, 0.5f));
  // Detaching stops text input and sends no up for the two open presses: the old recorder still
  // has two entries at the end.
  sdl.Attach(nullptr);
  EXPECT_FALSE(SDL_IsTextInputActive());
  EXPECT_FALSE(sdl.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 150)));  // no scene to go to

  auto next = std::make_unique<Scene>();
  auto& board = next->Root().AddChild("Board");
  board.Transform().Stretch();
  auto& nextRecorder = board.AddComponent<PointerRecorder>();
  auto& nextField = next->Root().AddChild("Name").AddComponent<InputField>();
  InputSystem& nextInput = next->System<InputSystem>();
  sdl.Attach(&nextInput);
  sdl.Handle(Finger(SDL_FINGERUP, 501, 0.25f, 0.5f));  // its press went with the old scene
  sdl.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 300, 150));
  EXPECT_TRUE(nextInput.IsPressed(InputSystem::kMousePointer));
  ASSERT_EQ(nextRecorder.seen.size(), 1u);
  EXPECT_EQ(nextRecorder.seen[0].position, (Vec2{600, 200}));
  EXPECT_EQ(recorder.seen.size(), 2u);  // the old scene heard only its own two presses

  nextField.Focus();
  EXPECT_TRUE(SDL_IsTextInputActive());
  sdl.Handle(Text("Zu"));
  EXPECT_EQ(nextField.Text(), "Zu");
  // Typing goes to the attached scene's field alone; the old field, focused earlier, stays empty.
  EXPECT_EQ(field.Text(), "");
  // next is a local and is destroyed before the fixture's sdl, so sdl has to let go of nextInput
  // here; this also turns text input off for later tests.
  sdl.Attach(nullptr);
}

}  // namespace
}  // namespace kt
