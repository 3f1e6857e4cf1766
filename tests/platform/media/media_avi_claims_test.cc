// AVI files whose headers state sizes their data does not back: a picture far beyond 8192 x 8192
// pixels, or billions of frames. The file is a real three-frame recording of the platform's own
// AVI writer with those header fields overwritten, opened by the media driver as a capture
// source. A picture too large is refused by its size when the driver connects, before anything
// is allocated for it; a frame count is only a claim, which nothing sizes memory by: the file
// plays the frames it has and ends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "recording/avi_writer.h"
#include "tests/platform/media/image_files.h"
#include "vfw/media_driver.h"

namespace {

using testing::HasSubstr;
using vfwsys::recording::AviWriter;

constexpr vfw::FrameFormat kRecorded{16, 8, 24, 0};
constexpr int kRecordedFrames = 3;

std::vector<std::uint8_t> ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteWhole(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// A three-frame uncompressed recording of kRecorded, as the capture writes one.
std::vector<std::uint8_t> RecordedAvi(const std::string& path) {
  std::string error;
  auto writer =
      AviWriter::Open(path, vfwsys::recording::CreateMode::kReplace, {kRecorded, 30, {}}, &error);
  EXPECT_TRUE(writer) << error;
  if (!writer) return {};
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(kRecorded.ImageBytes()), 0x40);
  for (int k = 0; k < kRecordedFrames; ++k) {
    EXPECT_EQ(writer->Write(frame.data(), frame.size(), k, &error),
              AviWriter::WriteResult::kWritten)
        << error;
  }
  EXPECT_TRUE(writer->Finish(&error)) << error;
  writer.reset();
  return ReadWhole(path);
}

// Overwrites the 32-bit field `offset` bytes into the data of the first chunk named `fourcc`.
void PatchChunk(std::vector<std::uint8_t>& file, std::string_view fourcc, std::size_t offset,
                std::uint32_t value) {
  const auto found = std::search(file.begin(), file.end(), fourcc.begin(), fourcc.end());
  ASSERT_NE(found, file.end()) << fourcc;
  const std::size_t at = static_cast<std::size_t>(found - file.begin()) + 8 + offset;
  ASSERT_LE(at + 4, file.size()) << fourcc;
  std::memcpy(file.data() + at, &value, 4);
}

// The main header, the stream header's frame rectangle and the stream format all state the
// picture's size; a reader may take it from any of them.
void ClaimPictureSize(std::vector<std::uint8_t>& file, std::uint32_t width, std::uint32_t height) {
  PatchChunk(file, "avih", 32, width);
  PatchChunk(file, "avih", 36, height);
  // rcFrame: left, top, right, bottom as 16-bit numbers, which cannot state more than 65535.
  PatchChunk(file, "strh", 48, 0);
  PatchChunk(
      file, "strh", 52,
      (std::min<std::uint32_t>(height, 0xFFFF) << 16) | std::min<std::uint32_t>(width, 0xFFFF));
  PatchChunk(file, "strf", 4, width);
  PatchChunk(file, "strf", 8, height);
  PatchChunk(file, "strf", 20, width * 3 * height);
}

// The main header's and the stream header's frame counts.
void ClaimFrameCount(std::vector<std::uint8_t>& file, std::uint32_t frames) {
  PatchChunk(file, "avih", 16, frames);
  PatchChunk(file, "strh", 32, frames);
}

// The most memory the process has held, in KiB.
long PeakKib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Far less than any of the claimed pictures, far more than the recorded one needs.
constexpr long kMostGrowthKib = 64 * 1024;

TEST(MediaAviClaimsTest, APictureBeyond8192By8192IsRefusedByItsSize) {
  struct Case {
    std::uint32_t width;
    std::uint32_t height;
  };
  const Case cases[] = {{8193, 8192}, {16391, 15109}, {100000, 100000}, {0x7FFFFFFF, 2}};
  velantor_test::TempDir dir;
  const std::string recorded = (dir.path() / "take.avi").string();
  const std::vector<std::uint8_t> original = RecordedAvi(recorded);
  ASSERT_FALSE(original.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    std::vector<std::uint8_t> claims = original;
    ClaimPictureSize(claims, c.width, c.height);
    const std::string path = (dir.path() / "claims.avi").string();
    WriteWhole(path, claims);
    const long peak = PeakKib();
    auto driver = vfw::MakeMediaDriver(path);
    std::string error;
    EXPECT_FALSE(driver->Connect(&error));
    EXPECT_THAT(error, HasSubstr("cannot open \"" + path + "\""));
    EXPECT_THAT(error, HasSubstr("more than 8192 x 8192 pixels"));
    EXPECT_LT(PeakKib() - peak, kMostGrowthKib);
  }
}

TEST(MediaAviClaimsTest, AClaimOfBillionsOfFramesPlaysTheFramesThereAreAndEnds) {
  velantor_test::TempDir dir;
  const std::string recorded = (dir.path() / "take.avi").string();
  const std::vector<std::uint8_t> original = RecordedAvi(recorded);
  ASSERT_FALSE(original.empty());
  for (const std::uint32_t frames : {0x7FFFFFFFu, 0xFFFFFFFFu}) {
    SCOPED_TRACE(frames);
    std::vector<std::uint8_t> claims = original;
    ClaimFrameCount(claims, frames);
    const std::string path = (dir.path() / "claims.avi").string();
    WriteWhole(path, claims);
    const long peak = PeakKib();
    auto driver = vfw::MakeMediaDriver(path);
    std::string error;
    ASSERT_TRUE(driver->Connect(&error)) << error;
    ASSERT_EQ(driver->CurrentFormat(), kRecorded);
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(kRecorded.ImageBytes()));
    int read = 0;
    vfw::ReadResult result = vfw::ReadResult::kFrame;
    // A driver that believed the claim would go on past the recorded frames.
    while (read <= kRecordedFrames &&
           (result = driver->ReadFrame(frame.data(), frame.size(), &error)) ==
               vfw::ReadResult::kFrame) {
      ++read;
      EXPECT_EQ(frame[0], 0x40);
    }
    EXPECT_EQ(result, vfw::ReadResult::kEnded) << error;
    EXPECT_EQ(read, kRecordedFrames);
    driver->Disconnect();
    EXPECT_LT(PeakKib() - peak, kMostGrowthKib);
  }
}

}  // namespace
