// Composition of the masked output frame from two layers: the foreground fill covers every
// pixel first, then the mask fill covers the pixels whose cell is 0 and, with the soft edge on,
// is blended into those whose cell is 1 to 8 (see compose_blend.h). Pixels are blue, green,
// red; the mask layer writes three bytes per pixel, so a 32-bit pixel's fourth byte keeps what
// the foreground layer left, and no layer writes the alignment bytes after a row's last pixel
// except by copying whole frames.
#pragma once

#include <cstdint>

namespace velantor {

// One fill, resolved: its type, its color and, for the frame-like types, where its pixels are
// (the snapshot, the background frame or the image's pixels; null when it has none).
struct ComposeLayer {
  std::int32_t type = 0;
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  const std::uint8_t* pixels = nullptr;
};

struct ComposeArgs {
  std::uint8_t* out = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t linelength = 0;
  std::int32_t bytesPP = 3;
  bool softEdge = false;
  ComposeLayer foreground;
  ComposeLayer mask;
};

// Whether a layer writes anything: types 0 to 3, and for 0, 2 and 3 only with pixels.
bool LayerWrites(const ComposeLayer& layer);

// The mask layer over one row, in place: pixel x takes src's three bytes when cells[x] is 0,
// the blend of src into out when softEdge and cells[x] is 1 to 8, and keeps out otherwise.
// Reads and writes only the row's pixels.
using MaskLayerRowFn = void (*)(std::uint8_t* out, const std::uint8_t* src,
                                const std::uint8_t* cells, int pixels, int bytesPerPixel,
                                bool softEdge);

// The rule as stated, pixel by pixel.
void MaskLayerRow_Reference(std::uint8_t* out, const std::uint8_t* src, const std::uint8_t* cells,
                            int pixels, int bytesPerPixel, bool softEdge);

// AVX2 selects 32 pixels a step and skips steps whose cells keep the foreground; blends only
// the edge cells. Call only on a processor with AVX2.
void MaskLayerRow_Avx2(std::uint8_t* out, const std::uint8_t* src, const std::uint8_t* cells,
                       int pixels, int bytesPerPixel, bool softEdge);

// The row function that runs here, picked once (shell/kernel_variant.h).
MaskLayerRowFn BestMaskLayerRow();

// The whole frame, layer after layer, reading mask[x][y] cell by cell: the reference.
void ComposeFrame_Reference(const ComposeArgs& args);

// The whole frame row by row, both layers per row, the cells taken sixteen rows at a time.
void ComposeFrame(const ComposeArgs& args, MaskLayerRowFn rowFn);

}  // namespace velantor
