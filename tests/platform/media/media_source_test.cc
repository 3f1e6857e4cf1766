#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/platform/media/image_files.h"
#include "vfw/media_driver.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using vfw::FrameFormat;
using vfw::ReadResult;

TEST(MediaSourceTest, LavfiColourSourceDeliversItsExactPixels) {
  // The colour source draws straight into RGB formats, so no YUV rounding comes between the
  // colour asked for and the bytes delivered. Width 9 leaves one byte of padding at 24 bits.
  struct Case {
    const char* source;
    FrameFormat native;
    std::vector<std::uint8_t> pixel;
    double frames_per_second;
  };
  const Case cases[] = {
      {"lavfi:color=c=0x3366CC:size=9x6:rate=10,format=rgb24",
       {9, 6, 24, 0},
       {0xCC, 0x66, 0x33},
       10.0},
      {"lavfi:color=c=0x3366CC80:size=9x6:rate=25,format=rgba",
       {9, 6, 32, 0},
       {0xCC, 0x66, 0x33, 0x80},
       25.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    auto driver = vfw::MakeMediaDriver(c.source);
    EXPECT_THAT(driver->Inputs(), ElementsAre(c.source));
    std::string error;
    ASSERT_TRUE(driver->Connect(&error)) << error;
    ASSERT_EQ(driver->CurrentFormat(), c.native);
    EXPECT_DOUBLE_EQ(driver->FramesPerSecond(), c.frames_per_second);

    const int row_bytes = velantor_test::RowBytes(c.native.width, c.native.bitCount);
    std::vector<std::uint8_t> frame(velantor_test::FrameBytes(c.native), 0xAA);
    for (int i = 0; i < 2; ++i) {
      ASSERT_EQ(driver->ReadFrame(frame.data(), frame.size(), &error), ReadResult::kFrame) << error;
      for (int row = 0; row < c.native.height; ++row) {
        const std::uint8_t* line = frame.data() + row * row_bytes;
        for (int x = 0; x < c.native.width; ++x) {
          const std::vector<std::uint8_t> got(line + x * c.pixel.size(),
                                              line + (x + 1) * c.pixel.size());
          EXPECT_EQ(got, c.pixel) << "row " << row << " x " << x;
        }
        for (int pad = c.native.width * static_cast<int>(c.pixel.size()); pad < row_bytes; ++pad) {
          EXPECT_EQ(line[pad], 0) << "row " << row << " padding";
        }
      }
    }
  }
}

// Decoded pictures come right way up and near their colour: those whose chroma is shared by
// neighbouring pixels (nearly every camera and coded clip) take swscale's fast path, without
// accurate rounding, and are within three levels; RGB pictures (raw AVI frames) are exact.
// Rows of whole 16-pixel blocks of shared-chroma and packed RGB pictures are written straight
// into the frame (width 64); padded rows, and planar 4:4:4, go through a picture of swscale's
// own (width 33: one or three bytes of padding at 24 bits). The frame is exactly as long as
// the format needs, so the sanitizer build sees any write past it.
TEST(MediaSourceTest, DecodedPicturesDeliverTheirColoursRightWayUp) {
  const std::vector<std::uint8_t> top = {0xCC, 0x66, 0x33};     // blue, green, red
  const std::vector<std::uint8_t> bottom = {0x33, 0x99, 0xCC};  // of 0x3366CC and 0xCC9933
  struct Case {
    const char* pixel_format;
    int tolerance;
  };
  // The colour source's own conversion to packed 4:2:2 is five levels off before the driver
  // sees it, accurate rounding or not.
  const Case cases[] = {{"yuv420p", 3}, {"yuv422p", 3}, {"nv12", 3},  {"yuyv422", 6},
                        {"yuv444p", 1}, {"bgr24", 0},   {"rgb24", 0}, {"bgra", 0}};
  for (const Case& c : cases) {
    for (const int width : {64, 33}) {
      for (const int bits : {24, 32}) {
        const std::string size = std::to_string(width) + "x16";
        const std::string source = "lavfi:color=c=0x3366CC:size=" + size +
                                   "[a];color=c=0xCC9933:size=" + size +
                                   "[b];[a][b]vstack,format=" + c.pixel_format;
        SCOPED_TRACE(source + " at " + std::to_string(bits) + " bits");
        auto driver = vfw::MakeMediaDriver(source);
        std::string error;
        ASSERT_TRUE(driver->Connect(&error)) << error;
        FrameFormat format{width, 32, bits, 0};
        ASSERT_TRUE(driver->Negotiate(&format));
        std::vector<std::uint8_t> frame(velantor_test::FrameBytes(format), 0xAA);
        ASSERT_EQ(driver->ReadFrame(frame.data(), frame.size(), &error), ReadResult::kFrame)
            << error;
        const int row_bytes = velantor_test::RowBytes(width, bits);
        const int pixel_bytes = bits / 8;
        int worst = 0;
        for (int row = 0; row < 32; ++row) {
          const std::uint8_t* line = frame.data() + row * row_bytes;
          for (int pad = width * pixel_bytes; pad < row_bytes; ++pad) {
            EXPECT_EQ(line[pad], 0) << "row " << row << " padding";
          }
          // The rows beside the edge between the halves take chroma from both.
          if (row >= 14 && row < 18) continue;
          // Stored row 0 is the picture's bottom line.
          const std::vector<std::uint8_t>& colour = row < 16 ? bottom : top;
          for (int x = 0; x < width; ++x) {
            for (int channel = 0; channel < 3; ++channel) {
              worst = std::max(worst, std::abs(line[x * pixel_bytes + channel] - colour[channel]));
            }
          }
        }
        EXPECT_LE(worst, c.tolerance);
      }
    }
  }
}

TEST(MediaSourceTest, SourcesThatCannotBeOpenedRefuseTheConnectionNamingThemselves) {
  velantor_test::TempDir dir;
  const std::string missing = (dir.path() / "missing.mp4").string();
  const std::string not_video = (dir.path() / "notes.mp4").string();
  std::ofstream(not_video) << "these are not the frames you are looking for\n";

  struct Case {
    std::string source;
    std::string reason;
  };
  const Case cases[] = {
      {missing, "No such file or directory"},
      {not_video, "Invalid data found when processing input"},
      {"lavfi:nosuchfilter=size=8x8", ""},
      {"lavfi:color=c=red:size=8x8,", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    auto driver = vfw::MakeMediaDriver(c.source);
    std::string error;
    EXPECT_FALSE(driver->Connect(&error));
    const std::string prefix = "media: cannot open \"" + c.source + "\": ";
    if (c.reason.empty()) {
      EXPECT_THAT(error, StartsWith(prefix));
      EXPECT_GT(error.size(), prefix.size()) << "FFmpeg's reason is missing";
    } else {
      EXPECT_EQ(error, prefix + c.reason);
    }
    std::uint8_t frame[64];
    EXPECT_EQ(driver->ReadFrame(frame, sizeof frame, &error), ReadResult::kFailed);
    EXPECT_THAT(error, HasSubstr(c.source));
  }
}

TEST(MediaSourceTest, NegotiationTakes24Or32BitsUpTo640x480AndNothingElse) {
  struct Case {
    FrameFormat asked;
    bool accepted;
  };
  const Case cases[] = {
      {{1, 1, 24, 0}, true},      {{640, 480, 32, 0}, true},  {{161, 7, 24, 0}, true},
      {{641, 480, 24, 0}, false}, {{640, 481, 32, 0}, false}, {{0, 10, 24, 0}, false},
      {{10, 0, 24, 0}, false},    {{-8, 8, 24, 0}, false},    {{8, 8, 16, 0}, false},
      {{8, 8, 8, 0}, false},      {{8, 8, 24, 1}, false},
  };
  auto driver = vfw::MakeMediaDriver("lavfi:color=size=32x24,format=rgb24");
  std::string error;
  ASSERT_TRUE(driver->Connect(&error)) << error;
  const FrameFormat native = driver->CurrentFormat();
  ASSERT_EQ(native, (FrameFormat{32, 24, 24, 0}));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.asked.width << "x" << c.asked.height << " at " << c.asked.bitCount
                 << " bits, compression " << c.asked.compression);
    auto asked = c.asked;
    EXPECT_EQ(driver->Negotiate(&asked), c.accepted);
    EXPECT_EQ(asked, c.asked) << "the driver delivers what it accepts and keeps what it refuses";
    if (!c.accepted) continue;
    EXPECT_EQ(driver->CurrentFormat(), c.asked);
    std::vector<std::uint8_t> frame(velantor_test::FrameBytes(c.asked));
    EXPECT_EQ(driver->ReadFrame(frame.data(), frame.size(), &error), ReadResult::kFrame) << error;
  }
  EXPECT_EQ(driver->CurrentFormat(), (FrameFormat{161, 7, 24, 0}))
      << "a refused format leaves the last accepted one";
}

