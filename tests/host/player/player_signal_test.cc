// Ctrl-C and SIGTERM, sent for real to a player that records: the movie stops the way it ends
// on its own, the recording is a whole file, and the status names the signal.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/host/player/player_child.h"
#include "tests/host/player/recording_movie.h"
#include "tests/platform/capture/avi_reader.h"

namespace player {
namespace {

using testing::kRecordingMovie;
using testing::PlayerChild;
using testing::PlayerFolder;
using testing::PollUntil;

std::uint32_t LittleEndian32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
         static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

struct IndexedChunks {
  // -1 when the file has no closing index (idx1).
  long video = -1;
  // Those that hold a picture; the others keep the time of a frame the capture skipped.
  long pictures = 0;
};

// The video chunks the file's closing index lists.
IndexedChunks VideoChunksInIndex(const std::vector<std::uint8_t>& file) {
  static constexpr char kIndex[] = "idx1";
  IndexedChunks chunks;
  for (std::size_t at = 12; at + 8 <= file.size(); ++at) {
    if (std::memcmp(&file[at], kIndex, 4) != 0) continue;
    const std::uint32_t size = LittleEndian32(file, at + 4);
    if (at + 8 + size > file.size()) return chunks;
    chunks.video = 0;
    // Entries: chunk id, flags, offset, size.
    for (std::size_t entry = at + 8; entry + 16 <= at + 8 + size; entry += 16) {
      if (file[entry] != '0' || file[entry + 1] != '0' || file[entry + 2] != 'd') continue;
      ++chunks.video;
      if (LittleEndian32(file, entry + 12) > 0) ++chunks.pictures;
    }
    return chunks;
  }
  return chunks;
}

struct StopSignalCase {
  int signal;
  int status;
};

// Once the movie has played a while, the signal stops it: stopMovie runs, the last picture is
// written, and the recording is finished with every frame written so far, in an index that
// lists them all.
TEST(PlayerSignalTest, AStopSignalFinishesTheRecordingAndExitsWithItsStatus) {
  for (const StopSignalCase c : {StopSignalCase{SIGINT, 130}, StopSignalCase{SIGTERM, 143}}) {
    SCOPED_TRACE(c.signal == SIGINT ? "SIGINT" : "SIGTERM");
    PlayerFolder folder;
    folder.Write("record.ls", kRecordingMovie);
    PlayerChild child(folder.root(), {"record.ls", "--fps", "30", "--out", "out", "--every", "5",
                                      "--stage", "64x48"});
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(PollUntil([&] {
      return std::filesystem::exists(folder.root() / "out" / "frame-0010.png");
    })) << child.Err();
    child.Signal(c.signal);
    const std::optional<int> status = child.Wait();
    ASSERT_TRUE(status.has_value()) << "the player did not stop: " << child.Err();
    EXPECT_EQ(*status, c.status) << child.Err();

    // The frame the loop stopped after, as it reported it, had its picture written.
    const std::string err = child.Err();
    const std::size_t after = err.find(" after frame ");
    ASSERT_NE(after, std::string::npos) << err;
    const long last = std::stol(err.substr(after + std::strlen(" after frame ")));
    EXPECT_GE(last, 10);
    EXPECT_EQ(child.Out(), "-- \"stopMovie at " + std::to_string(last) + "\"\n");
    char name[32];
    std::snprintf(name, sizeof name, "frame-%04ld.png", last);
    EXPECT_TRUE(std::filesystem::exists(folder.root() / "out" / name)) << name;

    const std::string take = (folder.root() / "take.avi").string();
    const capture_test::AviContents avi = capture_test::ReadAvi(take, 24);
    EXPECT_EQ(avi.error, "");
    EXPECT_GT(avi.frames.size(), 0u);
    // On a slow machine the capture may skip frame times, which the file keeps as empty
    // chunks: the index lists every frame time the headers declare, and every picture decodes.
    const IndexedChunks chunks = VideoChunksInIndex(capture_test::FileBytes(take));
    EXPECT_EQ(chunks.video, avi.declared_frames);
    EXPECT_EQ(chunks.pictures, static_cast<long>(avi.frames.size()));
  }
}

// A second Ctrl-C quits at once, even while stopMovie never returns. (The endless loop makes
// text: the thread sanitizer holds signals back until the thread calls into the C library,
// which a loop of bare arithmetic never does.)
TEST(PlayerSignalTest, ASecondCtrlCQuitsAtOnce) {
  PlayerFolder folder;
  folder.Write("stuck.ls", R"(on exitFrame
  put the frame
end
on stopMovie
  put "stopMovie never returns"
  repeat while 1
    text = "still" && "stopping"
  end repeat
end
)");
  PlayerChild child(folder.root(), {"stuck.ls", "--fps", "30"});
  ASSERT_TRUE(child.started());
  ASSERT_TRUE(PollUntil([&] { return child.Out().find("-- 3\n") != std::string::npos; }));
  child.Signal(SIGINT);
  ASSERT_TRUE(PollUntil([&] {
    return child.Out().find("stopMovie never returns") != std::string::npos;
  })) << child.Err();
  child.Signal(SIGINT);
  const std::optional<int> status = child.Wait();
  ASSERT_TRUE(status.has_value()) << "a second Ctrl-C did not quit";
  EXPECT_EQ(*status, 130);
}

}  // namespace
}  // namespace player
