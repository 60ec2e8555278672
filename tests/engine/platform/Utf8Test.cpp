#include <gtest/gtest.h>

#include "engine/platform/Utf8.h"

namespace kt {
namespace {

TEST(Utf8, ValidityTable) {
  struct Case {
    std::string text;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"Day 3", true},
      {"اليوم 3", true},
      {"\xF0\x9F\x8C\x9F", true},      // a star emoji, four bytes
      {"\x80", false},                 // stray continuation
      {"\xC0\xAF", false},             // overlong slash
      {"\xE0\x80\xAF", false},         // overlong, three bytes
      {"\xED\xA0\x80", false},         // a surrogate
      {"\xF4\x90\x80\x80", false},     // above U+10FFFF
      {"\xD8", false},                 // truncated Arabic letter
      {"ab\xE2\x82", false},           // truncated at the end
      {std::string("a\0b", 3), true},  // NUL is a code point
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8::IsValid(c.text), c.valid) << c.text;
}

TEST(Utf8, PopBackRemovesWholeCodePoints) {
  std::string text = "با3";
  Utf8::PopBack(text);
  EXPECT_EQ(text, "با");
  Utf8::PopBack(text);
  EXPECT_EQ(text, "ب");
  Utf8::PopBack(text);
  EXPECT_EQ(text, "");
  Utf8::PopBack(text);
  EXPECT_EQ(text, "");
}

TEST(Utf8, PrefixCountsCodePoints) {
  EXPECT_EQ(Utf8::CodePointCount("مرحبا"), 5u);
  EXPECT_EQ(Utf8::Prefix("مرحبا", 2), "مر");
  EXPECT_EQ(Utf8::Prefix("hi", 9), "hi");
}

}  // namespace
}  // namespace kt
