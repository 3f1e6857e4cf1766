// Row kernels that move pixels between the compositor's 4-byte stage pixels (red, green, blue,
// a fourth byte) and the 3- and 4-byte pixels of pictures and bitmaps: the video onto the
// stage, a sprite row shown at its own size, and the finished stage out as red, green, blue.
// They read and write exactly `count` pixels and never check.
//
//   _Portable  plain C++, the fallback everywhere and what the AVX2 kernels are held to.
//   _Avx2      8 pixels at a time, on x86 only; call only where StageKernelsUseAvx2() is true.
#pragma once

#include <cstddef>
#include <cstdint>

namespace stage {

// `count` pixels of red, green, blue (or, for a BGRA row, blue, green, red, alpha) as red,
// green, blue, `fourth`.
using ExpandRowFn = void (*)(const std::uint8_t* source, std::uint8_t* destination,
                             std::size_t count, std::uint8_t fourth);
// `count` 4-byte stage pixels as red, green, blue.
using PackRowFn = void (*)(const std::uint8_t* source, std::uint8_t* destination,
                           std::size_t count);

struct PixelRows {
  ExpandRowFn expandRgb = nullptr;
  ExpandRowFn expandBgra = nullptr;
  PackRowFn pack = nullptr;
};

PixelRows PortablePixelRows();
#if defined(__x86_64__) || defined(__i386__)
PixelRows Avx2PixelRows();
#endif

}  // namespace stage
