#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kt {

// What the dialogue box shows, already in the language in force and with variables filled in.
struct DialogueView {
  bool visible = false;
  std::string speakerName;  // empty for the narrator
  std::string picture;      // art name of the speaker's picture, may be empty
  std::string text;
  std::vector<std::string> choices;  // a menu's options, in order; empty for a plain line
  bool rightToLeft = false;
  // Grows each time a new line or menu comes up, so a box can tell a new line from the same
  // line shown again in another language.
  uint64_t serial = 0;

  friend bool operator==(const DialogueView&, const DialogueView&) = default;
};

}  // namespace kt
