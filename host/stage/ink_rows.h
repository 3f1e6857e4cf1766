// Row kernels behind the compositor. The compositor keeps the stage as 4 bytes a pixel (red,
// green, blue, and a fourth byte the kernels leave alone) and first gathers each visible run
// of a sprite row into the same shape, its fourth byte saying whether the pixel shows: 255
// shows, 0 is transparent, nothing else. An ink row then lays `count` such sprite pixels on
// as many stage pixels, by the rules of ink.h, mixing by the weight w (0 to 256). The kernels
// read and write exactly `count` pixels and never check: the frame loop has clipped.
//
//   _Portable  plain C++, pixel by pixel: the fallback everywhere, and what the AVX2 kernels
//              are held to byte for byte.
//   _Avx2      8 pixels at a time, on x86 only; call only where StageKernelsUseAvx2() is true.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/stage/ink.h"

namespace stage {

// What an ink does to one channel, before the blend mixes it; matte, background transparent
// and blend draw as copy once the gather has marked which pixels show.
enum class InkOp { kCopy, kAddPin, kAdd, kSubtractPin, kSubtract, kLightest, kDarkest };
inline constexpr int kInkOpCount = 7;

InkOp OpOfInk(Ink ink);

using InkRowFn = void (*)(const std::uint8_t* sprite, std::uint8_t* stage, std::size_t count,
                          unsigned weight);

// One kernel per InkOp, indexed by it.
struct InkRows {
  InkRowFn rows[kInkOpCount] = {};
  InkRowFn operator[](InkOp op) const { return rows[static_cast<int>(op)]; }
};

InkRows PortableInkRows();
#if defined(__x86_64__) || defined(__i386__)
#define VELANTOR_STAGE_X86 1
InkRows Avx2InkRows();
#else
#define VELANTOR_STAGE_X86 0
#endif

}  // namespace stage
