#include "drawdib_rows.h"

#include "win/platform_control.h"

namespace vfw_draw {
namespace {

void StoreRgb(const std::uint8_t* bgr, std::uint8_t* destination) {
  destination[0] = bgr[2];
  destination[1] = bgr[1];
  destination[2] = bgr[0];
}

template <int kBytesPerPixel>
void CopyRowToRgb(const std::uint8_t* source, std::uint8_t* destination, std::size_t count) {
  for (std::size_t k = 0; k < count; ++k) {
    StoreRgb(source, destination);
    source += kBytesPerPixel;
    destination += 3;
  }
}

}  // namespace

void GatherRowToRgb_Reference(const std::uint8_t* sourceRow, const std::int64_t* columnOffsets,
                              std::size_t /*wordColumns*/, std::uint8_t* destination,
                              std::size_t count) {
  for (std::size_t k = 0; k < count; ++k) {
    StoreRgb(sourceRow + columnOffsets[k], destination);
    destination += 3;
  }
}

void CopyBgrRowToRgb_Portable(const std::uint8_t* source, std::uint8_t* destination,
                              std::size_t count) {
  CopyRowToRgb<3>(source, destination, count);
}

void CopyBgraRowToRgb_Portable(const std::uint8_t* source, std::uint8_t* destination,
                               std::size_t count) {
  CopyRowToRgb<4>(source, destination, count);
}

std::size_t WordColumns(const std::int64_t* columnOffsets, std::size_t count,
                        std::int64_t rowBytes) {
  // A 3-byte pixel read as a 4-byte word must not be the row's last bytes.
  while (count > 0 && columnOffsets[count - 1] + 4 > rowBytes) --count;
  return count;
}

StretchRows PortableStretchRows() {
  return {&GatherRowToRgb_Reference, &CopyBgrRowToRgb_Portable, &CopyBgraRowToRgb_Portable};
}

bool StretchRowsUseAvx2() {
#if VELANTOR_DRAWDIB_X86
  return VelMayUseAvx2();
#else
  return false;
#endif
}

bool StretchRowsUseAvx512Vbmi() {
#if VELANTOR_DRAWDIB_X86
  return VelMayUseAvx512Vbmi();
#else
  return false;
#endif
}

StretchRows BestStretchRows() {
#if VELANTOR_DRAWDIB_X86
  if (StretchRowsUseAvx512Vbmi()) return Avx512VbmiStretchRows();
  if (StretchRowsUseAvx2()) return Avx2StretchRows();
#endif
  return PortableStretchRows();
}

}  // namespace vfw_draw
