/*
 * Layout decodes the text to code points, cuts it into paragraphs and gives each code point a
 * font, then wraps, shapes and places the lines, and at last aligns them and measures the ink.
 * Code point indices tie the stages together: spans, the font table and glyph clusters count from
 * the start of the whole text, not of the line. BreakLines shapes a paragraph in one piece to
 * learn its widths, and Layout shapes each resulting line again, because visual order and letter
 * joining depend on where the line ends.
 */
#include "engine/text/TextLayouter.h"

#include <fribidi.h>
#include <hb.h>
#include <raqm.h>

#include <algorithm>
#include <memory>

#include "engine/platform/Log.h"

namespace kt {
namespace {

bool IsLineBreak(uint32_t c) {
  return c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029;
}
bool IsSpace(uint32_t c) {
  return c == ' ' || c == '\t' || c == 0x3000 || c == 0x200B;
}

// Uses a HarfBuzz buffer purely as a decoder: nothing is shaped, so each glyph info still holds a
// code point.
std::vector<uint32_t> Decode(std::string_view text) {
  std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(), hb_buffer_destroy);
  hb_buffer_add_utf8(buffer.get(), text.data(), static_cast<int>(text.size()), 0,
                     static_cast<int>(text.size()));
  unsigned int length = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &length);
  std::vector<uint32_t> codepoints(length);
  for (unsigned int i = 0; i < length; ++i) codepoints[i] = infos[i].codepoint;
  return codepoints;
}

// Whether the code point belongs to no script of its own (spaces, digits, punctuation, marks)
// and so should stay in the font of its neighbours.
bool IsShared(uint32_t c) {
  const hb_script_t script = hb_unicode_script(hb_unicode_funcs_get_default(), c);
  return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

const Font* FirstWith(const std::vector<const Font*>& fonts, uint32_t c) {
  for (const Font* font : fonts) {
    if (font->HasCharacter(c)) return font;
  }
  return nullptr;
}

// A paragraph without strong characters, such as digits alone, comes back as neutral and so counts
// as left to right.
bool ParagraphIsRightToLeft(const std::vector<uint32_t>& text, size_t begin, size_t end) {
  const auto length = static_cast<FriBidiStrIndex>(end - begin);
  std::vector<FriBidiCharType> types(end - begin);
  fribidi_get_bidi_types(text.data() + begin, length, types.data());
  return fribidi_get_par_direction(types.data(), length) == FRIBIDI_PAR_RTL;
}

}  // namespace

