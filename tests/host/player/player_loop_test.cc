// The movie loop handles what capture threads send between frames and while it waits, as
// Director's event loop does: live video comes back after a stop, a recording, a settings
// dialog; a source that runs out ends the movie on its last frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/imaging/bmp_file.h"
#include "host/imaging/image.h"
#include "host/imaging/image_file.h"
#include "tests/host/error_text.h"
#include "tests/host/player/player_process.h"
#include "tests/platform/capture/avi_reader.h"
#include "tests/platform/media/video_file.h"

namespace player {
namespace {

using testing::PlayerFolder;
using testing::PlayerRun;

// A run that never ends is ended by `timeout` (status 124) instead of hanging the test.
constexpr const char* kNoHang = "timeout 60";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The red ball of the synthetic camera, where TrackColor finds it each frame, after `frame3`
// and `frame4` (statements, or empty) ran in frames 3 and 4.
std::string BallMovie(const std::string& frame3, const std::string& frame4) {
  std::string script =
      "global gCam\n"
      "on startMovie\n"
      "  gCam = new(xtra \"Velantor\")\n"
      "  InitVideo(gCam, 320, 240, 1)\n"
      "end\n"
      "on exitFrame\n";
  if (!frame3.empty()) script += "  if the frame = 3 then " + frame3 + "\n";
  if (!frame4.empty()) script += "  if the frame = 4 then " + frame4 + "\n";
  script +=
      "  put TrackColor(gCam, 230, 20, 20)\n"
      "end\n"
      "on stopMovie\n"
      "  CleanUp gCam\n"
      "end\n";
  return script;
}

struct Restart {
  const char* name;
  const char* frame3;
  const char* frame4;
  std::vector<std::string> args;
  bool lockstep;
};

// After each way of stopping the capture, the ball moves again. In lock step every frame has
// the camera's next picture, so each position differs from the one before; in real time two
// frames may share a picture, but the last eight cannot all be the same.
TEST(PlayerLoopTest, LiveVideoComesBackAfterTheCaptureStops) {
  const Restart cases[] = {
      {"StopPreview then StartPreview", "StopPreview gCam", "StartPreview gCam", {}, true},
      {"StopPreview then the frame pump alone", "StopPreview gCam", "", {}, true},
      {"display dialog answered", "VideoSettings gCam, 3", "", {"--dialog", "display=ok"}, true},
      {"format dialog cancelled", "VideoSettings gCam, 1", "", {}, true},
      {"StopPreview then StartPreview in real time",
       "StopPreview gCam",
       "StartPreview gCam",
       {"--fps", "30"},
       false},
      {"display dialog in real time",
       "VideoSettings gCam, 3",
       "",
       {"--dialog", "display=ok", "--fps", "30"},
       false},
  };
  for (const Restart& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerFolder folder;
    folder.Write("movie.ls", BallMovie(c.frame3, c.frame4));
    std::vector<std::string> args = {"movie.ls", "--frames", c.lockstep ? "12" : "24"};
    if (c.lockstep) args.push_back("--lockstep");
    args.insert(args.end(), c.args.begin(), c.args.end());
    const PlayerRun run = folder.Run(args, kNoHang);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), c.lockstep ? 12u : 24u) << run.out;
    if (c.lockstep) {
      for (std::size_t k = 5; k + 1 < lines.size(); ++k) {
        EXPECT_NE(lines[k], lines[k + 1]) << "frames " << k + 1 << " and " << k + 2;
      }
    } else {
      const std::set<std::string> last_eight(lines.end() - 8, lines.end());
      EXPECT_GT(last_eight.size(), 1u) << run.out;
    }
  }
}

// Each take is a file of its own with the frames delivered while it recorded, and the live
// video goes on between and after the takes. In lock step a capture started in one frame
// delivers from the next frame on, so frames 3-5 and 8-10 are recorded.
TEST(PlayerLoopTest, RecordStopAndRecordAgainWritesBothTakes) {
  PlayerFolder folder;
  folder.Write("movie.ls", R"(global gCam
on startMovie
  gCam = new(xtra "Velantor")
  InitVideo(gCam, 64, 48, 1)
end
on exitFrame
  if the frame = 2 then MovieCaptureStart gCam, "take1.avi"
  if the frame = 5 then MovieCaptureStop gCam
  if the frame = 7 then MovieCaptureStart gCam, "take2.avi"
  if the frame = 10 then MovieCaptureStop gCam
  put TrackColor(gCam, 230, 20, 20)
end
on stopMovie
  CleanUp gCam
end
)");
  const PlayerRun run = folder.Run({"movie.ls", "--lockstep", "--frames", "14"}, kNoHang);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  for (const char* take : {"take1.avi", "take2.avi"}) {
    SCOPED_TRACE(take);
    const capture_test::AviContents avi =
        capture_test::ReadAvi((folder.root() / take).string(), 24);
    EXPECT_EQ(avi.error, "");
    EXPECT_EQ(avi.frames.size(), 3u);
    EXPECT_EQ(avi.declared_frames, 3);
  }
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 14u) << run.out;
  for (std::size_t k : {5u, 10u, 11u, 12u}) {
    EXPECT_NE(lines[k], lines[k + 1]) << "frames " << k + 1 << " and " << k + 2;
  }
}

