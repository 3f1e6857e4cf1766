#include "host/text/font_face.h"

namespace text {
namespace {

constexpr std::size_t kMaxCachedGlyphs = 4096;

// Copies FreeType's bitmap, whatever its pitch, into tight rows of coverage bytes. Gray
// bitmaps are copied; one-bit bitmaps (faces with embedded bitmaps) become 0 or 255; colour
// bitmaps are never asked for, and any other mode draws nothing.
void CopyCoverage(const FT_Bitmap& bitmap, RenderedGlyph* glyph) {
  const bool gray = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
  const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
  if (!gray && !mono) return;
  glyph->width = static_cast<int>(bitmap.width);
  glyph->rows = static_cast<int>(bitmap.rows);
  glyph->coverage.resize(static_cast<std::size_t>(glyph->width) * glyph->rows);
  for (int y = 0; y < glyph->rows; ++y) {
    // A negative pitch means the rows are stored bottom-up from the end of the buffer.
    const unsigned char* row =
        bitmap.pitch >= 0
            ? bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch
            : bitmap.buffer + static_cast<std::ptrdiff_t>(glyph->rows - 1 - y) * -bitmap.pitch;
    std::uint8_t* out = glyph->coverage.data() + static_cast<std::size_t>(y) * glyph->width;
    for (int x = 0; x < glyph->width; ++x) {
      out[x] = gray ? row[x] : ((row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0);
    }
  }
}

}  // namespace

std::unique_ptr<FontFace> FontFace::Open(FT_Library library, const std::string& path) {
  FT_Face face = nullptr;
  if (FT_New_Face(library, path.c_str(), 0, &face) != 0) return nullptr;
  if (!FT_IS_SCALABLE(face)) {
    FT_Done_Face(face);
    return nullptr;
  }
  return std::unique_ptr<FontFace>(new FontFace(face));
}

FontFace::~FontFace() { FT_Done_Face(face_); }

void FontFace::SetPixelSize(int pixels) {
  if (pixels == pixels_) return;
  // Points at 72 dots an inch are pixels, as Director's text sizes are.
  FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(pixels) * 64, 72, 72);
  pixels_ = pixels;
}

std::uint32_t FontFace::GlyphIndex(char32_t code) const {
  return FT_Get_Char_Index(face_, static_cast<FT_ULong>(code));
}

const RenderedGlyph& FontFace::Glyph(std::uint32_t index) {
  const std::uint64_t key = (static_cast<std::uint64_t>(pixels_) << 32) | index;
  if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
  if (glyphs_.size() >= kMaxCachedGlyphs) glyphs_.clear();
  RenderedGlyph& glyph = glyphs_[key];
  if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return glyph;
  const FT_GlyphSlot slot = face_->glyph;
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  glyph.advance = slot->advance.x;
  CopyCoverage(slot->bitmap, &glyph);
  return glyph;
}

std::int64_t FontFace::Kerning(std::uint32_t left, std::uint32_t right) const {
  if (!FT_HAS_KERNING(face_)) return 0;
  FT_Vector delta{0, 0};
  if (FT_Get_Kerning(face_, left, right, FT_KERNING_DEFAULT, &delta) != 0) return 0;
  return delta.x;
}

int FontFace::Ascender() const {
  return static_cast<int>((face_->size->metrics.ascender + 63) >> 6);
}

int FontFace::LineHeight() const {
  return static_cast<int>((face_->size->metrics.height + 63) >> 6);
}

}  // namespace text
