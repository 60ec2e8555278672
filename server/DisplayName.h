#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace kt::server {

// A title display name: 3 to 20 characters, each a letter of any script, a decimal digit, a
// space or an underscore; combining marks (Arabic harakat, Indic vowel signs) may follow a
// letter. Spaces at either end are dropped and the text is kept in NFC. Two names clash when
// their keys are equal: the confusable skeleton of their NFKC case folding, so "Ali", "ALI", a
// full-width "Ａｌｉ" and "Аli" with a Cyrillic "А" are one name.
class DisplayName {
 public:
  static constexpr int kMinCharacters = 3;
  static constexpr int kMaxCharacters = 20;

  // nullopt when the text is not valid UTF-8 or breaks the rules.
  static std::optional<DisplayName> Parse(std::string_view text);

  const std::string& Text() const { return text_; }
  const std::string& Key() const { return key_; }

 private:
  DisplayName(std::string text, std::string key) : text_(std::move(text)), key_(std::move(key)) {}

  std::string text_;
  std::string key_;
};

}  // namespace kt::server
