// Draws a text or field member's text: UTF-8 in, a 32-bit picture out (text_image.h), with
// FreeType's anti-aliased glyphs, kerning where the face has a kerning table, lines broken at
// returns and line feeds and wrapped at word boundaries to the box (text_layout.h), each line
// aligned left, centred or right in the box.
//
// The picture is the box's width (without a box, the widest line's), and one line height for
// each line: the first baseline lies the font's ascent below the top, and each next one a line
// height further down. Ink beyond the picture (a glyph wider than the box, descenders under a
// line height set smaller than the font's) is clipped. An empty text is one line high, and as
// wide as the box: 0 pixels without one. Glyphs the face lacks draw its missing-glyph box;
// control characters draw nothing; a tab is a space; overlapping glyphs cover a pixel as much
// as the one that covers it most. The same text, style and font file give the same bytes.
//
// The renderer keeps FreeType, the faces it opened and their rendered glyphs between calls.
// One thread at a time.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "host/text/font_catalog.h"
#include "host/text/text_image.h"
#include "host/text/text_style.h"

namespace text {

class TextRenderer {
 public:
  explicit TextRenderer(FontCatalog catalog = FontCatalog());
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Refuses a style outside text_style.h's limits, or a text whose picture would pass them,
  // with the status saying which and an empty image.
  TextRendering RenderText(std::string_view utf8, const TextStyle& style);

  // "major.minor.patch" of the FreeType library in use: its rasteriser decides the bytes.
  std::string FreeTypeVersion() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace text
