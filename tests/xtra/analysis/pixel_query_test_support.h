// Frames and values for the pixel query and color tracking tests.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "analysis/pixel_query_frame.h"
#include "host/values/value.h"
#include "tests/xtra/guarded_buffer.h"
#include "tests/xtra/xtra_fixture.h"

namespace velantor_test {

inline std::int32_t LineLength(std::int32_t w, std::int32_t bpp) { return (w * bpp + 3) / 4 * 4; }

// A frame of random bytes (padding included) in a page-end buffer, seen as the analysis code
// sees the frame store's current frame.
class TestFrame {
 public:
  TestFrame(std::int32_t w, std::int32_t h, std::int32_t bpp, std::uint32_t seed)
      : buffer_(static_cast<std::size_t>(LineLength(w, bpp)) * h) {
    std::mt19937 random(seed);
    for (std::size_t i = 0; i < buffer_.size(); ++i) {
      buffer_.data()[i] = static_cast<std::uint8_t>(random());
    }
    frame_.pixels = buffer_.data();
    frame_.width = w;
    frame_.height = h;
    frame_.stride = LineLength(w, bpp);
    frame_.bytes_per_pixel = bpp;
  }

  const velantor::FrameView& frame() const { return frame_; }
  std::uint8_t* Pixel(std::int32_t row, std::int32_t column) {
    return buffer_.data() + static_cast<std::size_t>(frame_.stride) * row +
           static_cast<std::size_t>(frame_.bytes_per_pixel) * column;
  }
  void SetColor(std::int32_t row, std::int32_t column, int red, int green, int blue) {
    std::uint8_t* pixel = Pixel(row, column);
    pixel[0] = static_cast<std::uint8_t>(blue);
    pixel[1] = static_cast<std::uint8_t>(green);
    pixel[2] = static_cast<std::uint8_t>(red);
  }

 private:
  GuardedBuffer buffer_;
  velantor::FrameView frame_;
};

// The elements of a result list that holds only integers.
inline std::vector<std::int32_t> IntegersOf(const host::Value& list) {
  std::vector<std::int32_t> out;
  EXPECT_EQ(list.kind(), host::ValueKind::kList);
  if (list.kind() != host::ValueKind::kList) return out;
  std::size_t notIntegers = 0;
  for (const MoaMmValue& element : host::ListOf(list.get())) {
    const bool integer = host::KindOf(element) == host::ValueKind::kInteger;
    notIntegers += integer ? 0 : 1;
    out.push_back(integer ? host::IntegerOf(element) : -999);
  }
  EXPECT_EQ(notIntegers, 0u) << "elements that are no integer (shown as -999)";
  return out;
}

// Drives the methods through the host's dispatch on frames stored by the video-stream
// callback. Pixels are given in picture terms: point(x, y) is column x of stored row
// height - y.
class AnalysisMethodTest : public XtraTest {
 protected:
  // Stores a frame whose every pixel gets colorAt(x, y); padding bytes are 0xEE.
  template <class ColorAt>
  void StoreFrame(std::int32_t w, std::int32_t h, std::int32_t bpp, ColorAt colorAt) {
    PrepareFrameStore(w, h, bpp);
    w_ = w;
    h_ = h;
    bpp_ = bpp;
    frame_.assign(static_cast<std::size_t>(LineLength(w, bpp)) * h, 0xEE);
    for (std::int32_t y = 1; y <= h; ++y) {
      for (std::int32_t x = 0; x < w; ++x) {
        const velantor::PixelColor c = colorAt(x, y);
        std::uint8_t* pixel = &frame_[static_cast<std::size_t>(LineLength(w, bpp)) * (h - y) +
                                      static_cast<std::size_t>(bpp) * x];
        pixel[0] = static_cast<std::uint8_t>(c.blue);
        pixel[1] = static_cast<std::uint8_t>(c.green);
        pixel[2] = static_cast<std::uint8_t>(c.red);
      }
    }
    Deliver(frame_);
  }

  // A frame whose colors tell each pixel's place apart.
  void StorePatternFrame(std::int32_t w, std::int32_t h, std::int32_t bpp) {
    StoreFrame(w, h, bpp, [](std::int32_t x, std::int32_t y) {
      return velantor::PixelColor{(x * 7 + y) & 0xFF, (y * 13 + 1) & 0xFF, (x * 3 + y * 5) & 0xFF};
    });
  }

  // The color the stored frame holds at point(x, y), read from the bytes delivered.
  velantor::PixelColor StoredColor(std::int32_t x, std::int32_t y) const {
    const std::uint8_t* pixel = &frame_[static_cast<std::size_t>(LineLength(w_, bpp_)) * (h_ - y) +
                                        static_cast<std::size_t>(bpp_) * x];
    return velantor::PixelColor{pixel[2], pixel[1], pixel[0]};
  }

  static host::Value Point(MoaLong x, MoaLong y) {
    return host::Value::Adopt(host::MakePoint(MoaPoint{y, x}));
  }
  static host::Value Rect(MoaLong left, MoaLong top, MoaLong right, MoaLong bottom) {
    return host::Value::Adopt(host::MakeRect(MoaRect{top, left, bottom, right}));
  }
  static host::Value List(std::initializer_list<host::Value> elements) {
    host::Value list = host::Value::Adopt(host::MakeList());
    for (const host::Value& element : elements) host::ListAppend(list.get(), element.get());
    return list;
  }

  std::vector<std::int32_t> CallForIntegers(const host::Value& instance, MoaLong selector,
                                            const std::vector<host::Value>& args) {
    host::CallResult r = CallMethod(instance, selector, args);
    EXPECT_EQ(r.code, kMoaErr_NoErr);
    return IntegersOf(r.result);
  }

  std::int32_t w_ = 0;
  std::int32_t h_ = 0;
  std::int32_t bpp_ = 0;
  std::vector<std::uint8_t> frame_;
};

}  // namespace velantor_test
