// Line breaking with made-up widths: every glyph 10 pixels wide, so each line is known exactly.
#include "host/text/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace text {
namespace {

constexpr std::int64_t kPixel = 64;
constexpr std::int64_t kAdvance = 10 * kPixel;

std::vector<PlacedGlyph> Glyphs(const std::u32string& text) {
  std::vector<PlacedGlyph> glyphs;
  for (const char32_t c : text) {
    glyphs.push_back({c, IsLineBreak(c) ? 0 : kAdvance, 0});
  }
  return glyphs;
}

// Each line's glyphs as text, and its width in pixels.
struct Line {
  std::u32string text;
  std::int64_t width;
  friend bool operator==(const Line&, const Line&) = default;
};

std::vector<Line> Lines(const std::u32string& text, int box_pixels) {
  const std::vector<PlacedGlyph> glyphs = Glyphs(text);
  const TextLayout layout = LayOutText(glyphs, box_pixels * kPixel);
  std::vector<Line> lines;
  for (const LaidLine& line : layout.lines) {
    lines.push_back({text.substr(line.begin, line.end - line.begin), line.width / kPixel});
  }
  return lines;
}

struct LayoutCase {
  const char* name;
  std::u32string text;
  int box;
  std::vector<Line> lines;
};

TEST(TextLayout, BreaksAndWraps) {
  const std::vector<LayoutCase> cases = {
      {"empty is one line", U"", 0, {{U"", 0}}},
      {"no box, no wrap", U"aa bb cc", 0, {{U"aa bb cc", 80}}},
      {"line feed", U"ab\ncd", 0, {{U"ab", 20}, {U"cd", 20}}},
      {"return", U"ab\rcd", 0, {{U"ab", 20}, {U"cd", 20}}},
      {"return and line feed are one break", U"ab\r\ncd", 0, {{U"ab", 20}, {U"cd", 20}}},
      {"line feed then return are two", U"ab\n\rcd", 0, {{U"ab", 20}, {U"", 0}, {U"cd", 20}}},
      {"trailing break adds a line", U"ab\n", 0, {{U"ab", 20}, {U"", 0}}},
      {"wrap before the word that crosses", U"aa bb cc", 50, {{U"aa bb ", 50}, {U"cc", 20}}},
      {"exact fit stays", U"aa bb", 50, {{U"aa bb", 50}}},
      {"spaces hang past the box", U"aa     bb", 30, {{U"aa     ", 20}, {U"bb", 20}}},
      {"long word breaks between glyphs", U"abcdefg", 30, {{U"abc", 30}, {U"def", 30}, {U"g", 10}}},
      {"long word after a short one", U"a bcdef", 30, {{U"a ", 10}, {U"bcd", 30}, {U"ef", 20}}},
      {"box narrower than a glyph", U"ab", 5, {{U"a", 10}, {U"b", 10}}},
      {"tab separates words", U"aa\tbb", 30, {{U"aa\t", 20}, {U"bb", 20}}},
      {"wrap restarts after a break", U"aa bb\ncc dd", 50, {{U"aa bb", 50}, {U"cc dd", 50}}},
  };
  for (const LayoutCase& c : cases) EXPECT_EQ(Lines(c.text, c.box), c.lines) << c.name;
}

TEST(TextLayout, KerningMovesTheGlyphUnlessItStartsALine) {
  std::vector<PlacedGlyph> glyphs = Glyphs(U"AV AV");
  glyphs[1].kerning = -2 * kPixel;  // V after A
  glyphs[3].kerning = -3 * kPixel;  // A after the space: it starts the second line
  glyphs[4].kerning = -2 * kPixel;
  const TextLayout layout = LayOutText(glyphs, 30 * kPixel);
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_EQ(layout.pen_x[1], 8 * kPixel);
  EXPECT_EQ(layout.lines[0].width, 18 * kPixel);
  EXPECT_EQ(layout.pen_x[3], 0);
  EXPECT_EQ(layout.pen_x[4], 8 * kPixel);
  EXPECT_EQ(layout.lines[1].width, 18 * kPixel);
}

}  // namespace
}  // namespace text
