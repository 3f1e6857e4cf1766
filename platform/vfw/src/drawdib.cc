// DrawDib handles and drawing. A handle is what a caller opens once and closes when done;
// drawing goes into the pixels the window stand-in keeps for the device context's window.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>

#include "drawdib_stretch.h"
#include "handle_table.h"
#include "vfw/vfw_drawdib.h"
#include "window_surface.h"

namespace {

struct DrawDibContext {
  static constexpr winsys::HandleKind kHandleKind = winsys::HandleKind::kDrawDib;
};

// The picture the header describes, or false for one DrawDib does not draw.
bool DescribePicture(const BITMAPINFOHEADER& header, const void* bits,
                     vfw_draw::PictureView* picture) {
  if (header.biCompression != BI_RGB) return false;
  if (header.biBitCount != 24 && header.biBitCount != 32) return false;
  if (header.biWidth <= 0 || header.biHeight == 0) return false;
  picture->bits = static_cast<const std::uint8_t*>(bits);
  picture->bytesPerPixel = header.biBitCount / 8;
  picture->width = header.biWidth;
  // 64 bits: the negation of the most negative height does not fit in 32.
  const std::int64_t height = header.biHeight;
  picture->height = height < 0 ? -height : height;
  picture->bottomUp = height > 0;
  picture->rowBytes = (picture->width * picture->bytesPerPixel + 3) / 4 * 4;
  return true;
}

}  // namespace

HDRAWDIB DrawDibOpen() {
  return winsys::Handles().Add(DrawDibContext::kHandleKind, std::make_shared<DrawDibContext>());
}

BOOL DrawDibClose(HDRAWDIB handle) {
  return winsys::RemoveHandleObject<DrawDibContext>(handle) != nullptr ? TRUE : FALSE;
}

BOOL DrawDibDraw(HDRAWDIB handle, HDC hdc, int xDst, int yDst, int dxDst, int dyDst,
                 const BITMAPINFOHEADER* header, const void* bits, int xSrc, int ySrc, int dxSrc,
                 int dySrc, UINT /*flags*/) {
  if (!winsys::FindHandleObject<DrawDibContext>(handle)) return FALSE;
  if (header == nullptr || bits == nullptr) return FALSE;
  // Empty and inverted rectangles draw nothing rather than mirror the picture.
  if (dxDst <= 0 || dyDst <= 0 || dxSrc <= 0 || dySrc <= 0) return FALSE;
  vfw_draw::PictureView picture;
  if (!DescribePicture(*header, bits, &picture)) return FALSE;
  const auto surface = winsys::SurfaceOfDeviceContext(hdc);
  if (!surface) return FALSE;
  const std::lock_guard lock(surface->mutex());
  vfw_draw::StretchIntoSurface(picture, {xSrc, ySrc, dxSrc, dySrc}, *surface,
                               {xDst, yDst, dxDst, dyDst});
  // 64-bit: a destination near the edge of the integers must not wrap round.
  const auto edge = [](std::int64_t start, std::int64_t length) {
    return static_cast<LONG>(std::min<std::int64_t>(start + length, INT32_MAX));
  };
  surface->MarkDrawn(xDst, yDst, edge(xDst, dxDst), edge(yDst, dyDst));
  return TRUE;
}
