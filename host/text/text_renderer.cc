#include "host/text/text_renderer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "host/text/font_face.h"
#include "host/text/text_layout.h"
#include "host/text/utf8_decode.h"

namespace text {
namespace {

constexpr std::uint32_t kNotDrawn = 0xFFFFFFFFu;

bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

struct ShapedText {
  std::vector<PlacedGlyph> placed;
  std::vector<std::uint32_t> glyphs;  // the face's glyph index, or kNotDrawn
};

ShapedText Shape(const std::vector<char32_t>& codes, FontFace& face) {
  ShapedText shaped;
  shaped.placed.reserve(codes.size());
  shaped.glyphs.reserve(codes.size());
  const std::uint32_t space = face.GlyphIndex(U' ');
  std::uint32_t previous = kNotDrawn;
  for (const char32_t code : codes) {
    PlacedGlyph placed{code, 0, 0};
    std::uint32_t glyph = kNotDrawn;
    if (code == U'\t') {
      glyph = space;
    } else if (!IsControl(code)) {
      glyph = face.GlyphIndex(code);
    }
    if (glyph != kNotDrawn) {
      placed.advance = face.Glyph(glyph).advance;
      if (previous != kNotDrawn) placed.kerning = face.Kerning(previous, glyph);
    }
    // Kerning pairs span control characters, never a line break.
    if (glyph != kNotDrawn) previous = glyph;
    if (IsLineBreak(code)) previous = kNotDrawn;
    shaped.placed.push_back(placed);
    shaped.glyphs.push_back(glyph);
  }
  return shaped;
}

// Lays one glyph's coverage into the picture's, clipped to it.
void PaintGlyph(const RenderedGlyph& glyph, int x, int y, int width, int height,
                std::vector<std::uint8_t>* coverage) {
  const int x0 = std::max(x, 0);
  const int x1 = std::min(x + glyph.width, width);
  const int y0 = std::max(y, 0);
  const int y1 = std::min(y + glyph.rows, height);
  for (int row = y0; row < y1; ++row) {
    const std::uint8_t* in =
        glyph.coverage.data() + static_cast<std::size_t>(row - y) * glyph.width - x;
    std::uint8_t* out = coverage->data() + static_cast<std::size_t>(row) * width;
    for (int col = x0; col < x1; ++col) out[col] = std::max(out[col], in[col]);
  }
}

// The colour of each coverage value: the text colour blended into the back colour, rounded.
std::array<std::array<std::uint8_t, 4>, 256> ColourTable(const TextStyle& style) {
  const auto mix = [](int fore, int back, int c) {
    return static_cast<std::uint8_t>((fore * c + back * (255 - c) + 127) / 255);
  };
  std::array<std::array<std::uint8_t, 4>, 256> table{};
  for (int c = 0; c < 256; ++c) {
    table[c] = {mix(style.color.blue, style.back_color.blue, c),
                mix(style.color.green, style.back_color.green, c),
                mix(style.color.red, style.back_color.red, c), static_cast<std::uint8_t>(c)};
  }
  return table;
}

TextStatus CheckStyle(const TextStyle& style) {
  if (style.size < kMinFontSize || style.size > kMaxFontSize) return TextStatus::kSizeOutOfRange;
  if (style.box_width < 0 || style.box_width > kMaxTextSide) {
    return TextStatus::kBoxWidthOutOfRange;
  }
  if (style.line_height < 0 || style.line_height > kMaxTextSide) {
    return TextStatus::kLineHeightOutOfRange;
  }
  return TextStatus::kOk;
}

// Where a line of `line_width` starts in a picture `width` wide, 26.6.
std::int64_t LineStart(TextAlignment alignment, std::int64_t width, std::int64_t line_width) {
  switch (alignment) {
    case TextAlignment::kLeft:
      return 0;
    case TextAlignment::kCenter:
      return (width - line_width) / 2;
    case TextAlignment::kRight:
      return width - line_width;
  }
  return 0;
}

}  // namespace

struct TextRenderer::State {
  explicit State(FontCatalog c) : catalog(std::move(c)) {
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
  }
  ~State() {
    faces.clear();  // every face before the library that made them
    if (library != nullptr) FT_Done_FreeType(library);
  }

