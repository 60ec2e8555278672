/*
 * Sorts an SDL event into what the game should do next, updating visible_ on the way.
 */
#include "app/WindowLifecycle.h"

namespace kt {

WindowLifecycle::Action WindowLifecycle::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      return Action::Quit;
    case SDL_APP_WILLENTERBACKGROUND:
      visible_ = false;
      return Action::Save;
    case SDL_APP_DIDENTERFOREGROUND:
      visible_ = true;
      return Action::None;
    // The kind of window event sits in a second field, read by the switch below.
    case SDL_WINDOWEVENT:
      break;
    default:
      return Action::None;
  }
  switch (event.window.event) {
    // visible_ is left alone: a window without focus may still be on screen.
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return Action::Save;
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
      visible_ = false;
      return Action::Save;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      visible_ = true;
      return Action::None;
    default:
      return Action::None;
  }
}

}  // namespace kt
