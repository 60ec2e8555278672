/*
 * Splits one script line into words in a single scan from left to right. The first thing it cannot
 * read ends the scan with a message in error.
 */
#include "app/ScriptLine.h"

#include "engine/platform/Utf8.h"

namespace kt {

std::optional<ScriptLine> ScriptLine::Parse(std::string_view text, int number, std::string& error) {
  ScriptLine line;
  line.number = number;
  // Files with CRLF line ends can leave a \r here, which would otherwise become part of the last
  // word.
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  if (!Utf8::IsValid(text)) {
    error = "the line is not UTF-8 text";
    return std::nullopt;
  }
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i == text.size() || text[i] == '#') return line;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i == text.size()) break;
    std::string word;
    if (text[i] == '"') {
      ++i;
      bool closed = false;
      while (i < text.size()) {
        const char c = text[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // i is already past c here; before any other character a backslash stays, so "a\b" gives
        // a\b.
        if (c == '\\' && i < text.size() && (text[i] == '"' || text[i] == '\\')) {
          word += text[i++];
        } else {
          word += c;
        }
      }
      if (!closed) {
        error = "a quote is not closed";
        return std::nullopt;
      }
    } else {
      while (i < text.size() && text[i] != ' ' && text[i] != '\t') word += text[i++];
    }
    // An empty pair of quotes counts too, as an empty word.
    line.words.push_back(std::move(word));
  }
  return line;
}

}  // namespace kt
