// Pictures: the input is a PNG or BMP file, or else a packed DIB as a cast member holds one. A
// file is decoded as `--cast` reads it, made into the member's packed DIB and read back; every
// picture is then converted to a fill image the way maskSetMaskFill takes a member's picture.
// The frame layout of the fill comes from the input's last four bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "capture/frame_store.h"
#include "host/imaging/bmp_decode.h"
#include "host/imaging/dib_image.h"
#include "host/imaging/png_codec.h"
#include "masking/fill_image.h"
#include "vfw/vfw_bitmap.h"

namespace {

velantor::FrameView LayoutFromTail(std::span<const std::uint8_t> bytes) {
  std::uint8_t tail[4] = {0, 0, 0, 0};
  const std::size_t n = bytes.size() < 4 ? bytes.size() : 4;
  std::memcpy(tail, bytes.data() + bytes.size() - n, n);
  velantor::FrameView layout;
  layout.width = 1 + (tail[0] | tail[1] << 8) % 640;
  layout.height = 1 + (tail[2] | (tail[3] & 1) << 8) % 480;
  layout.bytes_per_pixel = tail[3] & 0x80 ? 4 : 3;
  layout.stride = velantor::LineLengthFor(layout.width, layout.bytes_per_pixel);
  return layout;
}

// The bytes a packed DIB's header says the picture takes: the header, its color entries or
// bit-field masks, its rows padded to 4 bytes. Only the header for sizes the conversion refuses
// before it reads any further; 0 for a header too short to say.
std::size_t DescribedBytes(std::span<const std::uint8_t> dib) {
  BITMAPINFOHEADER h;
  if (dib.size() < sizeof h) return 0;
  std::memcpy(&h, dib.data(), sizeof h);
  if (h.biWidth <= 0 || h.biWidth > 32767 || h.biHeight < -32767 || h.biHeight > 32767) {
    return sizeof h;
  }
  const std::size_t rows = static_cast<std::size_t>(h.biHeight < 0 ? -h.biHeight : h.biHeight);
  const std::size_t stride = (static_cast<std::size_t>(h.biWidth) * h.biBitCount + 31) / 32 * 4;
  std::size_t extra = 0;
  if (h.biBitCount == 8) extra = 4 * static_cast<std::size_t>(h.biClrUsed);
  if (h.biBitCount == 16 && h.biCompression == 3) extra = 12;
  return sizeof h + extra + stride * rows;
}

std::vector<std::uint8_t>& FillBuffer() {
  static std::vector<std::uint8_t> buffer(velantor::FillImageBytes());
  return buffer;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

// A member's picture as the host makes it: it converts, and its top-left pixel lands top left.
void ConvertMemberPicture(const host::Image& image, const velantor::FrameView& layout) {
  const std::vector<std::uint8_t> dib = host::PackedDibFromImage(image);
  host::Image back;
  Check(host::ImageFromPackedDib(dib, &back));
  Check(back.width == image.width && back.height == image.height && back.rgb == image.rgb);
  if (image.width > 32767 || image.height > 32767) return;
  std::vector<std::uint8_t>& fill = FillBuffer();
  Check(velantor::ConvertFillImage(dib.data(), layout, fill.data()));
  const std::uint8_t* top_left =
      fill.data() + 40 + static_cast<std::size_t>(layout.height - 1) * layout.stride;
  Check(top_left[0] == image.rgb[2] && top_left[1] == image.rgb[1] && top_left[2] == image.rgb[0]);
}

// A packed DIB given as bytes: the host's reader and the Xtra's conversion, each given exactly
// the bytes its header describes (a member's block is never shorter), padded with zeros.
void ConvertPackedDib(std::span<const std::uint8_t> bytes, const velantor::FrameView& layout) {
  std::vector<std::uint8_t> dib(bytes.begin(), bytes.end());
  host::Image image;
  host::ImageFromPackedDib(dib, &image);
  const std::size_t described = DescribedBytes(bytes);
  if (described == 0 || described > (std::size_t{16} << 20)) return;
  dib.resize(described);
  velantor::ConvertFillImage(dib.data(), layout, FillBuffer().data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const velantor::FrameView layout = LayoutFromTail(bytes);
  host::Image image;
  if (host::LooksLikePng(bytes)) {
    if (host::DecodePng(bytes, &image).ok()) ConvertMemberPicture(image, layout);
  } else if (host::LooksLikeBmp(bytes)) {
    if (host::DecodeBmp(bytes, &image).ok()) ConvertMemberPicture(image, layout);
  } else {
    ConvertPackedDib(bytes, layout);
  }
  return 0;
}
