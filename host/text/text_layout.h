// Breaks a text's glyphs into lines, knowing only each glyph's advance: the rule the renderer
// follows, kept apart from FreeType so that it can be checked with made-up widths.
//
// A line ends at a line feed, a return, or a return and line feed together (one break). With
// a box width, a line also ends before the word that would cross it; words are separated by
// spaces and tabs, which hang past the end of their line and count for nothing in its width.
// A word wider than the box alone breaks between glyphs, at least one glyph a line.
// All lengths are FreeType's 26.6 fixed point (64 to a pixel).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace text {

struct PlacedGlyph {
  char32_t code = 0;
  std::int64_t advance = 0;
  // The kerning between the glyph before and this one, added unless this glyph starts a line.
  std::int64_t kerning = 0;
};

struct LaidLine {
  std::size_t begin = 0;  // the line's glyphs: [begin, end), no line break among them
  std::size_t end = 0;
  std::int64_t width = 0;  // to the end of the last glyph that is not a space or tab
};

struct TextLayout {
  std::vector<LaidLine> lines;  // at least one, empty for an empty text
  // For each glyph, its pen position from its line's start (0 for line breaks).
  std::vector<std::int64_t> pen_x;
};

inline bool IsLineBreak(char32_t code) { return code == U'\n' || code == U'\r'; }
inline bool IsWordSpace(char32_t code) { return code == U' ' || code == U'\t'; }

// box_width 0 (or below) wraps nothing.
TextLayout LayOutText(std::span<const PlacedGlyph> glyphs, std::int64_t box_width);

}  // namespace text
