// The data of a text member. This library holds it only; host/text/ lays it out and draws it,
// and reports the height it measured back through `measured_height`.
#pragma once

#include <cstdint>
#include <string>

#include "host/stage/stage_color.h"

namespace cast {

enum class TextAlignment { kLeft, kCenter, kRight };

struct TextMember {
  std::string text;  // UTF-8, lines separated by RETURN (13) as Lingo writes them
  std::string font = "Arial";
  int font_size = 12;
  stage::StageColor color;  // black
  TextAlignment alignment = TextAlignment::kLeft;
  // The width the text wraps at, in pixels: the width of the member's rect.
  std::int32_t rect_width = 200;
  // Set by the renderer once it has laid the text out; the member's height until then is 0.
  std::int32_t measured_height = 0;
};

}  // namespace cast
