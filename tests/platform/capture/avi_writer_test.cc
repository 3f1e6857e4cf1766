// The AVI writer on its own: the OpenDML form past 1 GiB, frame times that were skipped, how
// files are created, and what it refuses to write.
#include "recording/avi_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "recording/capture_file.h"
#include "tests/platform/capture/avi_reader.h"
#include "tests/platform/capture/temp_folder.h"

namespace capture_test {
namespace {

namespace fs = std::filesystem;
using vfwsys::recording::AviSettings;
using vfwsys::recording::AviWriter;
using vfwsys::recording::CreateMode;

// Frame k: every byte k's low byte, except the first four, which hold k whole.
std::vector<std::uint8_t> NumberedFrame(const vfw::FrameFormat& format, std::uint32_t k) {
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(format.ImageBytes()),
                                  static_cast<std::uint8_t>(k));
  std::memcpy(frame.data(), &k, sizeof k);
  return frame;
}

std::uint32_t FrameNumber(const std::vector<std::uint8_t>& frame) {
  std::uint32_t k = 0;
  std::memcpy(&k, frame.data(), sizeof k);
  return k;
}

// The RIFF chunks the file is made of, by their form type ("AVI ", "AVIX").
std::vector<std::string> RiffForms(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> forms;
  char head[12];
  std::uint64_t at = 0;
  while (in.seekg(static_cast<std::streamoff>(at)) && in.read(head, sizeof head)) {
    if (std::memcmp(head, "RIFF", 4) != 0) break;
    std::uint32_t size = 0;
    std::memcpy(&size, head + 4, 4);
    forms.emplace_back(head + 8, 4);
    at += 8 + size + (size & 1);
  }
  return forms;
}

TEST(AviWriterTest, PastOneGibibyteTheFileGoesOnInOpenDmlFormAndStaysReadable) {
  // Memory-backed when the machine has room there: the gibibyte is gone with the folder, and no
  // disk is kept busy. Otherwise the system's temporary folder, if it has room.
  constexpr std::uintmax_t kRoomNeeded = std::uintmax_t{3} << 29;
  fs::path base;
  for (const fs::path& candidate : {fs::path("/dev/shm"), fs::temp_directory_path()}) {
    std::error_code no_room;
    const fs::space_info room = fs::space(candidate, no_room);
    if (!no_room && room.available >= kRoomNeeded) {
      base = candidate;
      break;
    }
  }
  if (base.empty()) GTEST_SKIP() << "no folder with 1.5 GiB free for the OpenDML recording";
  const TempFolder folder(base);
  ASSERT_TRUE(folder.ok());
  const vfw::FrameFormat format{640, 480, 32, 0};
  const std::string path = folder.File("long.avi");
  std::string error;
  auto writer = AviWriter::Open(path, CreateMode::kReplace, {format, 30, {}}, &error);
  ASSERT_TRUE(writer) << error;
  // 1,228,800 bytes a frame: 900 frames reach past 1 GiB.
  constexpr std::uint32_t kFrames = 900;
  std::vector<std::uint8_t> frame;
  for (std::uint32_t k = 0; k < kFrames; ++k) {
    frame = NumberedFrame(format, k);
    ASSERT_EQ(writer->Write(frame.data(), frame.size(), k, &error),
              AviWriter::WriteResult::kWritten)
        << error;
  }
  ASSERT_TRUE(writer->Finish(&error)) << error;
  EXPECT_GT(fs::file_size(path), std::uintmax_t{1} << 30);
  const auto forms = RiffForms(path);
  ASSERT_GE(forms.size(), 2u);
  EXPECT_EQ(forms[0], "AVI ");
  EXPECT_EQ(forms[1], "AVIX");

  std::uint32_t read = 0;
  bool in_order = true;
  const AviContents file = ReadAvi(path, 32, [&](const std::vector<std::uint8_t>& dib) {
    if (FrameNumber(dib) != read || dib.back() != static_cast<std::uint8_t>(read)) in_order = false;
    ++read;
  });
  ASSERT_EQ(file.error, "");
  EXPECT_EQ(file.declared_frames, kFrames);
  EXPECT_EQ(read, kFrames);
  EXPECT_TRUE(in_order);
}

TEST(AviWriterTest, SkippedFrameTimesAreKeptAsEmptyFrames) {
  const TempFolder folder;
  ASSERT_TRUE(folder.ok());
  const vfw::FrameFormat format{6, 3, 24, 0};
  const std::string path = folder.File("gaps.avi");
  std::string error;
  auto writer = AviWriter::Open(path, CreateMode::kReplace, {format, 30, {}}, &error);
  ASSERT_TRUE(writer) << error;
  for (const std::int64_t number : {0, 1, 4, 4}) {
    const auto frame = NumberedFrame(format, static_cast<std::uint32_t>(number));
    ASSERT_EQ(writer->Write(frame.data(), frame.size(), number, &error),
              AviWriter::WriteResult::kWritten);
  }
  ASSERT_TRUE(writer->Finish(&error)) << error;
  const AviContents file = ReadAvi(path, 24);
  ASSERT_EQ(file.error, "");
  // Frame times 0, 1, 4 and, as a number no larger than the last, 5; 2 and 3 empty.
  EXPECT_EQ(file.declared_frames, 6);
  ASSERT_EQ(file.frames.size(), 4u);
  EXPECT_EQ(FrameNumber(file.frames[2]), 4u);
  EXPECT_EQ(FrameNumber(file.frames[3]), 4u);
}

TEST(AviWriterTest, RefusesWhatItCannotRecordAndLeavesTheFileAlone) {
  const TempFolder folder;
  ASSERT_TRUE(folder.ok());
  const std::string path = folder.File("kept.avi");
  {
    std::ofstream out(path, std::ios::binary);
    out << "keep me";
  }
  std::string error;
  for (const vfw::FrameFormat format :
       {vfw::FrameFormat{8, 8, 16, 0}, vfw::FrameFormat{8, 8, 24, 3}, vfw::FrameFormat{0, 8, 24, 0},
        vfw::FrameFormat{8, -8, 24, 0}}) {
    EXPECT_FALSE(AviWriter::Open(path, CreateMode::kReplace, {format, 30, {}}, &error));
    EXPECT_FALSE(error.empty());
  }
  bool exists = false;
  EXPECT_FALSE(AviWriter::Open(path, CreateMode::kNew, {{8, 8, 24, 0}, 30, {}}, &error, &exists));
  EXPECT_TRUE(exists);
  EXPECT_EQ(FileBytes(path).size(), 7u);

  // A frame shorter than its format is not written, and the file stays whole.
  auto writer = AviWriter::Open(path, CreateMode::kReplace, {{8, 8, 24, 0}, 30, {}}, &error);
  ASSERT_TRUE(writer) << error;
  const std::vector<std::uint8_t> whole(8 * 8 * 3, 7);
  EXPECT_EQ(writer->Write(whole.data(), whole.size() - 1, 0, &error),
            AviWriter::WriteResult::kFailed);
  EXPECT_EQ(writer->Write(whole.data(), whole.size(), 0, &error), AviWriter::WriteResult::kWritten);
  ASSERT_TRUE(writer->Finish(&error)) << error;
  EXPECT_EQ(ReadAvi(path, 24).frames.size(), 1u);
}

TEST(AviWriterTest, NumberedTakeNamesGoBeforeTheExtension) {
  const struct {
    const char* path;
    int number;
    const char* name;
  } cases[] = {{"take1.avi", 2, "take1-2.avi"},
               {"/a/b.c/take.avi", 3, "/a/b.c/take-3.avi"},
               {"/a/b.c/take", 2, "/a/b.c/take-2"},
               {"clip.tar.avi", 12, "clip.tar-12.avi"}};
  for (const auto& c : cases) {
    EXPECT_EQ(vfwsys::recording::NumberedTakeName(c.path, c.number), c.name) << c.path;
  }
}

}  // namespace
}  // namespace capture_test
