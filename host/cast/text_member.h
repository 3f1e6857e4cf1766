// The data of a text member: its text and how it is drawn. This library only holds them;
// host/text/ draws them (TextRenderer::RenderText(text, style)), and whoever draws writes the
// size of the picture back into `measured_width` and `measured_height`: the member's height,
// and its width when no box width wraps the text.
#pragma once

#include <cstdint>
#include <string>

#include "host/text/text_style.h"

namespace cast {

struct TextMember {
  std::string text;  // UTF-8, lines separated by RETURN (13) as Lingo writes them
  // Font, size, colour, alignment, and in box_width the width of the member's rect, which the
  // text wraps to.
  text::TextStyle style;
  // 0 until the text has been drawn.
  std::int32_t measured_width = 0;
  std::int32_t measured_height = 0;
  // A field member: the older kind of text, which `field "name"` reads. Held and drawn alike;
  // only `the type of member` tells them apart.
  bool field = false;
};

}  // namespace cast
