#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/platform/media/image_files.h"
#include "vfw/media_driver.h"

namespace {

using velantor_test::BottomUpFrame;
using velantor_test::Picture;
using velantor_test::Rgba;
using velantor_test::TempDir;
using vfw::FrameFormat;
using vfw::ReadResult;

// Filled into every frame buffer before a read, so that bytes the driver leaves alone show.
constexpr std::uint8_t kPoison = 0xAA;

struct ImageKind {
  const char* name;
  const char* extension;
  AVCodecID codec;
  AVPixelFormat stored;
  bool alpha;
  std::int32_t native_bits;
};

const ImageKind kImageKinds[] = {
    {"RGB PNG", "png", AV_CODEC_ID_PNG, AV_PIX_FMT_RGB24, false, 24},
    {"RGBA PNG", "png", AV_CODEC_ID_PNG, AV_PIX_FMT_RGBA, true, 32},
    {"BMP", "bmp", AV_CODEC_ID_BMP, AV_PIX_FMT_BGR24, false, 24},
};

std::vector<Picture> GradientFrames(int width, int height, int count) {
  std::vector<Picture> frames;
  for (int i = 0; i < count; ++i) frames.push_back(velantor_test::Gradient(width, height, i));
  return frames;
}

class MediaSequenceTest : public testing::Test {
 protected:
  // Writes `pictures` as img0001.<extension>, img0002.<extension>, ... and returns the pattern.
  std::string WriteSequence(const ImageKind& kind, const std::vector<Picture>& pictures) {
    const auto pattern = dir_.path() / (std::string(kind.name) + "-img%04d." + kind.extension);
    velantor_test::WriteNumberedImages(pattern, kind.codec, kind.stored, pictures);
    return pattern.string();
  }

  static std::unique_ptr<vfw::CaptureDriver> Connected(const std::string& source) {
    auto driver = vfw::MakeMediaDriver(source);
    std::string error;
    EXPECT_TRUE(driver->Connect(&error)) << error;
    return driver;
  }

  static ReadResult Read(vfw::CaptureDriver& driver, std::vector<std::uint8_t>* frame,
                         std::string* error) {
    frame->assign(velantor_test::FrameBytes(driver.CurrentFormat()), kPoison);
    return driver.ReadFrame(frame->data(), frame->size(), error);
  }

