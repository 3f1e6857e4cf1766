#include "masking/compose_frame.h"

#include <cstddef>
#include <cstring>

#include "capture/frame_store.h"
#include "masking/compose_blend.h"
#include "masking/fill_settings.h"
#include "masking/mask_plane_rows.h"
#include "shell/kernel_variant.h"

namespace velantor {

namespace {

std::size_t Offset(std::int32_t y, std::int32_t linelength) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(linelength);
}

// A color as a row of pixels, so a color layer runs through the same row function as the
// frame-like ones. Host thread only.
const std::uint8_t* ColorRow(std::uint8_t (&row)[kMaxFrameWidth * 4], const ComposeLayer& layer,
                             int pixels, int bytesPerPixel) {
  for (int x = 0; x < pixels; ++x) {
    std::uint8_t* p = row + static_cast<std::size_t>(x) * bytesPerPixel;
    p[0] = layer.b;
    p[1] = layer.g;
    p[2] = layer.r;
  }
  return row;
}

}  // namespace

bool LayerWrites(const ComposeLayer& layer) {
  switch (layer.type) {
    case kFillColor:
      return true;
    case kFillLiveVideo:
    case kFillBackground:
    case kFillImage:
      return layer.pixels != nullptr;
    default:
      return false;
  }
}

void MaskLayerRow_Reference(std::uint8_t* out, const std::uint8_t* src, const std::uint8_t* cells,
                            int pixels, int bytesPerPixel, bool softEdge) {
  for (int x = 0; x < pixels; ++x) {
    const std::size_t p = static_cast<std::size_t>(x) * bytesPerPixel;
    const int m = cells[x];
    if (m == 0) {
      out[p] = src[p];
      out[p + 1] = src[p + 1];
      out[p + 2] = src[p + 2];
    } else if (softEdge && m < 9) {
      const double k = 1.0 / 9.0;
      const double a = 1.0 - m * k;
      const double b = 1.0 - a;
      for (int i = 0; i < 3; ++i) {
        out[p + i] = static_cast<std::uint8_t>(static_cast<int>(a * src[p + i] + b * out[p + i]));
      }
    }
  }
}

MaskLayerRowFn BestMaskLayerRow() {
  static const MaskLayerRowFn best =
      PickKernel<MaskLayerRowFn>({.portable = &MaskLayerRow_Reference, .avx2 = &MaskLayerRow_Avx2});
  return best;
}

void ComposeFrame_Reference(const FrameView& layout, const Composition& composition,
                            std::uint8_t* out) {
  const std::int32_t bpp = layout.bytes_per_pixel;
  const ComposeLayer& fg = composition.foreground;
  if (LayerWrites(fg)) {
    if (fg.type == kFillColor) {
      for (std::int32_t y = 0; y < layout.height; ++y) {
        for (std::int32_t x = 0; x < layout.width; ++x) {
          std::uint8_t* p = out + Offset(y, layout.stride) + static_cast<std::size_t>(x) * bpp;
          p[0] = fg.b;
          p[1] = fg.g;
          p[2] = fg.r;
        }
      }
    } else {
      std::memcpy(out, fg.pixels, Offset(layout.height, layout.stride));
    }
  }
  const ComposeLayer& mk = composition.mask;
  if (!LayerWrites(mk)) return;
  const std::uint8_t color[3] = {mk.b, mk.g, mk.r};
  for (std::int32_t y = 0; y < layout.height; ++y) {
    for (std::int32_t x = 0; x < layout.width; ++x) {
      const std::size_t p = Offset(y, layout.stride) + static_cast<std::size_t>(x) * bpp;
      const std::uint8_t* source = mk.type == kFillColor ? color : mk.pixels + p;
      MaskLayerRow_Reference(out + p, source, &composition.cells[x][y], 1, bpp,
                             composition.softEdge);
    }
  }
}

void ComposeFrame(const FrameView& layout, const Composition& composition, std::uint8_t* out,
                  MaskLayerRowFn rowFn) {
  // Host thread only, like the plane.
  static PlaneRowBlock cells;
  static const std::uint8_t noCells[kMaxFrameWidth] = {};
  static std::uint8_t foregroundColor[kMaxFrameWidth * 4];
  static std::uint8_t maskColor[kMaxFrameWidth * 4];

  const std::int32_t width = layout.width;
  const std::int32_t bpp = layout.bytes_per_pixel;
  const ComposeLayer& fg = composition.foreground;
  const ComposeLayer& mk = composition.mask;
  const bool fgWrites = LayerWrites(fg);
  const bool maskWrites = LayerWrites(mk);
  const std::uint8_t* fgColorRow = nullptr;
  const std::uint8_t* maskColorRow = nullptr;
  if (fgWrites && fg.type == kFillColor) {
    fgColorRow = ColorRow(foregroundColor, fg, width, bpp);
  }
  if (maskWrites && mk.type == kFillColor) {
    maskColorRow = ColorRow(maskColor, mk, width, bpp);
  }
  for (std::int32_t y0 = 0; y0 < layout.height; y0 += kPlaneBlockRows) {
    const int rows = layout.height - y0 < kPlaneBlockRows ? layout.height - y0 : kPlaneBlockRows;
    if (maskWrites) PlaneToRows(composition.cells, y0, rows, width, cells);
    for (int r = 0; r < rows; ++r) {
      const std::size_t at = Offset(y0 + r, layout.stride);
      std::uint8_t* row = out + at;
      if (fgColorRow != nullptr) {
        // Cells of 0 everywhere: the color's three bytes into every pixel.
        rowFn(row, fgColorRow, noCells, width, bpp, false);
      } else if (fgWrites) {
        std::memcpy(row, fg.pixels + at, static_cast<std::size_t>(layout.stride));
      }
      if (maskWrites) {
        rowFn(row, maskColorRow != nullptr ? maskColorRow : mk.pixels + at, cells[r], width, bpp,
              composition.softEdge);
      }
    }
  }
}

}  // namespace velantor
