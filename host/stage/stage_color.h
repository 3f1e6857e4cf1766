// A colour as the stage and the sprites' fore and back colours name it: 8-bit red, green, blue.
#pragma once

#include <cstdint>

namespace stage {

struct StageColor {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  friend bool operator==(const StageColor&, const StageColor&) = default;
};

inline constexpr StageColor kWhite{255, 255, 255};
inline constexpr StageColor kBlack{0, 0, 0};

}  // namespace stage
