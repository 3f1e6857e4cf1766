#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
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

// Thirty well-apart colours, one per frame: frame k is told by its colour whatever the lossy
// coding did to it.
std::vector<Rgba> NumberedColours(int count) {
  std::vector<Rgba> colours;
  for (int k = 0; k < count; ++k) {
    colours.push_back({static_cast<std::uint8_t>(20 + 70 * (k % 4)),
                       static_cast<std::uint8_t>(20 + 70 * (k / 4 % 4)),
                       static_cast<std::uint8_t>(20 + 110 * (k / 16 % 3))});
  }
  return colours;
}

// The index of the colour nearest to the frame's first pixel.
int NearestColour(const std::vector<std::uint8_t>& frame, const std::vector<Rgba>& colours) {
  int best = -1;
  int best_distance = 0;
  for (int k = 0; k < static_cast<int>(colours.size()); ++k) {
    const Rgba& c = colours[static_cast<std::size_t>(k)];
    const int distance =
        std::abs(frame[0] - c.b) + std::abs(frame[1] - c.g) + std::abs(frame[2] - c.r);
    if (best < 0 || distance < best_distance) {
      best = k;
      best_distance = distance;
    }
  }
  return best;
}

// A damaged frame is skipped, named once on standard error, and the frames after it play to the
// end of the file; a file that is nothing but damage fails with the decoder's reason.
TEST(MediaFileTest, SkipsDamagedFramesAndPlaysOnToTheEnd) {
  struct Case {
    const char* name;
    int frames;
    std::vector<int> damaged;
    const char* failure;  // part of the error when the file ends in a failure, else ""
  };
  std::vector<int> first_110;
  for (int k = 0; k < 110; ++k) first_110.push_back(k);
  const std::vector<Case> cases = {
      {"frame 9 damaged", 30, {9}, ""},
      {"first and last damaged", 30, {0, 29}, ""},
      {"every frame damaged", 110, first_110, "100 damaged frames in a row"},
  };
  velantor_test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Rgba> colours = NumberedColours(c.frames);
    const auto path = dir.path() / "damaged.avi";
    ASSERT_NO_FATAL_FAILURE(velantor_test::WriteSolidColourVideo(
        path, 16, 16, 30, {AVCOL_SPC_BT470BG, AVCOL_RANGE_JPEG}, colours,
        velantor_test::VideoCoding::kMotionJpegInAvi));
    for (const int k : c.damaged)
      ASSERT_NO_FATAL_FAILURE(velantor_test::DamageMotionJpegFrame(path, k));

    auto driver = vfw::MakeMediaDriver(path.string());
    std::string error;
    ASSERT_TRUE(driver->Connect(&error)) << error;
    std::vector<std::uint8_t> frame(16 * 16 * 3);
    std::vector<int> played;
    ReadResult result;
    ::testing::internal::CaptureStderr();
    while ((result = driver->ReadFrame(frame.data(), frame.size(), &error)) == ReadResult::kFrame &&
           played.size() <= colours.size()) {
      played.push_back(NearestColour(frame, colours));
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    if (*c.failure != 0) {
      EXPECT_EQ(played, std::vector<int>{});
      EXPECT_EQ(result, ReadResult::kFailed);
      EXPECT_NE(error.find(c.failure), std::string::npos) << error;
      EXPECT_NE(error.find(path.string()), std::string::npos) << error;
      continue;
    }
    std::vector<int> undamaged;
    for (int k = 0; k < c.frames; ++k) {
      if (std::find(c.damaged.begin(), c.damaged.end(), k) == c.damaged.end()) {
        undamaged.push_back(k);
      }
    }
    EXPECT_EQ(played, undamaged);
    EXPECT_EQ(result, ReadResult::kEnded) << error;
    // Said once, with the source and the reason; a tally at the end when there were more.
    const std::string skipped =
        "\"" + path.string() + "\": skipped a damaged frame (cannot decode it: ";
    ASSERT_NE(said.find(skipped), std::string::npos) << said;
    EXPECT_EQ(said.find(skipped, said.find(skipped) + 1), std::string::npos) << said;
    const std::string tally = std::to_string(c.damaged.size()) + " damaged frames were skipped";
    EXPECT_EQ(said.find(tally) != std::string::npos, c.damaged.size() > 1) << said;
  }
}

// A read that fails is no damage: the source itself broke, so the driver fails with the
// system's reason after the frames it read before.
TEST(MediaFileTest, AReadErrorFailsTheSourceWithItsReason) {
  velantor_test::TempDir dir;
  const std::vector<Rgba> colours = NumberedColours(10);
  const auto path = dir.path() / "clip.avi";
  ASSERT_NO_FATAL_FAILURE(
      velantor_test::WriteSolidColourVideo(path, 16, 16, 30, {AVCOL_SPC_BT470BG, AVCOL_RANGE_JPEG},
                                           colours, velantor_test::VideoCoding::kMotionJpegInAvi));
  auto driver = vfw::MakeMediaDriver(path.string());
  std::string error;
  ASSERT_TRUE(driver->Connect(&error)) << error;
  // One packet per frame: the fifth read fails.
  vfw::InjectFault(vfw::Fault::kMediaRead, 5, EIO);
  std::vector<std::uint8_t> frame(16 * 16 * 3);
  std::vector<int> played;
  ReadResult result;
  while ((result = driver->ReadFrame(frame.data(), frame.size(), &error)) == ReadResult::kFrame &&
         played.size() <= colours.size()) {
    played.push_back(NearestColour(frame, colours));
  }
  vfw::InjectFault(vfw::Fault::kMediaRead, 0, 0);
  EXPECT_EQ(played, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(result, ReadResult::kFailed);
  EXPECT_EQ(error, "media: cannot read \"" + path.string() + "\": Input/output error");
}

}  // namespace
