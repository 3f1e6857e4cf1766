// A capture driver whose every frame shows picture pixel (x, y), y counted from the top line,
// in a colour that names it, and helpers to read those names back off the stage.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/imaging/image.h"
#include "vfw/capture_drivers.h"

namespace velantor_test {

struct Rgb {
  std::uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

// Red and green carry the low bits of x and y, blue the high bits and a set top bit, so no
// picture pixel is black like an untouched stage pixel.
inline Rgb ColourOf(int x, int y) {
  return {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
          static_cast<std::uint8_t>(0x80 | (x >> 8) | (y >> 8) << 2)};
}

inline Rgb PixelAt(const host::Image& image, int x, int y) {
  const std::uint8_t* p = &image.rgb[static_cast<std::size_t>((y * image.width + x) * 3)];
  return {p[0], p[1], p[2]};
}

// Writes the named picture into a bottom-up frame of the frame store's layout.
inline void PaintNamedPicture(std::uint8_t* frame, int width, int height, int bytesPerPixel) {
  const int rowBytes = (width * bytesPerPixel + 3) / 4 * 4;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = frame + (height - 1 - y) * rowBytes + x * bytesPerPixel;
      const Rgb c = ColourOf(x, y);
      p[0] = c.b;
      p[1] = c.g;
      p[2] = c.r;
    }
  }
}

// Accepts any size at the one bit count it was made for.
class NamedPictureDriver : public vfw::CaptureDriver {
 public:
  explicit NamedPictureDriver(vfw::FrameFormat format) : format_(format) {}
  std::string Describe() const override { return "named picture"; }
  bool Connect(std::string*) override { return true; }
  void Disconnect() override {}
  vfw::FrameFormat CurrentFormat() const override { return format_; }
  bool Negotiate(vfw::FrameFormat* format) override {
    if (format->bitCount != format_.bitCount) return false;
    format_ = *format;
    return true;
  }
  double FramesPerSecond() const override { return 30; }
  vfw::ReadResult ReadFrame(std::uint8_t* frame, std::size_t, std::string*) override {
    PaintNamedPicture(frame, format_.width, format_.height, format_.bitCount / 8);
    return vfw::ReadResult::kFrame;
  }

 private:
  vfw::FrameFormat format_;
};

}  // namespace velantor_test
