#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kt {

// One line of a play script, split into words. Words are separated by spaces; a word in double
// quotes keeps its spaces, and \" and \\ stand for a quote and a backslash inside it.
struct ScriptLine {
  int number = 0;
  std::vector<std::string> words;
  std::string file;  // the included file the line comes from; empty for the script run itself

  // Empty lines and lines starting with # give an empty word list. Returns nullopt (and fills
  // error) for a line that cannot be read: an unclosed quote or bytes that are not UTF-8.
  static std::optional<ScriptLine> Parse(std::string_view text, int number, std::string& error);
};

}  // namespace kt
