// Composition of the masked output frame from two layers: the foreground fill covers every
// pixel first, then the mask fill covers the pixels whose cell is 0 and, with the soft edge on,
// is blended into those whose cell is 1 to 8 (see compose_blend.h). Pixels are blue, green,
// red; the mask layer writes three bytes per pixel, so a 32-bit pixel's fourth byte keeps what
// the foreground layer left, and no layer writes the alignment bytes after a row's last pixel
// except by copying whole frames.
#pragma once

#include <cstdint>

#include "capture/frame_store.h"
#include "capture/frame_view.h"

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

// What a frame is composed of besides its layout: both fills, whose frame-like pixels share
// the output's layout, the soft-edge switch, and the mask plane whose cells choose between them.
struct Composition {
  ComposeLayer foreground;
  ComposeLayer mask;
  bool softEdge = false;
  // Indexed [column][stored row], as the frame store's mask plane is.
  const std::uint8_t (*cells)[kMaxFrameHeight] = nullptr;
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

// Both functions write `out`, a frame of `layout`'s geometry (the layout's own pixels are not
// read).

// The whole frame, layer after layer, reading cells[x][y] cell by cell: the reference.
void ComposeFrame_Reference(const FrameView& layout, const Composition& composition,
                            std::uint8_t* out);

// The whole frame row by row, both layers per row, the cells taken 64 rows at a time.
void ComposeFrame(const FrameView& layout, const Composition& composition, std::uint8_t* out,
                  MaskLayerRowFn rowFn);

}  // namespace velantor
