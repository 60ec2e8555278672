#pragma once
#include <SDL.h>

namespace kt {

// What the window's life asks of the game. Whenever the player may be leaving (the window loses
// focus, is hidden or minimised, the app goes to the background) progress is saved, since
// nothing says the program will see its end. While the window cannot be seen the game stands
// still and draws nothing.
class WindowLifecycle {
 public:
  enum class Action { None, Save, Quit };

  Action Handle(const SDL_Event& event);
  bool Visible() const { return visible_; }

 private:
  bool visible_ = true;
};

}  // namespace kt
