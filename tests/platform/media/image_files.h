// Pictures with known pixels, the frames the media driver should make of them, and numbered
// image files holding them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "vfw/capture_drivers.h"

extern "C" {
#include <libavcodec/codec_id.h>
#include <libavutil/pixfmt.h>
}

namespace velantor_test {

struct Rgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;
};

// Top-down rows, as an image file stores them.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;
  const Rgba& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A picture whose every pixel differs from its neighbours in some channel, and from the same
// pixel of the other frames.
Picture Gradient(int width, int height, int frame);
// The picture as a format without alpha holds it: every pixel opaque.
Picture Opaque(Picture picture);
// The top rows one colour, the rest another.
Picture TwoBands(int width, int height, Rgba top, Rgba bottom);

// The bytes of one frame row and of a whole frame, worked out here rather than asked of the
// library under test.
int RowBytes(int width, int bit_count);
std::size_t FrameBytes(const vfw::FrameFormat& format);

// The capture frame of `picture`: bottom-up rows, blue-green-red(-alpha), each row padded with
// zeros to a multiple of 4 bytes.
std::vector<std::uint8_t> BottomUpFrame(const Picture& picture, int bit_count);

// Writes pictures[i] to `pattern` (a printf pattern such as "img%04d.png") numbered from 1,
// encoded by `codec` from pixels stored as `stored` (rgb24, rgba or bgr24).
void WriteNumberedImages(const std::filesystem::path& pattern, AVCodecID codec,
                         AVPixelFormat stored, const std::vector<Picture>& pictures);

// A fresh directory, removed with everything in it when the owner goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace velantor_test