TextLayout TextLayouter::Layout(std::string_view text, const TextStyle& style) const {
  TextLayout out;
  // Clamped before the lookup, so all sizes above the maximum share one set of fonts.
  const int pixelSize = std::clamp(style.pixelSize, kMinPixelSize, kMaxPixelSize);
  const Fonts& fonts = fonts_.Fonts(style.family, pixelSize);
  if (fonts.empty() || text.empty()) return out;

  const std::vector<uint32_t> codepoints = Decode(text);
  std::vector<Span> paragraphs;
  // The test is <= so that text ending in a break gets a last, empty paragraph: "a\n" has 2 code
  // points and gives {0, 1} and then {2, 2}.
  for (size_t begin = 0; begin <= codepoints.size();) {
    size_t end = begin;
    while (end < codepoints.size() && !IsLineBreak(codepoints[end])) ++end;
    paragraphs.push_back({begin, end});
    // A \r\n pair is one break; taken separately it would add an empty line.
    const bool crlf = end + 1 < codepoints.size() && codepoints[end] == '\r' && codepoints[end + 1] == '\n';
    begin = end + (crlf ? 2 : 1);
  }
  // Line breaks lie in no paragraph, so their slots stay null, which the loop over the used fonts
  // has to skip.
  std::vector<const Font*> fontOf(codepoints.size(), nullptr);
  for (const Span& paragraph : paragraphs) ChooseFonts(codepoints, paragraph, fonts, fontOf);

  // Line spacing from the fonts the text uses, so Latin lines are not spaced for Arabic marks.
  std::vector<const Font*> used;
  for (const Font* font : fontOf) {
    if (font && std::find(used.begin(), used.end(), font) == used.end()) used.push_back(font);
  }
  // Text made of line breaks alone uses no font but still needs a line height.
  if (used.empty()) used.push_back(fonts.front());
  float ascent = 0, lineHeight = 0;
  for (const Font* font : used) {
    ascent = std::max(ascent, font->Ascent());
    lineHeight = std::max(lineHeight, font->LineHeight());
  }

  float top = 0;
  for (const Span& paragraph : paragraphs) {
    bool rightToLeft = style.direction == TextDirection::RightToLeft;
    if (style.direction == TextDirection::Auto) {
      rightToLeft = ParagraphIsRightToLeft(codepoints, paragraph.begin, paragraph.end);
    }
    // An empty paragraph keeps its one empty span, which becomes a line without glyphs and still
    // takes up height.
    std::vector<Span> lines{paragraph};
    if (style.wrap && style.boxWidth > 0 && paragraph.end > paragraph.begin) {
      lines = BreakLines(codepoints, paragraph, fontOf, rightToLeft, style.boxWidth, out.wordSplit);
    }
    for (const Span& span : lines) {
      TextLine line;
      line.firstGlyph = out.glyphs.size();
      line.baseline = top + ascent;
      line.rightToLeft = rightToLeft;
      float pen = 0;
      for (const Shaped& g : Shape(codepoints, span, fontOf, rightToLeft)) {
        // Font offsets point up and the box's y points down, hence the minus. The x starts from 0
        // on each line; alignment is added once the line's width is known.
        out.glyphs.push_back({g.font, g.glyph, g.cluster, {pen + g.offset.x, line.baseline - g.offset.y}});
        pen += g.advance;
      }
      line.glyphCount = out.glyphs.size() - line.firstGlyph;
      line.width = pen;
      out.lines.push_back(line);
      top += lineHeight;
    }
  }
  out.height = top;

  bool anyInk = false;
  float inkLeft = 0, inkTop = 0, inkRight = 0, inkBottom = 0;
  for (TextLine& line : out.lines) {
    out.width = std::max(out.width, line.width);
    switch (style.align) {
      case TextAlignment::Left:
        line.left = 0;
        break;
      case TextAlignment::Center:
        // A 120 pixel line in a 200 pixel box starts at 40. With a box width of 0 it starts at
        // -60, centred on x = 0.
        line.left = (style.boxWidth - line.width) / 2;
        break;
      case TextAlignment::Right:
        line.left = style.boxWidth - line.width;
        break;
    }
    for (size_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
      PlacedGlyph& glyph = out.glyphs[i];
      glyph.pen.x += line.left;
      const GlyphImage& image = glyph.font->Glyph(glyph.glyph);
      // A glyph without pixels, such as a space, must not stretch the ink box.
      if (image.width == 0) continue;
      const float left = glyph.pen.x + image.left, upper = glyph.pen.y - image.top;
      const float right = left + image.width, lower = upper + image.height;
      if (!anyInk) {
        inkLeft = left, inkTop = upper, inkRight = right, inkBottom = lower;
        anyInk = true;
      }
      inkLeft = std::min(inkLeft, left);
      inkTop = std::min(inkTop, upper);
      inkRight = std::max(inkRight, right);
      inkBottom = std::max(inkBottom, lower);
    }
  }
  if (anyInk) out.ink = {inkLeft, inkTop, inkRight - inkLeft, inkBottom - inkTop};
  return out;
}

void TextLayouter::ChooseFonts(const std::vector<uint32_t>& text, Span paragraph, const Fonts& fonts,
                               std::vector<const Font*>& fontOf) {
  // Characters of a script take the first font that has them; shared characters then follow
  // the font before them, or else the one after them, when that font has them too.
  for (size_t i = paragraph.begin; i < paragraph.end; ++i) {
    if (IsShared(text[i])) continue;
    const Font* font = FirstWith(fonts, text[i]);
    // A character that no font has still gets the first font, so no slot inside a paragraph is
    // left null and Shape can use each one directly.
    fontOf[i] = font ? font : fonts.front();
  }
  const Font* previous = nullptr;
  for (size_t i = paragraph.begin; i < paragraph.end; ++i) {
    if (!IsShared(text[i])) {
      previous = fontOf[i];
      continue;
    }
    const Font* next = nullptr;
    // The search stops at the next character with a script of its own, whose font the first pass
    // has already set.
    for (size_t j = i + 1; j < paragraph.end && !next; ++j) {
      if (!IsShared(text[j])) next = fontOf[j];
    }
    const Font* chosen = nullptr;
    if (previous && previous->HasCharacter(text[i])) {
      chosen = previous;
    } else if (next && next->HasCharacter(text[i])) {
      chosen = next;
    } else {
      chosen = FirstWith(fonts, text[i]);
    }
    fontOf[i] = chosen ? chosen : (previous ? previous : fonts.front());
    // A shared character hands its font on, so a row of spaces or digits tends to stay in one font
    // instead of being split into several runs.
    previous = fontOf[i];
  }
}

