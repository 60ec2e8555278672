/*
 * Lays out short English and Arabic strings through one shared layouter and checks the lines that
 * come back: where they break, which way they run and where they sit in the box. A test builds a
 * style with Wrapped, calls Lay, and reads the lines together with the glyph range each line
 * points into. Glyph clusters index the bytes of the source text, which lets ExpectWellBroken
 * prove that wrapping neither reorders nor repeats characters. Box widths are mostly taken as a
 * fraction of the text's own measured width, so the checks don't depend on exact font metrics.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string_view>

#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayouter.h"

namespace kt {
namespace {

class TextWrapTest : public ::testing::Test {
 protected:
  static TextLayout Lay(std::string_view text, TextStyle style) { return layouter_.Layout(text, style); }
  static FontLibrary fonts_;
  static TextLayouter layouter_;
};

// The layouter is constructed from the font library, so the library has to be defined first:
// statics in one source file are initialised in the order of their definitions.
FontLibrary TextWrapTest::fonts_;
TextLayouter TextWrapTest::layouter_{TextWrapTest::fonts_};

// Passing a width of 0 puts a text on one line, which is how the tests measure its natural width
// before choosing a narrower box.
TextStyle Wrapped(float width, TextAlignment align = TextAlignment::Left) {
  TextStyle style;
  style.wrap = true;
  style.boxWidth = width;
  style.align = align;
  style.pixelSize = 32;
  return style;
}

// Every line fits, lines keep logical order top to bottom, and no character is lost or doubled.
void ExpectWellBroken(const TextLayout& layout, float width, size_t visibleCharacters) {
  std::set<uint32_t> clusters;
  uint32_t previousLineEnd = 0;
  for (size_t l = 0; l < layout.lines.size(); ++l) {
    const TextLine& line = layout.lines[l];
    EXPECT_LE(line.width, width + 0.01f) << "line " << l;
    // Glyphs are stored from left to right, so in a right-to-left line the first glyph has the
    // highest cluster. Taking the minimum and maximum makes the order check work for both
    // directions.
    uint32_t lowest = UINT32_MAX, highest = 0;
    for (size_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
      const uint32_t cluster = layout.glyphs[i].cluster;
      EXPECT_TRUE(clusters.insert(cluster).second) << "cluster " << cluster << " twice";
      lowest = std::min(lowest, cluster);
      highest = std::max(highest, cluster);
    }
    if (l > 0) {
      EXPECT_GT(lowest, previousLineEnd) << "line " << l;
      EXPECT_GT(line.baseline, layout.lines[l - 1].baseline);
    }
    previousLineEnd = highest;
  }
  EXPECT_LE(visibleCharacters, clusters.size() + 2);  // lam-alef and similar ligatures share one
}

TEST_F(TextWrapTest, LinesBreakAtSpacesAndFitTheBox) {
  constexpr std::string_view text = "Share your lunch with a friend today";
  const TextLayout one = Lay(text, Wrapped(0));
  ASSERT_EQ(one.lines.size(), 1u);
  // Two lines of 0.45 would cover just 0.9 of the natural width, so at least three are needed.
  const float width = one.lines[0].width * 0.45f;
  const TextLayout layout = Lay(text, Wrapped(width));
  EXPECT_GE(layout.lines.size(), 3u);
  ExpectWellBroken(layout, width, 30);
  EXPECT_FALSE(layout.wordSplit);
  // The break swallows the spaces: no line starts or ends with one.
  for (const TextLine& line : layout.lines) {
    // Must stop the test on an empty line, since the last-glyph index below subtracts one from the
    // count.
    ASSERT_GT(line.glyphCount, 0u);
    EXPECT_NE(text[layout.glyphs[line.firstGlyph].cluster], ' ');
    EXPECT_NE(text[layout.glyphs[line.firstGlyph + line.glyphCount - 1].cluster], ' ');
  }
}

TEST_F(TextWrapTest, ArabicWrapsWithTheFirstWordsOnTheTopLineAtTheRight) {
  constexpr std::string_view text = "لقد اشتريت شوكولاتة مقابل 10 جنية";
  const float width = Lay(text, Wrapped(0)).lines[0].width * 0.6f;
  const TextLayout layout = Lay(text, Wrapped(width, TextAlignment::Right));
  ASSERT_GE(layout.lines.size(), 2u);
  ExpectWellBroken(layout, width, 28);
  const TextLine& top = layout.lines[0];
  EXPECT_TRUE(top.rightToLeft);
  EXPECT_NEAR(top.left + top.width, width, 0.01f);
  // The first word is the rightmost glyph run of the top line.
  EXPECT_EQ(layout.glyphs[top.firstGlyph + top.glyphCount - 1].cluster, 0u);
}

TEST_F(TextWrapTest, AWordWiderThanTheBoxIsSplitBetweenCharacters) {
  const float width = 60;
  const TextLayout layout = Lay("Supercalifragilistic", Wrapped(width));
  EXPECT_GE(layout.lines.size(), 3u);
  ExpectWellBroken(layout, width, 20);
  EXPECT_TRUE(layout.wordSplit);
  // No character fits a box 1 wide, yet a line still has to take one or the layouter would never
  // advance. Four letters therefore give four lines.
  const TextLayout narrow = Lay("Wide", Wrapped(1));
  EXPECT_EQ(narrow.lines.size(), 4u);  // one character a line, never none
}

TEST_F(TextWrapTest, LineBreaksStartNewParagraphsWithOrWithoutWrapping) {
  for (bool wrap : {false, true}) {
    // 2000 is far wider than the text, so the breaks come from the newlines alone. The \r\n pair
    // counts as one break and the \n after it leaves an empty third line, giving four lines in
    // both modes.
    TextStyle style = Wrapped(2000);
    style.wrap = wrap;
    const TextLayout layout = Lay("one\ntwo\r\n\nاليوم 3", style);
    ASSERT_EQ(layout.lines.size(), 4u);
    EXPECT_EQ(layout.lines[2].glyphCount, 0u);
    // Direction is decided per paragraph: the English first line and the Arabic last line differ
    // within one text.
    EXPECT_FALSE(layout.lines[0].rightToLeft);
    EXPECT_TRUE(layout.lines[3].rightToLeft);
    const float step = layout.lines[1].baseline - layout.lines[0].baseline;
    EXPECT_GT(step, 0);
    // The empty line takes a full step like the others, and the total height is four steps.
    EXPECT_NEAR(layout.lines[3].baseline - layout.lines[2].baseline, step, 0.01f);
    EXPECT_NEAR(layout.height, 4 * step, 0.01f);
  }
}

struct AlignCase {
  TextAlignment align;
  float expectedLeftFraction;  // of the space the line leaves free
};

class Alignment : public TextWrapTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(Alignment, LinesSitAtTheirSideOfTheBox) {
  // Left and Right name sides of the box whatever the reading direction, so the Arabic text must
  // land where the English one does.
  for (std::string_view text : {std::string_view("Day 3"), std::string_view("اليوم 3")}) {
    const TextLayout layout = Lay(text, Wrapped(500, GetParam().align));
    const TextLine& line = layout.lines.at(0);
    EXPECT_NEAR(line.left, (500 - line.width) * GetParam().expectedLeftFraction, 0.01f) << text;
    EXPECT_NEAR(layout.glyphs[line.firstGlyph].pen.x, line.left, 3.0f) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Sides, Alignment,
                         ::testing::Values(AlignCase{TextAlignment::Left, 0},
                                           AlignCase{TextAlignment::Center, 0.5f},
                                           AlignCase{TextAlignment::Right, 1}));

TEST_F(TextWrapTest, VerticalPlacementUsesTheLayoutHeight) {
  const TextLayout layout = Lay("Day 3", Wrapped(500));
  // The first argument is the share of the free height placed above the text: with a layout 40
  // high in a box of 200, 0, 0.5 and 1 give tops of 0, 80 and 160.
  EXPECT_FLOAT_EQ(layout.TopFor(0, 200), 0);
  EXPECT_FLOAT_EQ(layout.TopFor(0.5f, 200), (200 - layout.height) / 2);
  EXPECT_FLOAT_EQ(layout.TopFor(1, 200), 200 - layout.height);
}

// Fitting judges the width by the advances and the height by the ink where the text is placed,
// so a line whose letters fit fits though its line spacing is taller than the box.
TEST_F(TextWrapTest, FitsTheBoxWhenEveryWordIsWholeAndTheInkLiesInside) {
  for (std::string_view text : {std::string_view("Sara"), std::string_view("سارة")}) {
    TextStyle style = Wrapped(400, TextAlignment::Center);
    style.family = "arabic";
    style.pixelSize = 50;
    const TextLayout line = Lay(text, style);
    ASSERT_GT(line.ink.h, 0) << text;
    EXPECT_TRUE(line.Fits(400, line.height, 0)) << text;
    EXPECT_FALSE(line.Fits(line.width - 4, line.height, 0)) << text << ": narrower than the line";
    EXPECT_FALSE(line.Fits(400, line.ink.h / 2, 0.5f)) << text << ": shorter than the letters";
    // The gap above the letters must exceed 2 for the next check to mean anything: the ink then
    // ends below ink.h + 2, outside a box of ink.h + 1.
    ASSERT_GT(line.ink.y, 2) << text;
    EXPECT_FALSE(line.Fits(400, line.ink.h + 1, 0))
        << text << ": at the top, the letters reach below the box";
    // Centred in a box a little taller than its letters, it fits however its lines are spaced.
    const float offCentre = line.ink.y + line.ink.h / 2 - line.height / 2;
    // Centring the layout leaves the ink offCentre away from the middle, so the box needs that
    // distance on both sides, plus 1 spare each. With ink 30 high and 4 off centre the box is 40,
    // and the ink runs from 9 to 39.
    EXPECT_TRUE(line.Fits(400, line.ink.h + 2 * std::abs(offCentre) + 2, 0.5f)) << text;
  }
  // Height 10000 and the wrapping width rule out size as the cause, leaving the split word as the
  // reason for the refusal.
  const TextLayout split = Lay("Supercalifragilistic", Wrapped(60));
  EXPECT_FALSE(split.Fits(60, 10000, 0)) << "a word split between characters";
}

}  // namespace
}  // namespace kt
