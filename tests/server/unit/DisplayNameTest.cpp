/*
 * Checks which player names DisplayName::Parse accepts, the text it stores, and when two names
 * share a key. The table drives one parameterised test, with each row reported under its own
 * label. The key tests parse both names of a pair first, then compare keys: spellings that look
 * alike must clash, and names that really differ must not.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "server/DisplayName.h"

namespace kt::server {
namespace {

// Repeats whole strings because an Arabic letter takes two bytes in UTF-8, so std::string(20, c)
// cannot build such a name.
std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

struct NameCase {
  const char* label;
  std::string input;
  bool valid;
  std::string stored;  // when valid
};

class DisplayNameRules : public testing::TestWithParam<NameCase> {};

TEST_P(DisplayNameRules, AcceptsOrRefuses) {
  const NameCase& c = GetParam();
  const auto name = DisplayName::Parse(c.input);
  // ASSERT leaves the test on a mismatch, so the name is not dereferenced below when Parse
  // returned nothing.
  ASSERT_EQ(name.has_value(), c.valid) << c.label;
  if (c.valid) {
    EXPECT_EQ(name->Text(), c.stored) << c.label;
  }
}

// Length is 3 to 20 characters, not bytes, counted after trimming: 20 Arabic letters are 40 bytes
// and pass, while "  ab  " shrinks to 2 and fails. Some literals are split because a hex escape
// swallows following hex digits: "\x81cole" would read the c as part of the escape. The NUL case
// passes its length, 7, or the string would end at "Ali".
INSTANTIATE_TEST_SUITE_P(
    Table, DisplayNameRules,
    testing::Values(NameCase{"latin", "Ali", true, "Ali"}, NameCase{"arabic", "سارة", true, "سارة"},
                    NameCase{"arabic with harakat", "مُحَمَّد", true, "مُحَمَّد"},
                    NameCase{"arabic with a space", "عبد الله", true, "عبد الله"},
                    NameCase{"mixed scripts and digits", "Omar عمر 7", true, "Omar عمر 7"},
                    NameCase{"arabic-indic digits", "لاعب٣", true, "لاعب٣"},
                    NameCase{"underscore", "kind_kid", true, "kind_kid"},
                    NameCase{"outer spaces dropped", "  Layla  ", true, "Layla"},
                    NameCase{"exactly 3", "abc", true, "abc"},
                    NameCase{"exactly 20", std::string(20, 'x'), true, std::string(20, 'x')},
                    NameCase{"20 arabic letters", Repeat("ب", 20), true, Repeat("ب", 20)},
                    NameCase{"21 arabic letters", Repeat("ب", 21), false, ""},
                    NameCase{"decomposed kept as NFC",
                             "e\xcc\x81"
                             "cole",
                             true,
                             "\xc3\xa9"
                             "cole"},
                    NameCase{"cyrillic", "Маша", true, "Маша"},
                    NameCase{"devanagari with vowel signs", "दिया", true, "दिया"},
                    NameCase{"too short", "ab", false, ""},
                    NameCase{"too short after trimming", "  ab  ", false, ""},
                    NameCase{"too long", std::string(21, 'x'), false, ""}, NameCase{"empty", "", false, ""},
                    NameCase{"only spaces", "     ", false, ""}, NameCase{"hyphen", "a-b-c", false, ""},
                    NameCase{"apostrophe", "O'Neil", false, ""},
                    NameCase{"sql", "x'; DROP TABLE players; --", false, ""},
                    NameCase{"angle brackets", "<b>hi</b>", false, ""},
                    NameCase{"emoji", "Ali\xF0\x9F\x98\x80", false, ""},
                    NameCase{"zero-width joiner", "Al\xE2\x80\x8Di", false, ""},
                    NameCase{"right-to-left override",
                             "\xE2\x80\xAE"
                             "Ali",
                             false, ""},
                    NameCase{"tab", "Ali\tB", false, ""}, NameCase{"newline", "Ali\nB", false, ""},
                    NameCase{"nul byte", std::string("Ali\0Bob", 7), false, ""},
                    NameCase{"mark with no letter",
                             "\xD9\x8E"
                             "abc",
                             false, ""},
                    NameCase{"mark after a space",
                             "ab \xD9\x8E"
                             "c",
                             false, ""},
                    NameCase{"no-break space",
                             "Ali\xC2\xA0"
                             "B",
                             false, ""},
                    NameCase{"invalid utf-8", "Ali\xFF\xFE", false, ""},
                    NameCase{"truncated utf-8", "Ali\xD8", false, ""},
                    NameCase{"overlong utf-8", "Ali\xC0\xAF", false, ""},
                    NameCase{"surrogate in utf-8", "Ali\xED\xA0\x80", false, ""},
                    NameCase{"very long input", std::string(10000, 'a'), false, ""}),
    [](const testing::TestParamInfo<NameCase>& info) {
      std::string name;
      // GoogleTest allows only letters, digits and underscores here, so "no-break space" becomes
      // "no_break_space". Labels must still differ after this replacement, as duplicate test names
      // are refused.
      for (char c : std::string(info.param.label))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(DisplayNameKey, EqualForNamesThatClash) {
  // The key ignores case, width, outer spaces and composition, and folds look-alike letters across
  // scripts. Sharp s folds to "ss", so the first spelling of that pair meets "STRASSE".
  const char* same[][2] = {
      {"Layla", "LAYLA"},
      {"Layla", "layla"},
      {"Layla", "\xEF\xBC\xAC\xEF\xBD\x81\xEF\xBD\x99\xEF\xBD\x8C\xEF\xBD\x81"},  // full-width
      {"Stra\xC3\x9F"
       "e",
       "STRASSE"},
      {"\xC3\xA9"
       "cole",
       "e\xcc\x81"
       "cole"},
      {"سارة", " سارة "},
      {"Omar", "\xD0\x9Emar"},                // Cyrillic capital O
      {"Sami", "S\xD0\xB0mi"},                // Cyrillic small a
      {"Nikos", "Nik\xCE\xBFs"},              // Greek small omicron
      {"Sami", "\xD0\x85\xD0\xB0m\xD1\x96"},  // Cyrillic capital dze, small a, Ukrainian i
  };
  for (const auto& pair : same) {
    const auto a = DisplayName::Parse(pair[0]);
    const auto b = DisplayName::Parse(pair[1]);
    // Both names must be valid on their own; a pair refused by Parse would say nothing about keys,
    // and reading its key would be undefined.
    ASSERT_TRUE(a && b) << pair[0] << " / " << pair[1];
    EXPECT_EQ(a->Key(), b->Key()) << pair[0] << " / " << pair[1];
  }
}

TEST(DisplayNameKey, DiffersForDifferentNames) {
  // The folding has limits: a different letter, an underscore instead of a space, or an
  // Arabic-Indic 3 instead of a Latin 3 still makes another name.
  const char* different[][2] = {{"Layla", "Laila"}, {"سارة", "سارا"}, {"Ali3", "Ali٣"}, {"kid_1", "kid 1"}};
  for (const auto& pair : different) {
    const auto a = DisplayName::Parse(pair[0]);
    const auto b = DisplayName::Parse(pair[1]);
    ASSERT_TRUE(a && b) << pair[0] << " / " << pair[1];
    EXPECT_NE(a->Key(), b->Key()) << pair[0] << " / " << pair[1];
  }
}

}  // namespace
}  // namespace kt::server
