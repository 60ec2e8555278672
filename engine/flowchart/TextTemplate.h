#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kt {

class VariableStore;

// A line of text with {Variable} places, filled in when it is shown. "{{" and "}}" stand for
// literal braces.
class TextTemplate {
 public:
  struct Piece {
    std::string text;  // the literal text, or the variable's name
    bool variable = false;
  };

  TextTemplate() = default;
  // On a fault (an unclosed or stray brace, a bad name) returns false with the problem in `error`.
  bool Parse(std::string_view source, std::string& error);

  std::string Render(const VariableStore& variables) const;
  const std::vector<Piece>& Pieces() const { return pieces_; }

 private:
  std::vector<Piece> pieces_;
};

}  // namespace kt
