/*
 * Splits a line of text into literal and variable pieces once, so that showing it only walks the
 * pieces and looks each variable up in the store at that moment. Parse starts afresh on each call
 * and stops at the first fault.
 */
#include "engine/flowchart/TextTemplate.h"

#include "engine/flowchart/StoryNames.h"
#include "engine/flowchart/VariableStore.h"

namespace kt {

bool TextTemplate::Parse(std::string_view source, std::string& error) {
  pieces_.clear();
  std::string literal;
  const auto flush = [&] {
    if (!literal.empty()) pieces_.push_back({std::move(literal), false});
    literal.clear();
  };
  for (size_t i = 0; i < source.size(); ++i) {
    const char c = source[i];
    // Doubled braces are taken from the left: "{{{Name}}}" gives the literal "{", the variable
    // Name and the literal "}".
    const bool doubled = i + 1 < source.size() && source[i + 1] == c;
    if (c == '}') {
      if (!doubled) {
        error = "a single '}' in text (write }} for a brace)";
        return false;
      }
      literal += '}';
      ++i;
    } else if (c == '{' && doubled) {
      literal += '{';
      ++i;
    } else if (c == '{') {
      const size_t close = source.find('}', i + 1);
      if (close == std::string_view::npos) {
        error = "'{' is never closed with '}' (write {{ for a brace)";
        return false;
      }
      const std::string_view name = source.substr(i + 1, close - i - 1);
      if (!StoryNames::IsIdentifier(name)) {
        error = "'{" + std::string(name) + "}' does not name a variable";
        return false;
      }
      flush();
      pieces_.push_back({std::string(name), true});
      // The loop's own step then moves past the closing brace.
      i = close;
    } else {
      literal += c;
    }
  }
  flush();
  return true;
}

std::string TextTemplate::Render(const VariableStore& variables) const {
  std::string out;
  // A variable the store does not hold adds nothing to the text.
  for (const Piece& piece : pieces_) out += piece.variable ? variables.Format(piece.text) : piece.text;
  return out;
}

}  // namespace kt