// The shipped recording example: the stage after the recording stops shows moving video.
TEST(PlayerLoopTest, RecordingExampleShowsLiveVideoAfterTheStop) {
  PlayerFolder folder;
  const std::string example = std::string(VELANTOR_SOURCE_DIR) + "/examples/recording.ls";
  const PlayerRun run = folder.Run(
      {example, "--lockstep", "--frames", "120", "--out", "out", "--every", "10"}, kNoHang);
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<host::Image> pictures;
  for (int frame = 90; frame <= 120; frame += 10) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%04d.png", frame);
    host::Image image;
    ASSERT_EQ(
        host_test::ErrorText(host::ReadImageFile((folder.root() / "out" / name).string(), &image)),
        "")
        << name;
    pictures.push_back(std::move(image));
  }
  for (std::size_t a = 0; a < pictures.size(); ++a) {
    for (std::size_t b = a + 1; b < pictures.size(); ++b) {
      EXPECT_FALSE(pictures[a].rgb == pictures[b].rgb)
          << "frames " << 90 + 10 * a << " and " << 90 + 10 * b << " show the same stage";
    }
  }
  const capture_test::AviContents avi =
      capture_test::ReadAvi((folder.root() / "out" / "recording.avi").string(), 24);
  EXPECT_EQ(avi.error, "");
  EXPECT_EQ(avi.frames.size(), 60u);
}

constexpr int kSequenceWidth = 16;
constexpr int kSequenceHeight = 12;

// Frame k (from 0) of a three-frame sequence: one flat color per frame.
host::Image FlatFrame(int k) {
  const std::uint8_t colors[3][3] = {{200, 0, 0}, {0, 200, 0}, {0, 0, 200}};
  host::Image image{kSequenceWidth, kSequenceHeight,
                    std::vector<std::uint8_t>(kSequenceWidth * kSequenceHeight * 3)};
  for (std::size_t i = 0; i < image.rgb.size(); ++i) image.rgb[i] = colors[k][i % 3];
  return image;
}

void WriteFlatFrame(const std::filesystem::path& path, int k) {
  const int row_bytes = (kSequenceWidth * 3 + 3) / 4 * 4;
  const host::Image image = FlatFrame(k);
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(row_bytes * kSequenceHeight));
  for (int line = 0; line < kSequenceHeight; ++line) {
    for (int x = 0; x < kSequenceWidth; ++x) {
      for (int c = 0; c < 3; ++c) {
        rows[static_cast<std::size_t>(line * row_bytes + x * 3 + c)] = image.rgb[2 - c];
      }
    }
  }
  ASSERT_EQ(host_test::ErrorText(host::WriteBmp(
                path.string(),
                host::FrameView{kSequenceWidth, kSequenceHeight, 3, row_bytes, rows.data()})),
            "");
}

// Shows 16 x 12 live video from videoSource 1 every frame.
constexpr const char* kShowVideoMovie = R"(global gCam
on startMovie
  gCam = new(xtra "Velantor")
  InitVideo(gCam, 16, 12, 1)
end
on exitFrame
  ShowVideo gCam, rect(0, 0, 16, 12), rect(0, 0, 16, 12)
end
on stopMovie
  put "stopMovie"
  CleanUp gCam
end
)";

