// What velantor-player tells a movie author who got something wrong: a source that cannot be
// opened, a recording that cannot write its file, a dialog answer the capture refuses, no
// display for --window. Also the choices that spare a newcomer a surprise: the tempo of a
// media source, a codec named from the command line, --help examples that run as printed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "host/player/player_options.h"
#include "tests/host/player/player_process.h"
#include "tests/host/player/recording_movie.h"
#include "tests/platform/capture/avi_reader.h"

namespace player {
namespace {

using testing::PlayerFolder;
using testing::PlayerRun;

// Bounds every run, so that a movie that would play for ever fails the test instead of
// hanging it.
constexpr const char* kBounded = "timeout -k 10 60";

constexpr const char* kCaptureMovie = R"(
global gCam
on startMovie
  gCam = new(xtra "Velantor")
  InitVideo(gCam, 64, 48, 1)
  put "started"
end
on exitFrame
  put the frame
end
on stopMovie
  put "stopped"
  CleanUp gCam
end
)";

struct UnopenableSource {
  const char* device;
  const char* reason;  // what the player must say, after naming the source
};

// Without --frames the movie used to play black frames for ever, exit 0, with only the
// generic capture alerts.
TEST(PlayerGuidanceTest, ASourceThatCannotBeOpenedIsNamedAndEndsTheMovie) {
  const UnopenableSource cases[] = {
      {"1=media:clip.mp4",
       "velantor-player: videoSource 1 (--device 1=media:clip.mp4) cannot be opened: media: "
       "cannot open \"clip.mp4\": No such file or directory (names are relative to the folder "
       "the player runs in)\n"},
      {"1=media:frames/img%04d.png",
       "velantor-player: videoSource 1 (--device 1=media:frames/img%04d.png) cannot be opened: "
       "media: cannot open \"frames/img%04d.png\": No such file or directory"},
      {"1=media:lavfi:nosuchsource",
       "velantor-player: videoSource 1 (--device 1=media:lavfi:nosuchsource) cannot be opened: "
       "media: cannot open \"lavfi:nosuchsource\": Invalid argument\n"},
  };
  for (const UnopenableSource& c : cases) {
    SCOPED_TRACE(c.device);
    PlayerFolder folder;
    folder.Write("movie.ls", kCaptureMovie);
    const PlayerRun run = folder.Run({"movie.ls", "--lockstep", "--device", c.device}, kBounded);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    // The movie ends at the call that could not open it, and still stops as usual.
    EXPECT_EQ(run.out, "-- \"stopped\"\n");
  }
}

// A source given to a videoSource the movie never opens changes nothing.
TEST(PlayerGuidanceTest, AnUnusedBrokenSourceDoesNotEndTheMovie) {
  PlayerFolder folder;
  folder.Write("movie.ls", kCaptureMovie);
  const PlayerRun run = folder.Run(
      {"movie.ls", "--lockstep", "--frames", "2", "--device", "2=media:clip.mp4"}, kBounded);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "-- \"started\"\n-- 1\n-- 2\n-- \"stopped\"\n");
}

// A videoSource with no driver at all gets the alert and how to give it one; the movie goes
// on, since the author named no source for it.
TEST(PlayerGuidanceTest, AVideoSourceWithoutADriverSaysHowToGiveItOne) {
  PlayerFolder folder;
  folder.Write("movie.ls",
               "global gCam\non startMovie\n  gCam = new(xtra \"Velantor\")\n"
               "  InitVideo(gCam, 32, 24, 3)\nend\n");
  const PlayerRun run = folder.Run({"movie.ls", "--lockstep", "--frames", "1"}, kBounded);
  EXPECT_EQ(run.status, 0) << run.err;
  // After the alerts of the call that met it.
  EXPECT_TRUE(run.err.starts_with("alert: Couldn't connect to capture device\n")) << run.err;
  EXPECT_TRUE(
      run.err.ends_with("alert: Couldn't start capture without file sequence\n"
                        "velantor-player: videoSource 3 has no capture driver; give it "
                        "one with --device 3=synthetic or --device 3=media:SOURCE\n"))
      << run.err;
}

// The alert alone said neither the path nor why; the run exited 0 with the recording lost.
TEST(PlayerGuidanceTest, ARecordingThatCannotWriteItsFileSaysWhyAndFailsTheRun) {
  PlayerFolder folder;
  folder.Write("movie.ls", R"(
global gCam
on startMovie
  gCam = new(xtra "Velantor")
  InitVideo(gCam, 64, 48, 1)
  MovieCaptureStart gCam, "takes/take1.avi"
end
on exitFrame
  put the frame
end
on stopMovie
  MovieCaptureStop gCam
  CleanUp gCam
end
)");
  const PlayerRun run = folder.Run({"movie.ls", "--lockstep", "--frames", "3"}, kBounded);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("alert: Couldn't assign the capture file\n"
                         "velantor-player: recording failed: takes/take1.avi: No such file or "
                         "directory (make its folder first, for example with mkdir -p)\n"),
            std::string::npos)
      << run.err;
  // Said once, though the platform keeps the reason; the movie played on to its end.
  EXPECT_EQ(run.err.find("recording failed"), run.err.rfind("recording failed")) << run.err;
  EXPECT_EQ(run.out, "-- 1\n-- 2\n-- 3\n");
}

