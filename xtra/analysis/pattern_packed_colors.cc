#include "analysis/pattern_packed_colors.h"

namespace velantor {
namespace {

template <int kStep>
void PackEvery(const std::uint8_t* src, std::uint8_t* dst, int count) {
  for (int i = 0; i < count; ++i, src += kStep, dst += 3) {
    dst[0] = src[0];
    dst[1] = src[1];
    dst[2] = src[2];
  }
}

}  // namespace

void PackColors(const std::uint8_t* src, int srcStep, std::uint8_t* dst, int count) {
  switch (srcStep) {
    case 6:
      PackEvery<6>(src, dst, count);
      break;
    case 8:
      PackEvery<8>(src, dst, count);
      break;
    default:
      for (int i = 0; i < count; ++i) {
        for (int b = 0; b < 3; ++b) dst[3 * i + b] = src[i * srcStep + b];
      }
  }
}

}  // namespace velantor
