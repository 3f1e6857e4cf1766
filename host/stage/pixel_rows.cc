#include "host/stage/pixel_rows.h"

namespace stage {
namespace {

template <int kBytes, int kRed>
void ExpandRow(const std::uint8_t* source, std::uint8_t* destination, std::size_t count,
               std::uint8_t fourth) {
  for (std::size_t k = 0; k < count; ++k, source += kBytes, destination += 4) {
    destination[0] = source[kRed];
    destination[1] = source[1];
    destination[2] = source[2 - kRed];
    destination[3] = fourth;
  }
}

void PackRow(const std::uint8_t* source, std::uint8_t* destination, std::size_t count) {
  for (std::size_t k = 0; k < count; ++k, source += 4, destination += 3) {
    destination[0] = source[0];
    destination[1] = source[1];
    destination[2] = source[2];
  }
}

}  // namespace

PixelRows PortablePixelRows() { return {&ExpandRow<3, 0>, &ExpandRow<4, 2>, &PackRow}; }

}  // namespace stage
