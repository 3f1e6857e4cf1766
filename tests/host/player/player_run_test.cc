// velantor-player as a user runs it: a movie script driving the Xtra in lock step over a
// generated image sequence, halting, and the scripts that must fail cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "host/imaging/bmp_file.h"
#include "host/imaging/image.h"
#include "host/imaging/image_file.h"
#include "tests/host/error_text.h"
#include "tests/host/player/player_process.h"

namespace player {
namespace {

using testing::PlayerFolder;
using testing::PlayerRun;

constexpr int kWidth = 32;
constexpr int kHeight = 24;
constexpr int kFrames = 4;

// Frame k (from 0): a blue-gray field, a green top-left pixel, and a red 2 x 2 square whose
// top-left corner is at column 4 + 5k, picture line 3 (Lingo y 4).
host::Image SequenceFrame(int k) {
  host::Image image{kWidth, kHeight, std::vector<std::uint8_t>(kWidth * kHeight * 3)};
  auto set = [&](int x, int line, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::uint8_t* p = &image.rgb[static_cast<std::size_t>((line * kWidth + x) * 3)];
    p[0] = r;
    p[1] = g;
    p[2] = b;
  };
  for (int line = 0; line < kHeight; ++line) {
    for (int x = 0; x < kWidth; ++x) set(x, line, 20, 40, 60);
  }
  set(0, 0, 0, 200, 0);
  for (int line = 3; line <= 4; ++line) {
    for (int x = 4 + 5 * k; x <= 5 + 5 * k; ++x) set(x, line, 255, 0, 0);
  }
  return image;
}

// As a BMP file: bottom-up rows of blue, green, red.
void WriteSequenceFrame(const std::filesystem::path& path, const host::Image& image) {
  const int row_bytes = (kWidth * 3 + 3) / 4 * 4;
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(row_bytes * kHeight));
  for (int line = 0; line < kHeight; ++line) {
    for (int x = 0; x < kWidth; ++x) {
      const std::uint8_t* p = &image.rgb[static_cast<std::size_t>((line * kWidth + x) * 3)];
      std::uint8_t* q = &rows[static_cast<std::size_t>((kHeight - 1 - line) * row_bytes + x * 3)];
      q[0] = p[2];
      q[1] = p[1];
      q[2] = p[0];
    }
  }
  const std::string error = host_test::ErrorText(
      host::WriteBmp(path.string(), host::FrameView{kWidth, kHeight, 3, row_bytes, rows.data()}));
  ASSERT_EQ(error, "");
}

void ExpectPicture(const std::filesystem::path& path, const host::Image& expected) {
  host::Image image;
  ASSERT_EQ(host_test::ErrorText(host::ReadImageFile(path.string(), &image)), "") << path;
  EXPECT_EQ(image.width, expected.width) << path;
  EXPECT_EQ(image.height, expected.height) << path;
  EXPECT_TRUE(image.rgb == expected.rgb) << path << " differs from the frame";
}

constexpr const char* kTrackingMovie =
    R"(-- Tracks the red square, reads two pixels, shows and grabs every frame.
global gCam

on startMovie
  gCam = new(xtra "Velantor")
  InitVideo(gCam, 32, 24, 1)
end

on exitFrame
  put the frame
  put TrackColor(gCam, 255, 0, 0)
  put gCam.GetColors([point(0, 1), point(31, 24)])
  ShowVideo gCam, rect(0, 0, 32, 24), rect(0, 0, 32, 24)
  GrabToCast gCam, the frame
end

on stopMovie
  put "stopped after" && the frame
  CleanUp gCam
end
)";

TEST(PlayerRunTest, DrivesTheXtraInLockStepOverAnImageSequence) {
  PlayerFolder folder;
  std::filesystem::create_directories(folder.root() / "frames");
  for (int k = 0; k < kFrames; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%04d.bmp", k + 1);
    WriteSequenceFrame(folder.root() / "frames" / name, SequenceFrame(k));
  }
  folder.Write("track.ls", kTrackingMovie);

  const PlayerRun run =
      folder.Run({"track.ls", "--device", "1=media:frames/frame-%04d.bmp", "--lockstep", "--stage",
                  "32x24", "--out", "out", "--every", "3", "--export-cast", "cast"});

  // The sequence ends after its fourth frame, which stops the movie.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "-- 1\n"
            "-- [point(4, 5), 255, 0, 0]\n"
            "-- [0, 200, 0, 0, 1, 20, 40, 60, 31, 24]\n"
            "-- 2\n"
            "-- [point(9, 5), 255, 0, 0]\n"
            "-- [0, 200, 0, 0, 1, 20, 40, 60, 31, 24]\n"
            "-- 3\n"
            "-- [point(14, 5), 255, 0, 0]\n"
            "-- [0, 200, 0, 0, 1, 20, 40, 60, 31, 24]\n"
            "-- 4\n"
            "-- [point(19, 5), 255, 0, 0]\n"
            "-- [0, 200, 0, 0, 1, 20, 40, 60, 31, 24]\n"
            "-- \"stopped after 4\"\n");
  // Every third frame and the last; the stage shows the frame pixel for pixel.
  EXPECT_FALSE(std::filesystem::exists(folder.root() / "out" / "frame-0001.png"));
  EXPECT_FALSE(std::filesystem::exists(folder.root() / "out" / "frame-0002.png"));
  ExpectPicture(folder.root() / "out" / "frame-0003.png", SequenceFrame(2));
  ExpectPicture(folder.root() / "out" / "frame-0004.png", SequenceFrame(3));
  for (int k = 0; k < kFrames; ++k) {
    ExpectPicture(folder.root() / "cast" / (std::to_string(k + 1) + ".png"), SequenceFrame(k));
  }
}

