// A member's colour (a shape's or a text's): 8-bit red, green, blue, as rgb(r, g, b) gives it.
#pragma once

#include <cstdint>

namespace cast {

struct MemberColor {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const MemberColor&, const MemberColor&) = default;
};

}  // namespace cast
