// Row kernels behind DrawDib's drawing: one destination row of red, green, blue pixels from a
// row of a 24- or 32-bit DIB (blue, green, red, and a fourth byte at 32 bits). The frame loop
// in drawdib_stretch.cc validates and clips once, then calls these on whole visible runs;
// they write exactly `count` destination pixels and read nothing outside what they are told.
//
//   _Reference  the rule, pixel by pixel: what the tests compare the others with.
//   _Portable   plain C++, the fallback everywhere.
//   _Avx2       byte shuffles (and gathers) 8 pixels at a time, on x86 only; call only where
//               StretchRowsUseAvx2() is true.
//   _Avx512Vbmi the copies as whole-register byte permutes, 64 pixels (3 bytes) or 16 pixels
//               (4 bytes) at a time, the rest of a row to the AVX2 copies; on x86 only, call
//               only where StretchRowsUseAvx512Vbmi() is true. Scaled rows keep the AVX2
//               gather.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vfw_draw {

// Pixel k of the destination takes the source pixel at byte offset columnOffsets[k] of
// sourceRow. The first `wordColumns` offsets (the rest too, at 32 bits) leave 4 readable
// bytes from the offset on; the vector gather reads pixels as 4-byte words only there.
using GatherRowFn = void (*)(const std::uint8_t* sourceRow, const std::int64_t* columnOffsets,
                             std::size_t wordColumns, std::uint8_t* destination, std::size_t count);
// `count` source pixels next to each other, as many destination pixels.
using CopyRowFn = void (*)(const std::uint8_t* source, std::uint8_t* destination,
                           std::size_t count);

void GatherRowToRgb_Reference(const std::uint8_t* sourceRow, const std::int64_t* columnOffsets,
                              std::size_t wordColumns, std::uint8_t* destination,
                              std::size_t count);
void CopyBgrRowToRgb_Portable(const std::uint8_t* source, std::uint8_t* destination,
                              std::size_t count);
void CopyBgraRowToRgb_Portable(const std::uint8_t* source, std::uint8_t* destination,
                               std::size_t count);

#if defined(__x86_64__) || defined(__i386__)
#define VELANTOR_DRAWDIB_X86 1
void GatherRowToRgb_Avx2(const std::uint8_t* sourceRow, const std::int64_t* columnOffsets,
                         std::size_t wordColumns, std::uint8_t* destination, std::size_t count);
void CopyBgrRowToRgb_Avx2(const std::uint8_t* source, std::uint8_t* destination, std::size_t count);
void CopyBgraRowToRgb_Avx2(const std::uint8_t* source, std::uint8_t* destination,
                           std::size_t count);
void CopyBgrRowToRgb_Avx512Vbmi(const std::uint8_t* source, std::uint8_t* destination,
                                std::size_t count);
void CopyBgraRowToRgb_Avx512Vbmi(const std::uint8_t* source, std::uint8_t* destination,
                                 std::size_t count);
#else
#define VELANTOR_DRAWDIB_X86 0
#endif

// How many of the leading `count` offsets (which never decrease) leave 4 readable bytes of a
// row of `rowBytes`: the gather may read those pixels as 4-byte words.
std::size_t WordColumns(const std::int64_t* columnOffsets, std::size_t count,
                        std::int64_t rowBytes);

// One set of row kernels: a gather for scaled columns, a copy for each pixel size.
struct StretchRows {
  GatherRowFn gather = nullptr;
  CopyRowFn copyBgr = nullptr;
  CopyRowFn copyBgra = nullptr;
};

StretchRows PortableStretchRows();
#if VELANTOR_DRAWDIB_X86
StretchRows Avx2StretchRows();
StretchRows Avx512VbmiStretchRows();
#endif

// Whether the AVX2 kernels may run: the processor has AVX2 and VELANTOR_CPU, read as the
// Xtra's kernels read it, does not rule them out (unset, empty, "avx2" or "avx512" in any case
// allow them; any other value keeps to the portable kernels). Worked out once; any thread may ask.
bool StretchRowsUseAvx2();

// Whether the AVX-512 VBMI copies may run: the processor has AVX-512 F, BW, VL and VBMI and
// VELANTOR_CPU does not rule them out (unset, empty or "avx512"). Worked out once; any thread
// may ask.
bool StretchRowsUseAvx512Vbmi();

// The kernels that run here: the strongest set StretchRowsUse… allows.
StretchRows BestStretchRows();

}  // namespace vfw_draw