// The process's file-size limit (set by the shell before the player starts) ends the recording
// as a full disk does: the author hears the path, the reason and how far it came; a take that
// got no frame is removed, one that got frames keeps them, indexed; the live video goes on.
TEST(PlayerGuidanceTest, AFileSizeLimitEndsTheRecordingEarlyAndSaysHowFarItCame) {
  struct Case {
    int limit_blocks;  // of 512 bytes; 64 x 48 frames take 9,216 bytes each
    const char* said;
    bool file_kept;
  };
  const Case cases[] = {
      {150,
       "velantor-player: recording failed: take.avi: the file-size limit of 76800 bytes is "
       "reached; the recording ended before its first frame, so its file was removed\n",
       false},
      {400,
       "velantor-player: recording failed: take.avi: the file-size limit of 204800 bytes is "
       "reached; the recording ended early, after ",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit_blocks);
    PlayerFolder folder;
    folder.Write("movie.ls", testing::kRecordingMovie);
    const PlayerRun run =
        folder.Run({"movie.ls", "--lockstep", "--frames", "40"},
                   "ulimit -f " + std::to_string(c.limit_blocks) + "; " + kBounded);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "-- \"stopMovie at 40\"\n");
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    const auto take = folder.root() / "take.avi";
    ASSERT_EQ(std::filesystem::exists(take), c.file_kept);
    if (!c.file_kept) continue;
    const capture_test::AviContents avi = capture_test::ReadAvi(take.string(), 24);
    EXPECT_EQ(avi.error, "");
    EXPECT_GE(avi.frames.size(), 1u);
    EXPECT_LT(avi.frames.size(), 40u);
    EXPECT_EQ(avi.declared_frames, static_cast<std::int64_t>(avi.frames.size()));
    EXPECT_NE(run.err.find("after " + std::to_string(avi.frames.size()) + " frame"),
              std::string::npos)
        << run.err;
  }
}

constexpr const char* kSettingsMovie = R"(
global gCam
on startMovie
  gCam = new(xtra "Velantor")
  InitVideo(gCam, 320, 240, 1)
  put VideoSettings(gCam, 1)
  put VideoSettings(gCam, 2)
end
)";

struct DialogCase {
  std::vector<std::string> args;
  const char* formats;  // what the movie puts
  const char* said;     // standard error, whole
};

// Refused answers used to leave the format as it was without a word.
TEST(PlayerGuidanceTest, RefusedDialogAnswersSayWhy) {
  const DialogCase cases[] = {
      {{"--dialog", "format=800x600"},
       "-- [320, 240, 24]\n-- [320, 240, 24]\n",
       "velantor-player: --dialog format=800x600: videoSource 1 (the synthetic camera) refused "
       "800 x 600 at 24 bits (capture formats go up to 640 x 480 at 24 or 32 bits); the format "
       "stays 320 x 240 at 24 bits\n"},
      {{"--dialog", "format=160x120x16"},
       "-- [320, 240, 24]\n-- [320, 240, 24]\n",
       "velantor-player: --dialog format=160x120x16: videoSource 1 (the synthetic camera) refused "
       "160 x 120 at 16 bits (capture formats go up to 640 x 480 at 24 or 32 bits); the format "
       "stays 320 x 240 at 24 bits\n"},
      {{"--dialog", "source=4"},
       "-- [320, 240, 24]\n-- [320, 240, 24]\n",
       "velantor-player: --dialog source=4: this capture source has 3 inputs: \"ball and "
       "figure\", \"ball only\", \"empty background\"; the source dialog was cancelled\n"},
      {{"--dialog", "source=2", "--device", "1=media:lavfi:testsrc2=size=320x240"},
       "-- [320, 240, 24]\n-- [320, 240, 24]\n",
       "velantor-player: --dialog source=2: this capture source has 1 input: "
       "\"lavfi:testsrc2=size=320x240\"; the source dialog was cancelled\n"},
      // Answers the capture takes are not mentioned.
      {{"--dialog", "format=160x120", "--dialog", "source=2"},
       "-- [160, 120, 24]\n-- [160, 120, 24]\n",
       ""},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.args[1]);
    PlayerFolder folder;
    folder.Write("movie.ls", kSettingsMovie);
    std::vector<std::string> args = {"movie.ls", "--lockstep", "--frames", "1"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const PlayerRun run = folder.Run(args, kBounded);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.formats);
    EXPECT_EQ(run.err, c.said);
  }
}

