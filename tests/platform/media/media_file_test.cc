#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/platform/media/image_files.h"
#include "tests/platform/media/video_file.h"
#include "vfw/media_driver.h"

namespace {

using velantor_test::Colorimetry;
using velantor_test::Rgba;
using vfw::FrameFormat;
using vfw::ReadResult;

// 8-bit YUV cannot hold every RGB colour exactly, so the way back may be a step or two off. Read
// with the wrong matrix or range, these colours come back several steps off.
bool Near(const std::uint8_t* bgr, Rgba colour) {
  return std::abs(bgr[0] - colour.b) <= 2 && std::abs(bgr[1] - colour.g) <= 2 &&
         std::abs(bgr[2] - colour.r) <= 2;
}

TEST(MediaFileTest, PlaysAVideoFileInTheColoursItsTagsSayAtItsOwnRateThenEnds) {
  struct Case {
    const char* name;
    Colorimetry colorimetry;
  };
  const Case cases[] = {
      {"bt709-full", {AVCOL_SPC_BT709, AVCOL_RANGE_JPEG}},
      {"bt601-limited", {AVCOL_SPC_BT470BG, AVCOL_RANGE_MPEG}},
  };
  const std::vector<Rgba> colours = {{0x33, 0x66, 0xCC}, {200, 40, 90}, {10, 220, 130}};
  velantor_test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (dir.path() / (std::string(c.name) + ".mkv")).string();
    ASSERT_NO_FATAL_FAILURE(
        velantor_test::WriteSolidColourVideo(path, 10, 6, 12, c.colorimetry, colours));
    auto driver = vfw::MakeMediaDriver(path);
    std::string error;
    ASSERT_TRUE(driver->Connect(&error)) << error;
    ASSERT_EQ(driver->CurrentFormat(), (FrameFormat{10, 6, 24, 0}));
    EXPECT_DOUBLE_EQ(driver->FramesPerSecond(), 12.0);

    // 10 pixels make rows of 30 bytes: two bytes of padding.
    constexpr int kRowBytes = 32;
    std::vector<std::uint8_t> frame(kRowBytes * 6);
    for (const Rgba& colour : colours) {
      std::fill(frame.begin(), frame.end(), 0xAA);
      ASSERT_EQ(driver->ReadFrame(frame.data(), frame.size(), &error), ReadResult::kFrame) << error;
      for (int row = 0; row < 6; ++row) {
        const std::uint8_t* line = frame.data() + row * kRowBytes;
        for (int x = 0; x < 10; ++x) {
          EXPECT_TRUE(Near(line + x * 3, colour))
              << "row " << row << " x " << x << ": " << int{line[x * 3 + 2]} << ","
              << int{line[x * 3 + 1]} << "," << int{line[x * 3]};
        }
        EXPECT_EQ(line[30], 0);
        EXPECT_EQ(line[31], 0);
      }
    }
    EXPECT_EQ(driver->ReadFrame(frame.data(), frame.size(), &error), ReadResult::kEnded);
    EXPECT_EQ(driver->ReadFrame(frame.data(), frame.size(), &error), ReadResult::kEnded);
  }
}

}  // namespace