// Raqm is given only the span, so its positions start at 0: font ranges go in less span.begin, and
// clusters get it added back. The first call that fails turns ok false and skips the rest, and the
// span then yields no glyphs and a warning.
std::vector<TextLayouter::Shaped> TextLayouter::Shape(const std::vector<uint32_t>& text, Span span,
                                                      const std::vector<const Font*>& fontOf,
                                                      bool rightToLeft) {
  std::vector<Shaped> shaped;
  if (span.end <= span.begin) return shaped;
  std::unique_ptr<raqm_t, decltype(&raqm_destroy)> rq(raqm_create(), raqm_destroy);
  bool ok = rq && raqm_set_text(rq.get(), text.data() + span.begin, span.end - span.begin) &&
            raqm_set_par_direction(rq.get(), rightToLeft ? RAQM_DIRECTION_RTL : RAQM_DIRECTION_LTR);
  // Neighbours with the same font are set as one range. For a span starting at 5 with fonts A A B,
  // the ranges are start 0, length 2 and start 2, length 1.
  for (size_t run = span.begin; ok && run < span.end;) {
    size_t runEnd = run + 1;
    while (runEnd < span.end && fontOf[runEnd] == fontOf[run]) ++runEnd;
    ok = raqm_set_freetype_face_range(rq.get(), fontOf[run]->Face(), run - span.begin, runEnd - run);
    run = runEnd;
  }
  ok = ok && raqm_layout(rq.get());
  size_t count = 0;
  const raqm_glyph_t* glyphs = ok ? raqm_get_glyphs(rq.get(), &count) : nullptr;
  if (!glyphs) {
    Log::Warning("text could not be shaped");
    return shaped;
  }
  shaped.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const raqm_glyph_t& g = glyphs[i];
    const uint32_t cluster = static_cast<uint32_t>(span.begin + g.cluster);
    const Font* font = fontOf[std::min<size_t>(cluster, span.end - 1)];
    // A glyph index means something only in the face it was shaped with. When the font at the
    // cluster's first code point has another face, the span is searched for the font that matches.
    for (size_t at = span.begin; at < span.end && font->Face() != g.ftface; ++at) {
      if (fontOf[at]->Face() == g.ftface) font = fontOf[at];
    }
    // Raqm measures in 64ths of a pixel, so an advance of 1312 is 20.5 pixels.
    shaped.push_back({font, g.index, cluster, g.x_advance / 64.0f, {g.x_offset / 64.0f, g.y_offset / 64.0f}});
  }
  return shaped;
}

// Fills lines greedily, word by word in logical order. Spaces after a word count towards the line
// but never force a break by themselves. With a width of 100, a word of 60, a space of 10 and a
// word of 35 make 105, so the second word starts a new line.
std::vector<TextLayouter::Span> TextLayouter::BreakLines(const std::vector<uint32_t>& text, Span paragraph,
                                                         const std::vector<const Font*>& fontOf,
                                                         bool rightToLeft, float width, bool& wordSplit) {
  std::vector<float> advance(paragraph.end - paragraph.begin, 0.0f);
  // A cluster's advance is added at its first code point and its other code points stay at 0, so
  // the sum over a whole word remains right.
  for (const Shaped& g : Shape(text, paragraph, fontOf, rightToLeft)) {
    if (g.cluster >= paragraph.begin && g.cluster < paragraph.end)
      advance[g.cluster - paragraph.begin] += g.advance;
  }
  auto advanceOf = [&](size_t i) { return advance[i - paragraph.begin]; };

  std::vector<Span> lines;
  size_t lineBegin = paragraph.begin;
  float lineWidth = 0;  // includes the spaces after its last word
  // Closes the line at end. The next line starts at end and not at the trimmed position, so the
  // spaces cut off here do not reappear there. A line of spaces alone shrinks to an empty span.
  auto emit = [&](size_t end) {
    size_t trimmed = end;
    while (trimmed > lineBegin && IsSpace(text[trimmed - 1])) --trimmed;
    lines.push_back({lineBegin, trimmed});
    lineBegin = end;
    lineWidth = 0;
  };

  size_t at = paragraph.begin;
  while (at < paragraph.end) {
    size_t wordEnd = at;
    float wordWidth = 0;
    while (wordEnd < paragraph.end && !IsSpace(text[wordEnd])) wordWidth += advanceOf(wordEnd++);
    size_t spacesEnd = wordEnd;
    float spacesWidth = 0;
    while (spacesEnd < paragraph.end && IsSpace(text[spacesEnd])) spacesWidth += advanceOf(spacesEnd++);

    // A word already first on its line is not moved, as that would only leave an empty line before
    // it.
    if (at > lineBegin && lineWidth + wordWidth > width) emit(at);
    // When the word has just been moved, lineBegin equals at, so a word too wide for the box
    // begins its split on a fresh line.
    if (at == lineBegin && wordWidth > width) {
      // Too wide for any line: split between characters, at least one a line.
      wordSplit = true;
      for (size_t i = at; i < wordEnd; ++i) {
        // Five characters of 40 in a width of 100 split as 2, 2 and 1. The last piece stays open,
        // so the next word may follow it on the same line.
        if (i > lineBegin && lineWidth + advanceOf(i) > width) emit(i);
        lineWidth += advanceOf(i);
      }
    } else {
      lineWidth += wordWidth;
    }
    lineWidth += spacesWidth;
    at = spacesEnd;
  }
  // The loop closes a line only when more text follows it, so the last line is still open here.
  if (lineBegin < paragraph.end || lines.empty()) emit(paragraph.end);
  return lines;
}

}  // namespace kt