struct CodecCase {
  std::vector<std::string> dialog;
  const char* codec;  // as FFmpeg names the recorded stream's codec
};

// The compression dialog used to keep the current codec whatever the answer, so a movie
// could not record Motion JPEG from the player.
TEST(PlayerGuidanceTest, TheCompressionAnswerChoosesTheRecordingCodec) {
  const CodecCase cases[] = {
      {{}, "rawvideo"},
      {{"--dialog", "compression=ok"}, "rawvideo"},
      {{"--dialog", "compression=mjpeg"}, "mjpeg"},
      {{"--dialog", "compression=mjpeg:90"}, "mjpeg"},
      {{"--dialog", "compression=mjpeg", "--dialog", "compression=dib"}, "rawvideo"},
  };
  for (const CodecCase& c : cases) {
    SCOPED_TRACE(c.dialog.empty() ? "cancelled" : c.dialog.back());
    PlayerFolder folder;
    folder.Write("movie.ls", R"(
global gCam
on startMovie
  gCam = new(xtra "Velantor")
  InitVideo(gCam, 64, 48, 1)
  VideoSettings gCam, 4
  MovieCaptureStart gCam, "take.avi"
end
on stopMovie
  MovieCaptureStop gCam
  CleanUp gCam
end
)");
    std::vector<std::string> args = {"movie.ls", "--lockstep", "--frames", "5"};
    args.insert(args.end(), c.dialog.begin(), c.dialog.end());
    const PlayerRun run = folder.Run(args, kBounded);
    ASSERT_EQ(run.status, 0) << run.err;
    const capture_test::AviContents avi =
        capture_test::ReadAvi((folder.root() / "take.avi").string(), 24);
    ASSERT_EQ(avi.error, "");
    EXPECT_EQ(avi.codec, c.codec);
    EXPECT_EQ(avi.width, 64);
    EXPECT_GE(avi.frames.size(), 4u);
  }
}

struct TempoCase {
  std::vector<std::string> args;
  const char* milliseconds;  // `the milliSeconds` of frames 1 to 3, in lock step
};

// A 10 fps clip at the default 30 fps gave a new picture only every third frame, so tracking
// against the previous frame found nothing two frames in three.
TEST(PlayerGuidanceTest, TheTempoFollowsTheFirstMediaSourceUnlessFpsIsGiven) {
  const TempoCase cases[] = {
      {{}, "-- 33\n-- 66\n-- 100\n"},
      {{"--device", "1=media:lavfi:testsrc2=size=64x48:rate=10"}, "-- 100\n-- 200\n-- 300\n"},
      {{"--device", "1=media:lavfi:testsrc2=size=64x48:rate=10", "--fps", "20"},
       "-- 50\n-- 100\n-- 150\n"},
      // The lowest videoSource with a media source sets it; 30000/1001 rounds to 30.
      {{"--device", "3=media:lavfi:testsrc2=size=64x48:rate=25", "--device",
        "2=media:lavfi:testsrc2=size=64x48:rate=30000/1001"},
       "-- 33\n-- 66\n-- 100\n"},
      {{"--device", "2=media:lavfi:testsrc2=size=64x48:rate=25"}, "-- 40\n-- 80\n-- 120\n"},
      // A source that cannot be opened sets no tempo, and is not opened by the movie.
      {{"--device", "2=media:missing.mp4"}, "-- 33\n-- 66\n-- 100\n"},
  };
  for (const TempoCase& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "synthetic" : c.args[1]);
    PlayerFolder folder;
    folder.Write("movie.ls", "on exitFrame\n  put the milliSeconds\nend\n");
    std::vector<std::string> args = {"movie.ls", "--lockstep", "--frames", "3"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const PlayerRun run = folder.Run(args, kBounded);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.milliseconds);
  }
}

// With no display the player's own message used to follow a line of the display libraries'
// ("XDG_RUNTIME_DIR is invalid or not set"); now it is all there is.
TEST(PlayerGuidanceTest, WindowWithoutADisplayIsThePlayersOwnMessage) {
  PlayerFolder folder;
  folder.Write("movie.ls", "on startMovie\n  put \"never\"\nend\n");
  const PlayerRun run = folder.Run({"movie.ls", "--window", "--frames", "1"},
                                   "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
                                   "-u XDG_RUNTIME_DIR ASAN_OPTIONS=detect_leaks=0");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(run.err.starts_with("velantor-player: cannot open a window (no display found"))
      << run.err;
}

