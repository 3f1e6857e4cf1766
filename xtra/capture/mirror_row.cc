#include "capture/mirror_row.h"

#include <cstring>

#include "shell/kernel_variant.h"

namespace velantor {

void MirrorRow_Reference(const std::uint8_t* src, std::uint8_t* dst, int pixels,
                         int bytesPerPixel) {
  for (int c = 0; c < pixels; ++c) {
    for (int k = 0; k < bytesPerPixel; ++k) {
      dst[c * bytesPerPixel + k] = src[(pixels - 1 - c) * bytesPerPixel + k];
    }
  }
}

namespace {

template <int kBytes>
void MirrorPixels(const std::uint8_t* src, std::uint8_t* dst, int first, int pixels) {
  for (int c = first; c < pixels; ++c) {
    std::memcpy(dst + c * kBytes, src + (pixels - 1 - c) * kBytes, kBytes);
  }
}

}  // namespace

void MirrorRow_Portable(const std::uint8_t* src, std::uint8_t* dst, int pixels, int bytesPerPixel) {
  switch (bytesPerPixel) {
    case 1:
      MirrorPixels<1>(src, dst, 0, pixels);
      break;
    case 2:
      MirrorPixels<2>(src, dst, 0, pixels);
      break;
    case 3:
      MirrorPixels<3>(src, dst, 0, pixels);
      break;
    case 4:
      MirrorPixels<4>(src, dst, 0, pixels);
      break;
    default:
      MirrorRow_Reference(src, dst, pixels, bytesPerPixel);
  }
}

#if VELANTOR_X86

namespace {

// Four 4-byte pixels per shuffle.
__attribute__((target("ssse3"))) int Mirror4_Ssse3(const std::uint8_t* src, std::uint8_t* dst,
                                                   int pixels) {
  const __m128i reverse = _mm_setr_epi8(12, 13, 14, 15, 8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3);
  int c = 0;
  for (; c + 4 <= pixels; c += 4) {
    const __m128i in =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + (pixels - 4 - c) * 4));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + c * 4), _mm_shuffle_epi8(in, reverse));
  }
  return c;
}

// Five 3-byte pixels per shuffle. The 16-byte load starts one byte before the five source
// pixels, so it never reaches past the row's end; the 16th stored byte lands on the next
// destination pixel, which a later step writes, so the loop stops while one pixel is left.
__attribute__((target("ssse3"))) int Mirror3_Ssse3(const std::uint8_t* src, std::uint8_t* dst,
                                                   int pixels) {
  const __m128i reverse = _mm_setr_epi8(13, 14, 15, 10, 11, 12, 7, 8, 9, 4, 5, 6, 1, 2, 3, 0);
  int c = 0;
  for (; c + 6 <= pixels; c += 5) {
    const __m128i in =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + (pixels - 5 - c) * 3 - 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + c * 3), _mm_shuffle_epi8(in, reverse));
  }
  return c;
}

}  // namespace

void MirrorRow_Ssse3(const std::uint8_t* src, std::uint8_t* dst, int pixels, int bytesPerPixel) {
  if (bytesPerPixel == 4) {
    MirrorPixels<4>(src, dst, Mirror4_Ssse3(src, dst, pixels), pixels);
  } else if (bytesPerPixel == 3) {
    MirrorPixels<3>(src, dst, Mirror3_Ssse3(src, dst, pixels), pixels);
  } else {
    MirrorRow_Portable(src, dst, pixels, bytesPerPixel);
  }
}

#else

void MirrorRow_Ssse3(const std::uint8_t* src, std::uint8_t* dst, int pixels, int bytesPerPixel) {
  MirrorRow_Portable(src, dst, pixels, bytesPerPixel);
}

#endif

MirrorRowFn BestMirrorRow() {
  static const MirrorRowFn best =
      PickKernel<MirrorRowFn>({.portable = &MirrorRow_Portable, .ssse3 = &MirrorRow_Ssse3});
  return best;
}

}  // namespace velantor