TEST(PlayerRunTest, HaltEndsTheFramesAndStopMovieStillRuns) {
  PlayerFolder folder;
  folder.Write("halt.ls", R"(
on exitFrame
  if the frame = 3 then
    put "halting"
    halt
  end if
end
on stopMovie
  put "stopMovie at" && the frame
end
)");
  const PlayerRun run =
      folder.Run({"halt.ls", "--lockstep", "--frames", "100", "--out", "out", "--every", "10"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "-- \"halting\"\n-- \"stopMovie at 3\"\n");
  EXPECT_TRUE(std::filesystem::exists(folder.root() / "out" / "frame-0003.png"));
  EXPECT_FALSE(std::filesystem::exists(folder.root() / "out" / "frame-0010.png"));
}

TEST(PlayerRunTest, AlertsGoToStandardErrorWithoutStopping) {
  PlayerFolder folder;
  folder.Write("alerts.ls", R"(
global gCam
on startMovie
  alert "from the script"
  gCam = new(xtra "Velantor")
  InitVideo(gCam, 32, 24, 9)
  put "still running"
end
)");
  const PlayerRun run = folder.Run({"alerts.ls", "--lockstep", "--frames", "2"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "-- \"still running\"\n");
  EXPECT_TRUE(
      run.err.starts_with("alert: from the script\n"
                          "alert: Couldn't connect to capture device\n"))
      << run.err;
}

TEST(PlayerRunTest, CastPicturesLoadAndExportUnchanged) {
  PlayerFolder folder;
  WriteSequenceFrame(folder.root() / "backdrop.bmp", SequenceFrame(1));
  folder.Write("empty.ls", "on startMovie\nend\n");
  const PlayerRun run = folder.Run({"empty.ls", "--lockstep", "--frames", "1", "--cast",
                                    "3=backdrop.bmp", "--export-cast", "cast"});
  EXPECT_EQ(run.status, 0) << run.err;
  // Named after its file, as the member is.
  ExpectPicture(folder.root() / "cast" / "3_backdrop.png", SequenceFrame(1));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.root() / "cast"),
                          std::filesystem::directory_iterator()),
            1);
}

struct BadScript {
  const char* name;
  const char* script;
  const char* error;
};