// The example commands of --help, each joined from its lines (a line ending in " \" goes on).
std::vector<std::string> HelpExamples() {
  std::vector<std::string> examples;
  std::istringstream lines(HelpText());
  std::string line;
  std::string pending;
  while (std::getline(lines, line)) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos) continue;
    std::string text = line.substr(start);
    if (!pending.empty()) {
      text = pending + " " + text;
      pending.clear();
    } else if (!text.starts_with("velantor-player ")) {
      continue;
    }
    if (text.ends_with(" \\")) {
      pending = text.substr(0, text.size() - 2);
      continue;
    }
    examples.push_back(text);
  }
  return examples;
}

std::vector<std::string> Words(const std::string& command) {
  std::istringstream in(command);
  std::vector<std::string> words;
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

// Each example used to name files nobody has (track.ls, clip.mp4, backdrop.png...). Each runs
// now in a folder laid out like the top of the source tree, as printed, plus a few frames in
// lock step with a window driver that needs no display.
TEST(PlayerGuidanceTest, EveryHelpExampleRunsFromTheTopOfTheSourceTree) {
  const std::vector<std::string> examples = HelpExamples();
  ASSERT_GE(examples.size(), 13u);
  for (const std::string& example : examples) {
    SCOPED_TRACE(example);
    std::vector<std::string> words = Words(example);
    // The movie (a script, or a folder of them) and every picture it names exist in the
    // source tree.
    const std::filesystem::path source(VELANTOR_SOURCE_DIR);
    EXPECT_TRUE(std::filesystem::is_regular_file(source / words[1]) ||
                std::filesystem::is_directory(source / words[1]));
    for (std::size_t i = 2; i + 1 < words.size(); ++i) {
      if (words[i] != "--cast") continue;
      const std::string picture = words[i + 1].substr(words[i + 1].find('=') + 1);
      EXPECT_TRUE(std::filesystem::is_regular_file(source / picture)) << picture;
    }
    PlayerFolder folder;
    std::filesystem::create_directory_symlink(source / "examples", folder.root() / "examples");
    std::filesystem::create_directory_symlink(
        std::filesystem::path(VELANTOR_XTRAS_DIR).parent_path(), folder.root() / "build");
    words.erase(words.begin());
    for (const char* more : {"--lockstep", "--frames", "3"}) words.push_back(more);
    const PlayerRun run = folder.Run(words,
                                     "timeout -k 10 60 env SDL_VIDEODRIVER=dummy "
                                     "SDL_RENDER_DRIVER=software ASAN_OPTIONS=detect_leaks=0");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
  }
}

// The example used to print the raw answer, whose y went below 0, under a comment saying it
// counted rows from the bottom. It now prints the middle of the patch as TrackColor names the
// ball: both follow the same ball, so they must agree.
TEST(PlayerGuidanceTest, PatternTrackingExamplePrintsWhereTheBallIs) {
  PlayerFolder folder;
  folder.Write("ball.ls", R"(
global gCam
on startMovie
  gCam = new(xtra "Velantor")
  InitVideo(gCam, 320, 240, 1)
end
on exitFrame
  if the frame mod 10 = 0 then put getAt(TrackColor(gCam, 230, 20, 20), 1)
end
)");
  const std::string example =
      (std::filesystem::path(VELANTOR_SOURCE_DIR) / "examples" / "pattern_tracking.ls").string();
  const PlayerRun pattern = folder.Run({example, "--lockstep", "--frames", "90"}, kBounded);
  const PlayerRun color = folder.Run({"ball.ls", "--lockstep", "--frames", "90"}, kBounded);
  ASSERT_EQ(pattern.status, 0) << pattern.err;
  ASSERT_EQ(color.status, 0) << color.err;
  std::istringstream pattern_lines(pattern.out);
  std::istringstream color_lines(color.out);
  std::string line;
  std::getline(pattern_lines, line);
  EXPECT_TRUE(line.starts_with("-- \"pattern at rect(")) << line;
  int compared = 0;
  std::string ball;
  while (std::getline(pattern_lines, line) && std::getline(color_lines, ball)) {
    int px = 0, py = 0, score = 0, cx = 0, cy = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "-- [point(%d, %d), %d]", &px, &py, &score), 3) << line;
    ASSERT_EQ(std::sscanf(ball.c_str(), "-- point(%d, %d)", &cx, &cy), 2) << ball;
    EXPECT_GE(py, 1) << line;
    EXPECT_LE(std::abs(px - cx), 2) << line << " vs " << ball;
    EXPECT_LE(std::abs(py - cy), 2) << line << " vs " << ball;
    ++compared;
  }
  EXPECT_EQ(compared, 9);
}

}  // namespace
}  // namespace player
