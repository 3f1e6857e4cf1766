// What rendering a text gives: a 32-bit picture a text sprite can show (stage::PixelLayout::
// kBgra32, rows top-down, no padding) and the glyphs' coverage beside it, or why nothing was
// drawn.
#pragma once

#include <cstdint>
#include <vector>

namespace text {

enum class TextStatus {
  kOk,
  kSizeOutOfRange,        // size outside kMinFontSize..kMaxFontSize
  kBoxWidthOutOfRange,    // box width below 0 or above kMaxTextSide
  kLineHeightOutOfRange,  // line height below 0 or above kMaxTextSide
  kTooLarge,              // the picture would pass kMaxTextSide or kMaxTextPixels
  kNoFont,                // not even the default face could be read
};

struct TextImage {
  int width = 0;
  int height = 0;
  int line_count = 0;
  // width * height * 4 bytes: blue, green, red, alpha. Each pixel is the text colour blended
  // into the back colour by its coverage; alpha is the coverage.
  std::vector<std::uint8_t> bgra;
  // width * height bytes: how much of each pixel the glyphs cover, 0 (none) to 255 (all).
  std::vector<std::uint8_t> coverage;
};

struct TextRendering {
  TextStatus status = TextStatus::kOk;
  TextImage image;  // empty unless status is kOk
};

const char* TextStatusName(TextStatus status);

}  // namespace text
