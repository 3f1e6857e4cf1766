#include "masking/fill_image.h"

#include <cstring>

#include "capture/frame_dib_header.h"
#include "capture/frame_store.h"
#include "vfw/vfw_bitmap.h"

namespace velantor {

namespace {

constexpr DWORD kBitFields = 3;
constexpr std::int32_t kMaxSide = 32767;

struct ChannelMask {
  std::uint32_t mask = 0;
  int shift = 0;
  int bits = 0;
};

ChannelMask MakeChannel(std::uint32_t mask) {
  ChannelMask c;
  c.mask = mask;
  if (mask == 0) return c;
  while (((mask >> c.shift) & 1u) == 0) ++c.shift;
  while (c.shift + c.bits < 32 && ((mask >> (c.shift + c.bits)) & 1u) != 0) ++c.bits;
  return c;
}

// A channel of `bits` bits widened to 8 by repeating its high bits, so full scale stays 255.
std::uint8_t Expand(std::uint32_t pixel, const ChannelMask& c) {
  if (c.bits == 0) return 0;
  std::uint32_t v = (pixel & c.mask) >> c.shift;
  if (c.bits >= 8) return static_cast<std::uint8_t>(v >> (c.bits - 8));
  std::uint32_t out = 0;
  int filled = 0;
  while (filled < 8) {
    out = (out << c.bits) | v;
    filled += c.bits;
  }
  return static_cast<std::uint8_t>(out >> (filled - 8));
}

struct Source {
  const std::uint8_t* pixels = nullptr;
  std::int32_t width = 0;
  std::int32_t rows = 0;
  bool topDown = false;
  int bits = 0;
  std::size_t stride = 0;
  const std::uint8_t* colors = nullptr;
  std::uint32_t colorCount = 0;
  ChannelMask red, green, blue;
};

bool ReadSource(const std::uint8_t* dib, Source* src) {
  BITMAPINFOHEADER h;
  std::memcpy(&h, dib, sizeof h);
  if (h.biSize != sizeof h || h.biWidth <= 0 || h.biWidth > kMaxSide || h.biHeight == 0 ||
      h.biHeight < -kMaxSide || h.biHeight > kMaxSide) {
    return false;
  }
  src->width = h.biWidth;
  src->topDown = h.biHeight < 0;
  src->rows = src->topDown ? -h.biHeight : h.biHeight;
  src->bits = h.biBitCount;
  src->stride = (static_cast<std::size_t>(src->width) * src->bits + 31) / 32 * 4;
  std::size_t offset = sizeof h;
  switch (h.biBitCount) {
    case 8:
      if (h.biCompression != BI_RGB || h.biClrUsed > 256) return false;
      src->colors = dib + offset;
      src->colorCount = h.biClrUsed;
      offset += 4u * h.biClrUsed;
      break;
    case 16: {
      std::uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
      if (h.biCompression == kBitFields) {
        std::memcpy(masks, dib + offset, sizeof masks);
        offset += sizeof masks;
      } else if (h.biCompression != BI_RGB) {
        return false;
      }
      src->red = MakeChannel(masks[0]);
      src->green = MakeChannel(masks[1]);
      src->blue = MakeChannel(masks[2]);
      break;
    }
    case 24:
    case 32:
      // Their bytes are the colors, whatever the header says of compression.
      break;
    default:
      return false;
  }
  src->pixels = dib + offset;
  return true;
}

// Blue, green, red of pixel x of a source row.
void ReadPixel(const Source& src, const std::uint8_t* row, std::int32_t x, std::uint8_t* bgr) {
  switch (src.bits) {
    case 8: {
      const std::uint8_t index = row[x];
      if (src.colorCount == 0) {
        bgr[0] = bgr[1] = bgr[2] = index;
      } else if (index < src.colorCount) {
        std::memcpy(bgr, src.colors + 4u * index, 3);
      } else {
        bgr[0] = bgr[1] = bgr[2] = 0;
      }
      break;
    }
    case 16: {
      const std::uint32_t v = row[2 * x] | static_cast<std::uint32_t>(row[2 * x + 1]) << 8;
      bgr[0] = Expand(v, src.blue);
      bgr[1] = Expand(v, src.green);
      bgr[2] = Expand(v, src.red);
      break;
    }
    default:
      std::memcpy(bgr, row + static_cast<std::size_t>(x) * (src.bits / 8), 3);
  }
}

}  // namespace

std::size_t FillImageBytes() { return sizeof(BITMAPINFOHEADER) + kFrameBufferBytes; }

bool ConvertFillImage(const std::uint8_t* dib, const FrameView& layout, std::uint8_t* image) {
  Source src;
  if (dib == nullptr || !layout.HasColorPixels() || !ReadSource(dib, &src)) {
    return false;
  }
  std::memset(image, 0, FillImageBytes());
  const BITMAPINFOHEADER h = DibHeaderOf(layout);
  std::memcpy(image, &h, sizeof h);
  std::uint8_t* out = image + sizeof h;

  const std::int32_t columns = src.width < layout.width ? src.width : layout.width;
  const std::int32_t lines = src.rows < layout.height ? src.rows : layout.height;
  // A picture of the frame's own layout keeps every byte of its rows.
  const bool sameRows = src.width == layout.width && src.bits == layout.bytes_per_pixel * 8 &&
                        src.stride == static_cast<std::size_t>(layout.stride);
  // Picture lines count from the top: line t is stored row height - 1 - t of the frame.
  for (std::int32_t t = 0; t < lines; ++t) {
    const std::int32_t fromRow = src.topDown ? t : src.rows - 1 - t;
    const std::uint8_t* in = src.pixels + static_cast<std::size_t>(fromRow) * src.stride;
    std::uint8_t* row = out + static_cast<std::size_t>(layout.height - 1 - t) *
                                  static_cast<std::size_t>(layout.stride);
    if (sameRows) {
      std::memcpy(row, in, src.stride);
      continue;
    }
    for (std::int32_t x = 0; x < columns; ++x) {
      ReadPixel(src, in, x, row + static_cast<std::size_t>(x) * layout.bytes_per_pixel);
    }
  }
  return true;
}

}  // namespace velantor