// A source that runs out before --frames does ends the movie, in lock step and in real time,
// with its last frame on the stage.
TEST(PlayerLoopTest, ASourceThatRunsOutEndsTheMovieOnItsLastFrame) {
  for (const bool lockstep : {true, false}) {
    SCOPED_TRACE(lockstep ? "lock step" : "real time");
    PlayerFolder folder;
    std::filesystem::create_directories(folder.root() / "frames");
    for (int k = 0; k < 3; ++k) {
      char name[32];
      std::snprintf(name, sizeof name, "img%04d.bmp", k + 1);
      WriteFlatFrame(folder.root() / "frames" / name, k);
    }
    folder.Write("movie.ls", kShowVideoMovie);
    // Without the end of the source, the real-time run would last over an hour.
    std::vector<std::string> args = {"movie.ls",
                                     "--device",
                                     "1=media:frames/img%04d.bmp",
                                     "--stage",
                                     "16x12",
                                     "--frames",
                                     lockstep ? "200" : "200000",
                                     "--out",
                                     "out",
                                     "--every",
                                     "1000000"};
    if (lockstep) args.push_back("--lockstep");
    const PlayerRun run = folder.Run(args, kNoHang);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "-- \"stopMovie\"\n");
    std::vector<std::filesystem::path> written;
    for (const auto& entry : std::filesystem::directory_iterator(folder.root() / "out")) {
      written.push_back(entry.path());
    }
    // Only the last frame played was written. In lock step that is frame 3, showing the
    // source's last picture. In real time the source may run out before the first frame on a
    // loaded machine, and a frame may come before the last picture arrives.
    if (lockstep) {
      ASSERT_EQ(written.size(), 1u);
      EXPECT_EQ(written[0].filename(), "frame-0003.png");
    }
    ASSERT_LE(written.size(), 1u);
    for (const std::filesystem::path& path : written) {
      host::Image last;
      ASSERT_EQ(host_test::ErrorText(host::ReadImageFile(path.string(), &last)), "");
      const bool one_of_the_source = last.rgb == FlatFrame(0).rgb || last.rgb == FlatFrame(1).rgb ||
                                     last.rgb == FlatFrame(2).rgb;
      EXPECT_TRUE(lockstep ? last.rgb == FlatFrame(2).rgb : one_of_the_source)
          << path << " is not the source's last frame";
    }
  }
}

// A damaged frame of a clip is skipped and the clip plays on to its end, which ends the movie;
// a clip the decoder cannot read at all breaks its driver, which ends the movie with the
// driver's own reason and a failed run. Neither run is given --frames: only the end of the
// source, or the broken driver, can end it.
TEST(PlayerLoopTest, DamagedFramesAreSkippedAndABrokenSourceEndsTheMovie) {
  struct Case {
    const char* name;
    int frames;
    int first_damaged;
    int damaged;  // how many frames from first_damaged on
    int status;
    // The last frame played, whose stage --out writes; 0 when it may be 0 or 1.
    int last_frame;
    const char* said;
  };
  const Case cases[] = {
      {"one damaged frame", 30, 9, 1, 0, 29, "skipped a damaged frame (cannot decode it: "},
      // The capture thread breaks while the movie starts: the player hears of it before or
      // after the first frame.
      {"nothing but damage", 110, 0, 110, 1, 0,
       "velantor-player: videoSource 1 (--device 1=media:clip.avi) stopped delivering frames: "
       "media: cannot decode \"clip.avi\": 100 damaged frames in a row"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerFolder folder;
    std::vector<velantor_test::Rgba> colours;
    for (int k = 0; k < c.frames; ++k) {
      colours.push_back({static_cast<std::uint8_t>(k * 2), 90, 160});
    }
    const auto clip = folder.root() / "clip.avi";
    ASSERT_NO_FATAL_FAILURE(velantor_test::WriteSolidColourVideo(
        clip, 16, 12, 30, {AVCOL_SPC_BT470BG, AVCOL_RANGE_JPEG}, colours,
        velantor_test::VideoCoding::kMotionJpegInAvi));
    for (int k = c.first_damaged; k < c.first_damaged + c.damaged; ++k) {
      ASSERT_NO_FATAL_FAILURE(velantor_test::DamageMotionJpegFrame(clip, k));
    }
    folder.Write("movie.ls", kShowVideoMovie);
    const PlayerRun run = folder.Run({"movie.ls", "--device", "1=media:clip.avi", "--lockstep",
                                      "--stage", "16x12", "--out", "out", "--every", "1000000"},
                                     kNoHang);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.out, "-- \"stopMovie\"\n");
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    if (c.last_frame > 0) {
      char last[32];
      std::snprintf(last, sizeof last, "frame-%04d.png", c.last_frame);
      EXPECT_TRUE(std::filesystem::exists(folder.root() / "out" / last)) << last;
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.root() / "out"),
                              std::filesystem::directory_iterator()),
                1);
    }
  }
}

}  // namespace
}  // namespace player
