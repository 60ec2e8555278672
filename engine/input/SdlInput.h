#pragma once
#include <SDL.h>

#include <functional>
#include <map>

#include "engine/scene/Event.h"
#include "engine/scene/Geometry.h"

namespace kt {

class InputSystem;

// Turns SDL's mouse, touch, text and key events into the input system's events. Mouse and
// touch feed the same pointer events (the mouse is pointer 0, each finger gets the smallest free
// id from 1); the copies SDL makes of one as the other are dropped. SDL's text input (and the
// on-screen keyboard) runs only while a field has the focus, so any keyboard layout, Arabic
// included, types into it. It feeds one scene's input system at a time: the program attaches the
// input of each scene it builds, and detaches it before that scene ends.
class SdlInput {
 public:
  // Window coordinates (those of mouse events) to canvas coordinates: the window shows the
  // canvas letterboxed, so the renderer knows the mapping.
  using ToCanvas = std::function<Vec2(Vec2 window)>;
  // The window's size in the same coordinates; touch positions come as fractions of it.
  using WindowSize = std::function<Vec2()>;

  // Canvas pixels one notch of a mouse wheel scrolls.
  static constexpr float kWheelStep = 90;

  SdlInput(InputSystem* input, ToCanvas toCanvas, WindowSize windowSize);
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Follows another scene's input system (null: none, input is dropped). Presses begun in the
  // previous one are forgotten, and text input runs as the new one's focus says.
  void Attach(InputSystem* input);

  // True when the event was input and went to the input system.
  bool Handle(const SDL_Event& event);

 private:
  Vec2 FingerPosition(const SDL_TouchFingerEvent& finger) const;
  int FingerPointer(SDL_FingerID finger);
  void CancelAll();

  InputSystem* input_ = nullptr;
  ToCanvas toCanvas_;
  WindowSize windowSize_;
  std::map<SDL_FingerID, int> fingers_;
  Subscription textInput_;
};

}  // namespace kt