// Each fails with its file, line and message on standard error, status 1, and no crash.
TEST(PlayerRunTest, BadScriptsFailCleanly) {
  const BadScript cases[] = {
      {"syntax_error", "on startMovie\n  if 1 then\n    put 1\nend\n",
       "movie.ls:4: in handler startMovie: expected 'if' after 'end' to close 'if', found the end "
       "of the line"},
      {"unknown_handler", "on startMovie\n  put 1\n  startTheShow\nend\n",
       "movie.ls:3: in handler startMovie: handler 'startTheShow' is not defined"},
      {"unknown_method",
       "global gCam\non startMovie\n  gCam = new(xtra \"Velantor\")\n  gCam.Frobnicate(1)\nend\n",
       "movie.ls:4: in handler startMovie: Velantor has no method \"Frobnicate\""},
      {"unknown_method_as_command",
       "global gCam\non startMovie\n  gCam = new(xtra \"Velantor\")\n  Frobnicate gCam, 1\nend\n",
       "movie.ls:4: in handler startMovie: Velantor has no method \"Frobnicate\""},
      {"wrong_argument_count",
       "global gCam\non startMovie\n  gCam = new(xtra \"Velantor\")\n  put TrackColor(gCam, 255)\n"
       "end\n",
       "movie.ls:4: in handler startMovie: TrackColor expects 3 arguments, got 1"},
      {"unknown_xtra", "on startMovie\n  x = new(xtra \"Nope\")\nend\n",
       "movie.ls:2: in handler startMovie: unknown Xtra \"Nope\""},
      {"runaway_recursion", "on startMovie\n  again\nend\non again\n  again\nend\n",
       "movie.ls:5: in handler again, called from handler again (movie.ls:5) 98 times, called "
       "from handler startMovie (movie.ls:2): calls of handlers (in 'again') nested more than 100 "
       "deep: runaway recursion?"},
      {"error_in_exitFrame", "on exitFrame\n  put the frame\n  put 1 / (the frame - 2)\nend\n",
       "movie.ls:3: in handler exitFrame: division by zero"},
  };
  for (const BadScript& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerFolder folder;
    folder.Write("movie.ls", c.script);
    const PlayerRun run = folder.Run({"movie.ls", "--lockstep", "--frames", "5"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, std::string("velantor-player: ") + c.error + "\n");
  }
}

TEST(PlayerRunTest, ErrorInExitFrameStopsAtThatFrame) {
  PlayerFolder folder;
  folder.Write("movie.ls",
               "on exitFrame\n  put the frame\n  put 1 / (the frame - 2)\nend\n"
               "on stopMovie\n  put \"never\"\nend\n");
  const PlayerRun run = folder.Run({"movie.ls", "--lockstep", "--frames", "5"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "-- 1\n-- -1\n-- 2\n");
}

TEST(PlayerRunTest, CommandLineProblems) {
  PlayerFolder folder;
  PlayerRun run = folder.Run({"missing.ls", "--frames", "1"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "velantor-player: cannot read missing.ls: No such file or directory\n");
  run = folder.Run({"movie.ls", "--frames", "none"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "velantor-player: --frames takes a whole number from 1 to 2147483647, not 'none'\n"
            "Try 'velantor-player --help'.\n");
  run = folder.Run({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.out.starts_with("usage: velantor-player MOVIE.ls [options]")) << run.out;
}

// CI has no display: the window must fail with a clear message, not hang or crash. SDL keeps
// allocations of its own after a failed start, so leak reports are off for this run.
TEST(PlayerRunTest, WindowWithoutADisplayFailsClearly) {
  PlayerFolder folder;
  folder.Write("movie.ls", "on startMovie\n  put \"never\"\nend\n");
  const PlayerRun run = folder.Run({"movie.ls", "--window", "--frames", "1"},
                                   "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
                                   "ASAN_OPTIONS=detect_leaks=0");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  // SDL's own libraries may say more before it.
  EXPECT_NE(run.err.find("velantor-player: cannot open a window (no display found"),
            std::string::npos)
      << run.err;
}

constexpr const char* kBallMovie = R"(
global gCam
on startMovie
  gCam = new(xtra "Velantor")
  InitVideo(gCam, 320, 240, 1)
  VideoSettings gCam, 2
end
on exitFrame
  put TrackColor(gCam, 230, 20, 20)
end
)";

// Lock step makes a run a function of its options: the same seed gives the same frames, another
// seed another scene.
TEST(PlayerRunTest, LockStepRunsRepeatAndFollowTheSeed) {
  PlayerFolder folder;
  folder.Write("ball.ls", kBallMovie);
  const PlayerRun first = folder.Run({"ball.ls", "--lockstep", "--frames", "5", "--seed", "3"});
  const PlayerRun again = folder.Run({"ball.ls", "--lockstep", "--frames", "5", "--seed", "3"});
  const PlayerRun other = folder.Run({"ball.ls", "--lockstep", "--frames", "5", "--seed", "4"});
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(std::count(first.out.begin(), first.out.end(), '\n'), 5);
  EXPECT_EQ(again.out, first.out);
  EXPECT_NE(other.out, first.out);
}

// VideoSettings 2 opens the source dialog: cancelled, the camera keeps its ball; answered with
// the third input, the empty background, the ball's red is nowhere.
TEST(PlayerRunTest, DialogAnswersReachTheSettingsDialogs) {
  PlayerFolder folder;
  folder.Write("ball.ls", kBallMovie);
  const PlayerRun cancelled = folder.Run({"ball.ls", "--lockstep", "--frames", "1"});
  const PlayerRun answered =
      folder.Run({"ball.ls", "--lockstep", "--frames", "1", "--dialog", "source=3"});
  EXPECT_EQ(cancelled.status, 0) << cancelled.err;
  EXPECT_EQ(answered.status, 0) << answered.err;
  EXPECT_NE(cancelled.out.find(", 230, 20, 20]"), std::string::npos) << cancelled.out;
  EXPECT_EQ(answered.out.find(", 230, 20, 20]"), std::string::npos) << answered.out;
}

// A display-less video driver asked for by name opens the window, which then shows every frame.
TEST(PlayerRunTest, WindowOnADriverChosenByName) {
  PlayerFolder folder;
  folder.Write("movie.ls", "on exitFrame\n  put the frame\n  updateStage\nend\n");
  const PlayerRun run = folder.Run({"movie.ls", "--window", "--lockstep", "--frames", "3"},
                                   "env SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software "
                                   "ASAN_OPTIONS=detect_leaks=0");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "-- 1\n-- 2\n-- 3\n");
}

// The examples a newcomer starts from run as shipped.
TEST(PlayerRunTest, ExamplesRun) {
  const std::filesystem::path examples = std::filesystem::path(VELANTOR_SOURCE_DIR) / "examples";
  int ran = 0;
  for (const auto& entry : std::filesystem::directory_iterator(examples)) {
    if (entry.path().extension() != ".ls") continue;
    SCOPED_TRACE(entry.path().string());
    PlayerFolder folder;
    std::filesystem::create_directories(folder.root() / "out");
    const PlayerRun run =
        folder.Run({entry.path().string(), "--lockstep", "--frames", "12", "--stage", "320x240",
                    "--cast", "3=" + (examples / "backdrop.png").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ++ran;
  }
  EXPECT_GE(ran, 6);
}

}  // namespace
}  // namespace player
