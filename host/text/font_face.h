// One font file opened through FreeType, at one pixel size at a time, with the glyphs it has
// rendered kept for the next text: a paragraph draws the same few dozen glyphs over and over.
// Internal to the text library; one thread at a time, as FreeType's faces are.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace text {

// A glyph as FreeType rasterised it, anti-aliased: `rows` rows of `width` coverage bytes, top
// row first, placed `left` pixels right of the pen and `top` pixels above the baseline.
struct RenderedGlyph {
  int left = 0;
  int top = 0;
  int width = 0;
  int rows = 0;
  std::int64_t advance = 0;  // 26.6, hinted to whole pixels
  std::vector<std::uint8_t> coverage;
};

class FontFace {
 public:
  // Null when FreeType cannot read the file as a scalable face.
  static std::unique_ptr<FontFace> Open(FT_Library library, const std::string& path);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // Pixels an em; every call after this one measures and draws at that size.
  void SetPixelSize(int pixels);

  // The glyph that draws `code`; 0, the face's missing-glyph box, when it has none.
  std::uint32_t GlyphIndex(char32_t code) const;
  const RenderedGlyph& Glyph(std::uint32_t index);
  // 26.6, 0 for faces without a kerning table.
  std::int64_t Kerning(std::uint32_t left, std::uint32_t right) const;
  // Whole pixels at the current size.
  int Ascender() const;
  int LineHeight() const;

 private:
  explicit FontFace(FT_Face face) : face_(face) {}

  FT_Face face_;
  int pixels_ = 0;
  // Keyed by pixel size and glyph index; dropped whole when it grows past a bound, which only
  // text of thousands of different characters reaches.
  std::unordered_map<std::uint64_t, RenderedGlyph> glyphs_;
};

}  // namespace text
