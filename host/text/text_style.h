// How a text or field member's text is drawn: font, size, colours, alignment, the box it
// wraps in and the height of its lines. The limits say what the renderer refuses.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/stage/stage_color.h"

namespace text {

enum class TextAlignment { kLeft, kCenter, kRight };

// Sizes in points at 72 dots an inch, so points are pixels. Director's own text stays far
// below the largest; past it one glyph alone would be a picture of megabytes.
inline constexpr int kMinFontSize = 1;
inline constexpr int kMaxFontSize = 1000;
// The widest box and the tallest or widest picture, in pixels: the stage's own limit.
inline constexpr int kMaxTextSide = 16384;
// The most pixels one rendering may have (64 MiB of BGRA), whatever its shape.
inline constexpr long long kMaxTextPixels = 1LL << 24;

struct TextStyle {
  std::string font{"DejaVu Sans"};
  int size = 12;
  stage::StageColor color = stage::kBlack;
  // What uncovered pixels show; edges blend the colour into it.
  stage::StageColor back_color = stage::kWhite;
  TextAlignment alignment = TextAlignment::kLeft;
  // Lines wrap at word boundaries to fit this many pixels; 0 draws each line whole.
  int box_width = 0;
  // Pixels from one line's baseline to the next; 0 takes the font's own line height.
  int line_height = 0;
};

}  // namespace text
