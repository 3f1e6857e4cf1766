/*
 * Computes each palette colour arithmetically instead of storing a table.
 */
#include "host/sprites/director_palette.h"

#include <cassert>
#include <cstdint>

namespace sprites {
namespace {

constexpr int kCubeSize = 215;
constexpr int kRampLength = 10;
// The ramps step through the values between the cube's multiples of 0x33.
constexpr std::uint8_t kRampValues[kRampLength] = {0xEE, 0xDD, 0xBB, 0xAA, 0x88,
                                                   0x77, 0x55, 0x44, 0x22, 0x11};

// Steps 0 to 5 give 255, 204, 153, 102, 51 and 0.
std::uint8_t CubeValue(int step) { return static_cast<std::uint8_t>(255 - 51 * step); }

}  // namespace

stage::StageColor PaletteColor(int index) {
  assert(index >= 0 && index < kPaletteSize);
  if (index < kCubeSize) {
    // Example: index 100 gives steps 2, 4 and 4, so {153, 51, 51}; index 214 gives {0, 0, 51}.
    // Black, at steps 5, 5 and 5, would be index 215.
    return {CubeValue(index / 36), CubeValue(index / 6 % 6), CubeValue(index % 6)};
  }
  if (index == kPaletteSize - 1) return stage::kBlack;
  // Example: index 254 is offset 39, which is ramp 3 (grey) at value 0x11.
  const int ramp = (index - kCubeSize) / kRampLength;
  const std::uint8_t value = kRampValues[(index - kCubeSize) % kRampLength];
  switch (ramp) {
    case 0:
      return {value, 0, 0};
    case 1:
      return {0, value, 0};
    case 2:
      return {0, 0, value};
    default:
      return {value, value, value};
  }
}

}  // namespace sprites