TEST(MediaSourceTest, ReadingFailsWithoutAConnectionOrWithAShortBuffer) {
  const std::string source = "lavfi:color=size=8x8,format=rgb24";
  auto driver = vfw::MakeMediaDriver(source);
  std::vector<std::uint8_t> frame(8 * 8 * 3, 0xAA);
  std::string error;
  EXPECT_EQ(driver->ReadFrame(frame.data(), frame.size(), &error), ReadResult::kFailed);
  EXPECT_EQ(error, "media: \"" + source + "\" is not connected");

  ASSERT_TRUE(driver->Connect(&error)) << error;
  error.clear();
  EXPECT_EQ(driver->ReadFrame(frame.data(), frame.size() - 1, &error), ReadResult::kFailed);
  EXPECT_THAT(error, HasSubstr("192 bytes"));
  EXPECT_EQ(frame, std::vector<std::uint8_t>(frame.size(), 0xAA)) << "nothing written";

  driver->Disconnect();
  EXPECT_EQ(driver->ReadFrame(frame.data(), frame.size(), &error), ReadResult::kFailed);
}

TEST(MediaSourceTest, V4l2CameraDeliversANegotiatedFrame) {
  if (!std::filesystem::exists("/dev/video0")) GTEST_SKIP() << "no camera at /dev/video0";
  auto driver = vfw::MakeMediaDriver("v4l2:/dev/video0");
  std::string error;
  ASSERT_TRUE(driver->Connect(&error)) << error;
  EXPECT_GT(driver->CurrentFormat().width, 0);
  EXPECT_GT(driver->CurrentFormat().height, 0);
  EXPECT_GT(driver->FramesPerSecond(), 0.0);
  // 322 pixels make rows of 966 bytes: two bytes of padding.
  FrameFormat wanted{322, 240, 24, 0};
  ASSERT_TRUE(driver->Negotiate(&wanted));
  std::vector<std::uint8_t> frame(velantor_test::FrameBytes(wanted), 0xAA);
  ASSERT_EQ(driver->ReadFrame(frame.data(), frame.size(), &error), ReadResult::kFrame) << error;
  for (int row = 0; row < 240; ++row) {
    EXPECT_EQ(frame[row * 968 + 966], 0);
    EXPECT_EQ(frame[row * 968 + 967], 0);
  }
}

}  // namespace
