#pragma once
#include <string_view>

#include "engine/flowchart/StoryLimits.h"

namespace kt {

// What a story may use as names: blocks, variables and speakers are identifiers; game
// operations may also contain dots ("HousesTutorialHelper.TurnHousesTutorialOn").
struct StoryNames {
  static bool IsIdentifier(std::string_view name) { return IsName(name, false); }
  static bool IsOperationName(std::string_view name) { return IsName(name, true); }

  // An art name such as "dialogue/guide": relative, lower-risk characters only, no ".." step,
  // so a story can never point the picture loader outside the art folder.
  static bool IsArtName(std::string_view name) {
    if (name.empty() || name.size() > StoryLimits::kMaxLineBytes || name.front() == '/' ||
        name.back() == '/') {
      return false;
    }
    for (char c : name) {
      if (!IsLetterOrDigit(c) && c != '_' && c != '-' && c != '/' && c != '.') return false;
    }
    return name.find("..") == std::string_view::npos && name.find("//") == std::string_view::npos;
  }

 private:
  static bool IsLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  }
  static bool IsName(std::string_view name, bool dots) {
    if (name.empty() || name.size() > StoryLimits::kMaxNameBytes) return false;
    if (name.front() >= '0' && name.front() <= '9') return false;
    for (char c : name) {
      if (!IsLetterOrDigit(c) && c != '_' && !(dots && c == '.')) return false;
    }
    return name.front() != '.' && name.back() != '.';
  }
};

}  // namespace kt
