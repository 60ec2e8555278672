/*
 * Checks the glyphs that come out of laying out Latin, Arabic and mixed text: their order on
 * screen, joined letter forms, fonts, paragraph direction, alignment and ink, and the handling of
 * malformed input. Tests lay a text out with Lay(), turn a piece of it into a code point index
 * with IndexOf(), and fetch the glyph for that index with GlyphOf() to compare positions, glyph
 * ids or fonts. These steps work together because a glyph's cluster is such an index, not a byte
 * offset.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Utf8.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayouter.h"

namespace kt {
namespace {

// Arabic with a number inside it: the digits of 10 stand at indices 26 and 27.
constexpr std::string_view kBought = "لقد اشتريت شوكولاتة مقابل 10 جنية";
constexpr std::string_view kToday = "اليوم 3";

// Index of the code point that starts at the first occurrence of `piece` in `text`.
uint32_t IndexOf(std::string_view text, std::string_view piece) {
  const size_t at = text.find(piece);
  // A missing piece fails the test but does not stop it; the result is then the text's full
  // length, an index that no character has.
  EXPECT_NE(at, std::string_view::npos) << piece;
  // Counting code points matters for Arabic, whose letters here take two bytes each: the 3 in
  // kToday is at byte 11 but index 6.
  return static_cast<uint32_t>(Utf8::CodePointCount(text.substr(0, at)));
}

// Steps over `cluster` code points and looks at the byte that follows. An index equal to the
// text's length gives false.
bool IsDigit(std::string_view text, uint32_t cluster) {
  std::string_view rest = text;
  for (uint32_t i = 0; i < cluster; ++i) rest.remove_prefix(Utf8::SequenceLength(rest, 0));
  return !rest.empty() && rest[0] >= '0' && rest[0] <= '9';
}

class TextLayoutTest : public ::testing::Test {
 protected:
  static TextLayout Lay(std::string_view text, TextStyle style = {}) { return layouter_.Layout(text, style); }

  // Returns the first glyph of the cluster on screen, or null if none has that index, as can
  // happen to a letter merged into a ligature. The pointer leads into the layout, which must
  // therefore outlive it.
  static const PlacedGlyph* GlyphOf(const TextLayout& layout, uint32_t cluster) {
    for (const PlacedGlyph& g : layout.glyphs) {
      if (g.cluster == cluster) return &g;
    }
    return nullptr;
  }

  static FontLibrary fonts_;
  static TextLayouter layouter_;
};

// Definition order within a file is initialisation order, and the layouter is built on the
// library, so fonts_ must stay first.
FontLibrary TextLayoutTest::fonts_;
TextLayouter TextLayoutTest::layouter_{TextLayoutTest::fonts_};

// A text on a single line, with the direction the layouter should detect for it.
struct OrderCase {
  std::string_view text;
  bool rightToLeft;
};

class VisualOrder : public TextLayoutTest, public ::testing::WithParamInterface<OrderCase> {};

// On screen, left to right: a right-to-left line shows its characters in falling logical order,
// except that a run of digits keeps its own rising order; a left-to-right line rises throughout.
TEST_P(VisualOrder, GlyphsRunInReadingOrderOfTheirScript) {
  const OrderCase& c = GetParam();
  const TextLayout layout = Lay(c.text);
  ASSERT_EQ(layout.lines.size(), 1u);
  EXPECT_EQ(layout.lines[0].rightToLeft, c.rightToLeft);
  ASSERT_GE(layout.glyphs.size(), 2u);
  // Glyph 0 is what a font gives for a character it lacks.
  for (const PlacedGlyph& g : layout.glyphs) EXPECT_NE(g.glyph, 0u) << "no font has cluster " << g.cluster;

  for (size_t i = 1; i < layout.glyphs.size(); ++i) {
    const PlacedGlyph& left = layout.glyphs[i - 1];
    const PlacedGlyph& right = layout.glyphs[i];
    EXPECT_LE(left.pen.x, right.pen.x);
    // Both neighbours must be digits for the order to rise in a right-to-left line. Around the
    // number in kBought the indices run 28, 26, 27, 25 from left to right: only the step from 26
    // to 27 rises.
    const bool rising = !c.rightToLeft || (IsDigit(c.text, left.cluster) && IsDigit(c.text, right.cluster));
    if (rising) {
      EXPECT_LT(left.cluster, right.cluster) << "glyphs " << i - 1 << " and " << i;
    } else {
      EXPECT_GT(left.cluster, right.cluster) << "glyphs " << i - 1 << " and " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, VisualOrder,
                         ::testing::Values(OrderCase{kBought, true}, OrderCase{kToday, true},
                                           OrderCase{"Day 3", false}, OrderCase{"135 EGP", false}));

TEST_F(TextLayoutTest, NumberInsideArabicReadsTenNotOne) {
  const TextLayout layout = Lay(kBought);
  const PlacedGlyph* one = GlyphOf(layout, IndexOf(kBought, "10"));
  // The zero is the code point right after the one.
  const PlacedGlyph* zero = GlyphOf(layout, IndexOf(kBought, "10") + 1);
  const PlacedGlyph* price = GlyphOf(layout, IndexOf(kBought, "مقابل"));
  const PlacedGlyph* pounds = GlyphOf(layout, IndexOf(kBought, "جنية"));
  ASSERT_TRUE(one && zero && price && pounds);
  EXPECT_LT(one->pen.x, zero->pen.x);
  // The number sits between the word before it (to its right) and the word after it (to its left).
  EXPECT_LT(zero->pen.x, price->pen.x);
  EXPECT_LT(pounds->pen.x, one->pen.x);
}

// One letter within a text, and whether its neighbours should change its shape.
struct JoinCase {
  std::string_view text;
  std::string_view at;  // the letter, found by its text and what follows it
  bool joined;          // drawn in a contextual form, not the isolated one
};

class ArabicJoining : public TextLayoutTest, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(ArabicJoining, LettersTakeTheirFormFromTheirNeighbours) {
  const JoinCase& c = GetParam();
  const TextLayout layout = Lay(c.text);
  // The text after the letter picks the right occurrence: kBought has a lam at 0, 15 and 24, and
  // the lam-alef case means the one at 15.
  const PlacedGlyph* inText = GlyphOf(layout, IndexOf(c.text, c.at));
  const std::string_view letter = c.at.substr(0, Utf8::SequenceLength(c.at, 0));
  // The same letter with no neighbours takes its isolated form, which serves as the yardstick.
  const TextLayout alone = Lay(letter);
  ASSERT_TRUE(inText);
  ASSERT_EQ(alone.glyphs.size(), 1u);
  // Glyph ids can be compared only within one font, so this must hold before the checks below mean
  // anything.
  EXPECT_EQ(inText->font, alone.glyphs[0].font);
  if (c.joined) {
    EXPECT_NE(inText->glyph, alone.glyphs[0].glyph) << c.at;
  } else {
    EXPECT_EQ(inText->glyph, alone.glyphs[0].glyph) << c.at;
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Letters, ArabicJoining,
    ::testing::Values(JoinCase{kToday, "اليوم", false},  // alef never joins what follows
                      JoinCase{kToday, "ليوم", true},    // initial
                      JoinCase{kToday, "يوم", true},     // medial
                      JoinCase{kToday, "وم", true},      // final
                      JoinCase{kToday, "م 3", false},    // after waw, which joins only backwards
                      JoinCase{kBought, "لقد", true},
                      JoinCase{kBought, "قد", true},
                      JoinCase{kBought, "د ا", true},
                      JoinCase{kBought, "لاتة", true},   // lam-alef ligature
                      JoinCase{kBought, "جنية", true},
                      JoinCase{kBought, "ة م", true}));
// clang-format on

struct FontCase {
  // The family asked for in the style, which need not be the one that supplies the glyph.
  std::string family;
  std::string_view text;
  std::string_view at;
  // File name of the font expected to draw the character at `at`.
  std::string font;
};

class FontPerScript : public TextLayoutTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(FontPerScript, EachRunTakesAFontThatHasIt) {
  const FontCase& c = GetParam();
  TextStyle style;
  style.family = c.family;
  const TextLayout layout = Lay(c.text, style);
  const PlacedGlyph* glyph = GlyphOf(layout, IndexOf(c.text, c.at));
  ASSERT_TRUE(glyph);
  EXPECT_EQ(glyph->font->Name(), c.font);
  EXPECT_NE(glyph->glyph, 0u);
}

// The "Coins" text appears twice, probed once at a Latin and once at an Arabic letter, to show
// that one line can draw from two fonts. In the "arabic" family, Latin letters likewise come from
// a Latin font.
INSTANTIATE_TEST_SUITE_P(Families, FontPerScript,
                         ::testing::Values(FontCase{"sans", "Day 3", "D", "NotoSans-Regular.ttf"},
                                           FontCase{"sans", kToday, "ل", "NotoSansArabic-Regular.ttf"},
                                           FontCase{"sans", "Coins: 60 جنية", "C", "NotoSans-Regular.ttf"},
                                           FontCase{"sans", "Coins: 60 جنية", "ج",
                                                    "NotoSansArabic-Regular.ttf"},
                                           FontCase{"arabic", kBought, "ش", "NotoNaskhArabic-Regular.ttf"},
                                           FontCase{"arabic", "مرحبا Sara", "S", "NotoSans-Regular.ttf"},
                                           FontCase{"sans-bold", "Day", "D", "NotoSans-Bold.ttf"}));

TEST_F(TextLayoutTest, ParagraphDirectionFollowsTheStyleOrTheFirstStrongLetter) {
  TextStyle style;
  // A digit is not a strong letter, so the 3 in front is passed over and the Arabic after it
  // decides.
  EXPECT_TRUE(Lay("3 اليوم", style).lines[0].rightToLeft);
  EXPECT_FALSE(Lay("Day اليوم", style).lines[0].rightToLeft);
  // A neutral at the end of a line takes the paragraph's side.
  const TextLayout automatic = Lay("Hi!", style);
  style.direction = TextDirection::RightToLeft;
  const TextLayout forced = Lay("Hi!", style);
  EXPECT_TRUE(forced.lines[0].rightToLeft);
  // Guards the pointers used below; index 0 is the H and index 2 the exclamation mark.
  ASSERT_TRUE(GlyphOf(forced, 0) && GlyphOf(forced, 2) && GlyphOf(automatic, 0) && GlyphOf(automatic, 2));
  EXPECT_GT(GlyphOf(automatic, 2)->pen.x, GlyphOf(automatic, 0)->pen.x);
  // Only the paragraph's direction differs between the two layouts, and it moves the mark from the
  // right of the H to its left.
  EXPECT_LT(GlyphOf(forced, 2)->pen.x, GlyphOf(forced, 0)->pen.x);
  // Digits after Latin letters belong to the Latin run, whatever the paragraph.
  const TextLayout day = Lay("Day 3", style);
  // The style still forces right-to-left here, yet the 3 at index 4 must stay to the right of the
  // D.
  ASSERT_TRUE(GlyphOf(day, 0) && GlyphOf(day, 4));
  EXPECT_GT(GlyphOf(day, 4)->pen.x, GlyphOf(day, 0)->pen.x);
  // A forced direction also overrides what the letters would choose.
  style.direction = TextDirection::LeftToRight;
  EXPECT_FALSE(Lay(kToday, style).lines[0].rightToLeft);
}

TEST_F(TextLayoutTest, InkLiesInsideTheLineAndFollowsTheAlignment) {
  TextStyle style;
  style.boxWidth = 800;
  style.pixelSize = 40;
  style.align = TextAlignment::Right;
  const TextLayout layout = Lay(kBought, style);
  ASSERT_FALSE(layout.ink.w <= 0);
  const TextLine& line = layout.lines[0];
  // Right alignment puts the line's end on the edge of the box, so left + width gives the box
  // width of 800.
  EXPECT_NEAR(line.left + line.width, 800, 0.01);
  // Ink may stop short of a glyph's advance or reach past it, hence the wider tolerance of 4
  // pixels.
  EXPECT_NEAR(layout.ink.Right(), 800, 4);
  EXPECT_GT(layout.ink.x, line.left - 4);
  EXPECT_GE(layout.ink.y, 0);
  EXPECT_LE(layout.ink.Bottom(), layout.height + 1);
  EXPECT_LT(layout.ink.y, line.baseline);
  EXPECT_GT(layout.ink.Bottom(), line.baseline);  // the descenders of ج and ي
}

TEST_F(TextLayoutTest, NothingToDrawForEmptyTextOrBlankText) {
  EXPECT_TRUE(Lay("").Empty());
  const TextLayout blank = Lay("   ");
  // Spaces advance the pen without leaving ink, so the line has a width while the ink box has
  // none.
  EXPECT_EQ(blank.ink.w, 0);
  EXPECT_GT(blank.lines.at(0).width, 0);
}

TEST_F(TextLayoutTest, BrokenUtf8AndStrayValuesLayOutWithoutHarm) {
  // Malformed byte sequences, control characters, marks with no base letter and thousands of line
  // breaks. The explicit length of 3 keeps the zero byte, at which a plain literal would end.
  const std::string cases[] = {std::string("\xff\xfe abc"),
                               std::string("abc \xe2\x82"),
                               std::string("\xd9"),
                               std::string("a\0b", 3),
                               std::string("\xed\xa0\x80 surrogate"),
                               std::string(5000, '\n'),
                               std::string("\u200f\u202e\u2066x\u2069\u202c"),
                               std::string("\xcc\x81\xd9\x8b leading marks")};
  for (const std::string& text : cases) {
    const TextLayout layout = Lay(text);
    // Even text without a single valid character must give at least one line.
    EXPECT_FALSE(layout.lines.empty()) << text;
  }
  TextStyle style;
  // Sizes outside the supported range must be brought into it: -5 and 0 still draw something, and
  // 100000 stays under four times the largest size in height.
  for (int size : {-5, 0, 1, 100000}) {
    style.pixelSize = size;
    const TextLayout layout = Lay("Big اليوم", style);
    EXPECT_LE(layout.height, 4.0f * TextLayouter::kMaxPixelSize) << size;
    EXPECT_FALSE(layout.Empty()) << size;
  }
}

}  // namespace
}  // namespace kt