  // The face of a file, opened once; null when it cannot be read.
  FontFace* FaceOfFile(const std::string& path) {
    auto [entry, added] = faces.try_emplace(path);
    if (added && library != nullptr) entry->second = FontFace::Open(library, path);
    return entry->second.get();
  }

  // The face a font name draws with, looked up in the catalog (and on disk) once per name, as
  // text drawn every frame asks for the same names again and again.
  FontFace* FaceFor(std::string_view name) {
    if (const auto known = face_of_name.find(name); known != face_of_name.end()) {
      return known->second;
    }
    const std::string path = catalog.FileFor(name);
    FontFace* face = FaceOfFile(path);
    if (face == nullptr) {
      catalog.ReportFallback(name, "could not be read from " + path);
      face = FaceOfFile(catalog.DefaultFile());
    }
    face_of_name.emplace(std::string(name), face);
    return face;
  }

  FontCatalog catalog;
  FT_Library library = nullptr;
  std::map<std::string, std::unique_ptr<FontFace>> faces;
  std::map<std::string, FontFace*, std::less<>> face_of_name;
};

TextRenderer::TextRenderer(FontCatalog catalog)
    : state_(std::make_unique<State>(std::move(catalog))) {}

TextRenderer::~TextRenderer() = default;

std::string TextRenderer::FreeTypeVersion() const {
  if (state_->library == nullptr) return "none";
  FT_Int major = 0, minor = 0, patch = 0;
  FT_Library_Version(state_->library, &major, &minor, &patch);
  return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

TextRendering TextRenderer::RenderText(std::string_view utf8, const TextStyle& style) {
  TextRendering result;
  result.status = CheckStyle(style);
  if (result.status != TextStatus::kOk) return result;
  FontFace* face = state_->FaceFor(style.font);
  if (face == nullptr) {
    result.status = TextStatus::kNoFont;
    return result;
  }
  face->SetPixelSize(style.size);

  const ShapedText shaped = Shape(DecodeUtf8(utf8), *face);
  const TextLayout layout = LayOutText(shaped.placed, std::int64_t{style.box_width} * 64);

  std::int64_t widest = 0;
  for (const LaidLine& line : layout.lines) widest = std::max(widest, line.width);
  const std::int64_t width = style.box_width > 0 ? style.box_width : (widest + 63) >> 6;
  const std::int64_t line_height = style.line_height > 0 ? style.line_height : face->LineHeight();
  const std::int64_t height = static_cast<std::int64_t>(layout.lines.size()) * line_height;
  if (width > kMaxTextSide || height > kMaxTextSide || width * height > kMaxTextPixels) {
    result.status = TextStatus::kTooLarge;
    return result;
  }

  TextImage& image = result.image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.line_count = static_cast<int>(layout.lines.size());
  image.coverage.assign(static_cast<std::size_t>(width * height), 0);
  const int ascender = face->Ascender();
  for (std::size_t l = 0; l < layout.lines.size(); ++l) {
    const LaidLine& line = layout.lines[l];
    const std::int64_t start = LineStart(style.alignment, width * 64, line.width);
    const int baseline = ascender + static_cast<int>(static_cast<std::int64_t>(l) * line_height);
    for (std::size_t g = line.begin; g < line.end; ++g) {
      if (shaped.glyphs[g] == kNotDrawn) continue;
      const RenderedGlyph& glyph = face->Glyph(shaped.glyphs[g]);
      if (glyph.coverage.empty()) continue;
      // Pen positions are whole pixels for hinted faces; rounding keeps the others on the grid.
      const int pen = static_cast<int>((start + layout.pen_x[g] + 32) >> 6);
      PaintGlyph(glyph, pen + glyph.left, baseline - glyph.top, image.width, image.height,
                 &image.coverage);
    }
  }

  const auto colours = ColourTable(style);
  image.bgra.resize(image.coverage.size() * 4);
  for (std::size_t i = 0; i < image.coverage.size(); ++i) {
    std::copy(colours[image.coverage[i]].begin(), colours[image.coverage[i]].end(),
              image.bgra.begin() + static_cast<std::ptrdiff_t>(i * 4));
  }
  return result;
}

}  // namespace text