  TempDir dir_;
};

TEST_F(MediaSequenceTest, DeliversEachPictureByteForByteAtEitherDepthThenEnds) {
  // 161 pixels make rows of 483 bytes at 24 bits: one byte of padding.
  const std::vector<Picture> pictures = GradientFrames(161, 7, 3);
  for (const ImageKind& kind : kImageKinds) {
    const std::string source = WriteSequence(kind, pictures);
    for (const std::int32_t bits : {24, 32}) {
      SCOPED_TRACE(std::string(kind.name) + " at " + std::to_string(bits) + " bits");
      auto driver = Connected(source);
      EXPECT_EQ(driver->CurrentFormat(), (FrameFormat{161, 7, kind.native_bits, 0}));
      FrameFormat wanted{161, 7, bits, 0};
      ASSERT_TRUE(driver->Negotiate(&wanted));
      EXPECT_EQ(wanted, (FrameFormat{161, 7, bits, 0}));
      ASSERT_EQ(driver->CurrentFormat(), wanted);

      std::vector<std::uint8_t> frame;
      std::string error;
      for (const Picture& picture : pictures) {
        const Picture& expected = kind.alpha ? picture : velantor_test::Opaque(picture);
        ASSERT_EQ(Read(*driver, &frame, &error), ReadResult::kFrame) << error;
        EXPECT_EQ(frame, BottomUpFrame(expected, bits));
      }
      EXPECT_EQ(Read(*driver, &frame, &error), ReadResult::kEnded);
      EXPECT_EQ(Read(*driver, &frame, &error), ReadResult::kEnded) << "an ended source stays so";
    }
  }
}

// swscale resamples packed RGB through an intermediate YUV stage of its own precision, so a
// scaled colour may come back a step off; the bands are far apart, so that tolerance still tells
// them apart.
bool Near(const std::uint8_t* bgr, Rgba colour) {
  return std::abs(bgr[0] - colour.b) <= 2 && std::abs(bgr[1] - colour.g) <= 2 &&
         std::abs(bgr[2] - colour.r) <= 2;
}

TEST_F(MediaSequenceTest, ScalesToANegotiatedSizeKeepingTheBottomLineFirst) {
  constexpr Rgba kTop{220, 30, 40};
  constexpr Rgba kBottom{20, 200, 60};
  const ImageKind& kind = kImageKinds[0];
  const std::string source =
      WriteSequence(kind, {3, velantor_test::TwoBands(165, 12, kTop, kBottom)});
  for (const std::int32_t bits : {24, 32}) {
    SCOPED_TRACE(std::to_string(bits) + " bits");
    auto driver = Connected(source);
    // 82 pixels make rows of 246 bytes at 24 bits: two bytes of padding.
    FrameFormat half{82, 6, bits, 0};
    ASSERT_TRUE(driver->Negotiate(&half));
    ASSERT_EQ(driver->CurrentFormat(), half);
    const int pixel_bytes = bits / 8;
    const int row_bytes = velantor_test::RowBytes(82, bits);

    std::vector<std::uint8_t> frame;
    std::string error;
    for (int i = 0; i < 3; ++i) {
      ASSERT_EQ(Read(*driver, &frame, &error), ReadResult::kFrame) << error;
      ASSERT_EQ(frame.size(), static_cast<std::size_t>(row_bytes) * 6);
      for (int row = 0; row < 6; ++row) {
        const std::uint8_t* line = frame.data() + row * row_bytes;
        // Stored row 0 is the picture's bottom line. Rows 2 and 3 straddle the bands' edge,
        // where the filter blends them.
        const bool blended = row == 2 || row == 3;
        const Rgba expected = row < 3 ? kBottom : kTop;
        for (int x = 0; x < 82; ++x) {
          if (!blended) {
            EXPECT_TRUE(Near(line + x * pixel_bytes, expected)) << "row " << row << " x " << x;
          }
          if (bits == 32) {
            EXPECT_EQ(line[x * 4 + 3], 255);
          }
        }
        for (int pad = 82 * pixel_bytes; pad < row_bytes; ++pad) EXPECT_EQ(line[pad], 0);
      }
    }
    EXPECT_EQ(Read(*driver, &frame, &error), ReadResult::kEnded);
  }
}

TEST_F(MediaSequenceTest, ConnectingAgainStartsFromTheFirstPictureInTheNegotiatedFormat) {
  const std::vector<Picture> pictures = GradientFrames(5, 3, 3);
  auto driver = Connected(WriteSequence(kImageKinds[0], pictures));
  FrameFormat wanted{5, 3, 32, 0};
  ASSERT_TRUE(driver->Negotiate(&wanted));

  std::vector<std::uint8_t> frame;
  std::string error;
  ASSERT_EQ(Read(*driver, &frame, &error), ReadResult::kFrame) << error;
  ASSERT_EQ(Read(*driver, &frame, &error), ReadResult::kFrame) << error;
  driver->Disconnect();
  ASSERT_TRUE(driver->Connect(&error)) << error;
  EXPECT_EQ(driver->CurrentFormat(), wanted);
  ASSERT_EQ(Read(*driver, &frame, &error), ReadResult::kFrame) << error;
  EXPECT_EQ(frame, BottomUpFrame(velantor_test::Opaque(pictures[0]), 32));

  // An ended sequence starts over too.
  ReadResult result;
  while ((result = Read(*driver, &frame, &error)) == ReadResult::kFrame) {
  }
  ASSERT_EQ(result, ReadResult::kEnded) << error;
  driver->Disconnect();
  ASSERT_TRUE(driver->Connect(&error)) << error;
  ASSERT_EQ(Read(*driver, &frame, &error), ReadResult::kFrame) << error;
  EXPECT_EQ(frame, BottomUpFrame(velantor_test::Opaque(pictures[0]), 32));
}

TEST_F(MediaSequenceTest, ASequencePlaysAtThirtyFramesASecond) {
  auto driver = Connected(WriteSequence(kImageKinds[0], GradientFrames(5, 3, 1)));
  EXPECT_DOUBLE_EQ(driver->FramesPerSecond(), 30.0);
}

}  // namespace
