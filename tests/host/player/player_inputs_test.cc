// velantor-player given what a newcomer or an unlucky user gives it: a folder, a device, a
// FIFO or a huge file as the movie or as a picture, a picture fill with no picture loaded, and
// a script saved in the old Windows code page.
// Each ends with a message naming the path and the reason, never with an abort or a hang.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/host/player/player_process.h"

namespace player {
namespace {

using testing::PlayerFolder;
using testing::PlayerRun;

// A run that waits on a FIFO or reads forever would otherwise hang the test.
constexpr const char* kBounded = "timeout 120";

constexpr const char* kEmptyMovie = "on startMovie\nend\n";

// The special and oversized files of the folder, named as the player is given them.
struct BadInput {
  std::string path;
  std::string reason;
};

std::vector<BadInput> MakeBadInputs(const PlayerFolder& folder) {
  const std::string fifo = (folder.root() / "pipe").string();
  EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  folder.Write("huge", "");
  // Sparse: as large as a disk, without taking its room.
  EXPECT_EQ(::truncate((folder.root() / "huge").c_str(), std::int64_t{20} << 30), 0);
  std::filesystem::create_directories(folder.root() / "movies");
  return {
      {"movies", "is a folder, not a file"},
      {"pipe", "is a FIFO (named pipe), not a file"},
      {"/dev/zero", "is a device, not a file"},
      {"huge", "is larger than {LIMIT}"},
  };
}

std::string WithLimit(std::string reason, const std::string& limit) {
  const std::size_t at = reason.find("{LIMIT}");
  if (at != std::string::npos) reason.replace(at, 7, limit);
  return reason;
}

TEST(PlayerInputsTest, AMovieThatIsNoReadableFileIsRefusedByName) {
  PlayerFolder folder;
  for (const BadInput& input : MakeBadInputs(folder)) {
    SCOPED_TRACE(input.path);
    const PlayerRun run = folder.Run({input.path, "--frames", "1"}, kBounded);
    EXPECT_EQ(run.status, 1);
    // A folder is a movie of scripts (player_folder_test.cc): this one has none.
    const std::string expected =
        input.path == "movies"
            ? "the movie folder movies holds no .ls scripts"
            : "cannot read " + input.path + ": " +
                  WithLimit(input.reason, "16 MiB, the limit for a movie script");
    EXPECT_EQ(run.err, "velantor-player: " + expected + "\n");
    EXPECT_EQ(run.out, "");
  }
}

TEST(PlayerInputsTest, ACastPictureThatIsNoReadableFileIsRefusedByName) {
  PlayerFolder folder;
  folder.Write("movie.ls", kEmptyMovie);
  for (const BadInput& input : MakeBadInputs(folder)) {
    SCOPED_TRACE(input.path);
    const PlayerRun run = folder.Run({"movie.ls", "--cast", "3=" + input.path}, kBounded);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "velantor-player: --cast 3: " + input.path + ": " +
                           WithLimit(input.reason, "257 MiB, the limit for a picture") + "\n");
  }
}

// The fill is set every frame and names two empty members: one warning for each, and the movie
// plays on.
TEST(PlayerInputsTest, APictureFillWithNoPictureLoadedWarnsOncePerMember) {
  PlayerFolder folder;
  folder.Write("fill.ls", R"(global gCam
on startMovie
  gCam = new(xtra "Velantor")
  InitVideo(gCam, 32, 24, 1)
  maskSetForegroundFill gCam, [3, 8]
end
on exitFrame
  maskSetMaskFill gCam, [3, 7]
  put the frame
end
on stopMovie
  CleanUp gCam
end
)");
  const PlayerRun run = folder.Run({"fill.ls", "--frames", "3", "--lockstep"}, kBounded);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "-- 1\n-- 2\n-- 3\n");
  EXPECT_EQ(run.err,
            "velantor-player: warning: member 8 has no picture (load one with --cast 8=FILE)\n"
            "velantor-player: warning: member 7 has no picture (load one with --cast 7=FILE)\n");
}

// Older Director versions on Windows saved scripts in Windows-1252: 0xAC is the continuation
// mark and 0xE9 an é, neither of them UTF-8.
TEST(PlayerInputsTest, AScriptSavedAsWindows1252IsRead) {
  PlayerFolder folder;
  folder.Write("old.ls", "on startMovie\n  put 1 + \xAC\n  2\n  put length(\"caf\xE9\")\nend\n");
  const PlayerRun run = folder.Run({"old.ls", "--frames", "1", "--lockstep"}, kBounded);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "-- 3\n-- 4\n");
}

}  // namespace
}  // namespace player
