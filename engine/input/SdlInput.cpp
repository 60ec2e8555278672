/*
 * Translates SDL events into calls on the attached InputSystem, converting window positions to
 * canvas positions on the way. Handle returns false for what it does not use, including everything
 * while no system is attached. Finger ids live in a map from finger down to finger up, and the
 * input system's focus event switches SDL's text input on and off.
 */
#include "engine/input/SdlInput.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/input/InputSystem.h"

namespace kt {
namespace {

void SetTextInput(bool on) {
  if (on) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

}  // namespace

SdlInput::SdlInput(InputSystem* input, ToCanvas toCanvas, WindowSize windowSize)
    : toCanvas_(std::move(toCanvas)), windowSize_(std::move(windowSize)) {
  Attach(input);
}

SdlInput::~SdlInput() {
  // SDL's text input is global state and would otherwise stay on after this object is gone.
  SDL_StopTextInput();
}

void SdlInput::Attach(InputSystem* input) {
  input_ = input;
  // A finger still down across the switch loses its id, so its later motion and release are
  // ignored.
  fingers_.clear();
  textInput_ = input_ ? input_->OnTextInputChanged.Subscribe(SetTextInput) : Subscription();
  // SDL starts text input by default on the desktop; it should only run for a focused field.
  SetTextInput(input_ && input_->Focused() != nullptr);
}

Vec2 SdlInput::FingerPosition(const SDL_TouchFingerEvent& finger) const {
  const Vec2 size = windowSize_();
  // In an 800 by 600 window, the fraction (0.5, 0.25) becomes (400, 150) before the canvas
  // mapping.
  return toCanvas_({finger.x * size.x, finger.y * size.y});
}

int SdlInput::FingerPointer(SDL_FingerID finger) {
  if (auto found = fingers_.find(finger); found != fingers_.end()) return found->second;
  // Starts above the mouse's id so the two never share a press. With fingers 1, 2 and 3 down,
  // lifting 2 makes 2 the next id given.
  int id = InputSystem::kMousePointer + 1;
  while (std::ranges::any_of(fingers_, [id](const auto& entry) { return entry.second == id; })) ++id;
  fingers_[finger] = id;
  return id;
}

void SdlInput::CancelAll() {
  input_->CancelAll();
  // Fingers still touching have no id from here on, so they do nothing until they are put down
  // again.
  fingers_.clear();
}

bool SdlInput::Handle(const SDL_Event& event) {
  if (!input_) return false;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
      const Vec2 at = toCanvas_({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        input_->PointerDown(at, InputSystem::kMousePointer);
      } else {
        input_->PointerUp(at, InputSystem::kMousePointer);
      }
      return true;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
      // Sent with or without a button held; PointerMove ignores a pointer that has no press.
      input_->PointerMove(toCanvas_({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}),
                          InputSystem::kMousePointer);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
      const Vec2 at = FingerPosition(event.tfinger);
      if (event.type == SDL_FINGERDOWN) {
        input_->PointerDown(at, FingerPointer(event.tfinger.fingerId));
      } else if (auto found = fingers_.find(event.tfinger.fingerId); found != fingers_.end()) {
        if (event.type == SDL_FINGERMOTION) {
          input_->PointerMove(at, found->second);
        } else {
          // Copied out before the erase invalidates the iterator. The id is free again by the time
          // the release handlers run.
          const int pointer = found->second;
          fingers_.erase(found);
          input_->PointerUp(at, pointer);
        }
      }
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
      // A flipped wheel reports the opposite sign, so it is negated back. One notch of +1 then
      // scrolls by +90, and so does a flipped -1.
      const float turned =
          event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY : event.wheel.preciseY;
      const Vec2 at =
          toCanvas_({static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY)});
      input_->Scroll(at, {0, turned * kWheelStep});
      return true;
    }
    case SDL_TEXTINPUT:
      // The length is bounded by the event's fixed buffer, so reading never runs past it.
      input_->InjectText(std::string_view(event.text.text, strnlen(event.text.text, sizeof event.text.text)));
      return true;
    case SDL_KEYDOWN: {
      // A phone's back button does what Escape does on a desktop.
      const SDL_Keycode key = event.key.keysym.sym == SDLK_AC_BACK ? SDLK_ESCAPE : event.key.keysym.sym;
      const char* name = SDL_GetKeyName(key);
      // SDL gives an empty name for a key it has no name for.
      if (!name || !*name) return false;
      input_->InjectKey(name);
      return true;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
      CancelAll();  // the releases will go to another window
      return true;
    case SDL_APP_WILLENTERBACKGROUND:
      CancelAll();
      return true;
    default:
      return false;
  }
}

}  // namespace kt
