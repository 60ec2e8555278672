#pragma once
#include <string_view>

namespace kt {

// A component that takes typed text while it has the input system's focus.
class TextHandler {
 public:
  virtual ~TextHandler() = default;
  // UTF-8 as it came from the keyboard (any layout) or a script; may be malformed.
  virtual void OnTextInput(std::string_view utf8) = 0;
  // A named key ("Return", "Backspace", "Escape", ...); false lets the key go on to others.
  virtual bool OnKey(std::string_view name) = 0;
  virtual void OnFocusChanged(bool focused) = 0;
};

}  // namespace kt
