// The example movie folders, each played headless through the real program on the synthetic
// camera with its own input file: what it prints, byte for byte, and the pixels of its --out
// pictures that show it did what it is for (the crosshair on the ball, the marker on the colour
// clicked, the masked video under the title, the grab in the corner, the boxes around what
// moves).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/imaging/image.h"
#include "host/imaging/image_file.h"
#include "tests/host/error_text.h"
#include "tests/host/player/player_process.h"

namespace player {
namespace {

using testing::PlayerFolder;
using testing::PlayerRun;

constexpr const char* kNoHang = "timeout 120";

struct Rgb {
  std::uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};
constexpr Rgb kBall{230, 20, 20};
constexpr Rgb kFigure{24, 22, 28};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kMaskFill{0, 60, 200};

// One pixel of the stage after movie frame `frame`: it is `color`, or (is == false) it is not.
struct PixelCheck {
  int frame;
  int x, y;
  Rgb color;
  bool is;
  const char* what;
};

struct ExampleCase {
  const char* folder;  // in examples/, with its input.txt
  const char* frames;
  const char* every;  // --out every this many frames
  const char* expected_out;
  std::vector<PixelCheck> pixels;
};

host::Image ReadFrame(const PlayerFolder& folder, int frame) {
  char name[32];
  std::snprintf(name, sizeof name, "frame-%04d.png", frame);
  host::Image image;
  const std::filesystem::path path = folder.root() / "out" / name;
  EXPECT_EQ(host_test::ErrorText(host::ReadImageFile(path.string(), &image)), "") << path;
  return image;
}

Rgb PixelAt(const host::Image& image, int x, int y) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return {0, 0, 0};
  const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 3;
  if (at + 2 >= image.rgb.size()) return {0, 0, 0};
  return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}

PlayerRun PlayExample(PlayerFolder& folder, const char* name, const char* frames,
                      const char* every) {
  const std::filesystem::path example =
      std::filesystem::path(VELANTOR_SOURCE_DIR) / "examples" / name;
  return folder.Run({example.string(), "--lockstep", "--frames", frames, "--input",
                     (example / "input.txt").string(), "--out", "out", "--every", every},
                    kNoHang);
}

// Every coordinate below comes from the printed output: a video point (x, y) is drawn at stage
// pixels (2x, 2(y - 1)) and (2x + 1, 2y - 1) on the 640 x 480 stage.
const std::vector<ExampleCase>& Examples() {
  static const std::vector<ExampleCase> cases = {
      {"crosshair_movie",
       "90",
       "30",
       "-- \"frame 30: ball at point(45, 88), crosshair at point(90, 174)\"\n"
       "-- \"frame 40: crosshair visible 0\"\n"
       "-- \"frame 60: ball at point(123, 100), crosshair at point(246, 198)\"\n"
       "-- \"frame 70: crosshair visible 1\"\n"
       "-- \"frame 90: ball at point(243, 190), crosshair at point(486, 378)\"\n",
       {
           {30, 90, 174, kGreen, true, "the crosshair's centre on the ball's lowest pixel"},
           {30, 97, 174, kGreen, true, "its arm, 7 pixels to the right"},
           {30, 86, 170, kBall, true, "the ball above and left of it, through the matte"},
           {30, 94, 170, kBall, true, "the ball above and right of it"},
           {30, 86, 178, kBall, false, "below the ball's edge, the background"},
           {60, 246, 198, kBall, true, "hidden by h: the ball where the centre would be"},
           {60, 246, 191, kGreen, false, "hidden: no arm either"},
           {90, 486, 378, kGreen, true, "shown again by h, on the ball"},
           {90, 482, 374, kBall, true, "the ball beside the centre"},
       }},
      {"pick_color_movie",
       "120",
       "30",
       "-- \"frame 75: picked [24, 22, 28] at point(25, 180)\"\n"
       "-- \"frame 90: marker at point(88, 438) on [point(44, 220), 24, 22, 28]\"\n"
       "-- \"frame 100: picked [230, 20, 20] at point(283, 196)\"\n"
       "-- \"frame 120: marker at point(454, 398) on [point(227, 200), 230, 20, 20]\"\n",
       {
           {30, 320, 240, kYellow, false, "no colour picked yet: the marker is hidden"},
           {30, 328, 240, kYellow, false, "nor its ring"},
           {90, 88, 438, kFigure, true, "the figure inside the ring, through the matte"},
           {90, 96, 438, kYellow, true, "the ring right of the figure's pixel"},
           {90, 80, 438, kYellow, true, "the ring left of it"},
           {90, 88, 430, kYellow, true, "the ring above it"},
           {120, 454, 398, kBall, true, "after the second click the ball inside the ring"},
           {120, 462, 398, kYellow, true, "the ring right of the ball's pixel"},
           {120, 454, 390, kYellow, true, "the ring above it"},
       }},
      {"masked_stage_movie",
       "30",
       "5",
       "-- \"frame 10: background taken\"\n",
       {
           {5, 400, 100, kMaskFill, false, "before space: the live video"},
           {30, 400, 100, kMaskFill, true, "after space: the background filled with blue"},
           {30, 20, 450, kMaskFill, true, "the background in the bottom left corner"},
           {30, 90, 138, kBall, true, "the ball, which moved, stays live"},
           {30, 600, 400, kMaskFill, false,
            "where the figure stood when the background was taken: it differs now"},
       }},
      {"grab_movie",
       "60",
       "10",
       "-- \"frame 20: key g, grabbed 320 x 240 with the ball at point(85, 118)\"\n"
       "-- \"frame 50: click at point(100, 300), grabbed 320 x 240 with the ball at point(83, "
       "70)\"\n",
       {
           // The corner thumbnail is rect(480, 0, 640, 120): stage (480 + i, j) shows video
           // column 2i of line 2j + 1.
           {10, 522, 53, kBall, false, "no grab yet: the corner shows the live video"},
           {30, 522, 53, kBall, true, "frame 20's ball, video (84, 107), in the corner"},
           {30, 170, 212, kBall, false, "the live ball has left that place"},
           {60, 521, 29, kBall, true, "frame 50's ball, video (82, 59), in the corner"},
           {60, 522, 53, kBall, false, "the second grab replaced the first"},
       }},
      {"blobs_movie",
       "61",
       "30",
       "-- \"frame 2: 2 blobs [rect(244, 226, 289, 95), rect(127, 181, 191, 118)]\"\n"
       "-- \"frame 37: 1 blobs [rect(0, 76, 61, 13)]\"\n"
       "-- \"frame 53: 2 blobs [rect(0, 226, 7, 119), rect(61, 85, 125, 22)]\"\n"
       "-- \"frame 54: 3 blobs [rect(0, 226, 9, 119), rect(0, 119, 6, 107), rect(65, 88, 129, "
       "25)]\"\n"
       "-- \"frame 55: 2 blobs [rect(0, 226, 11, 101), rect(69, 91, 133, 28)]\"\n"
       "-- \"frame 60: clicked in the box of channel 11 rect(170, 78, 300, 206)\"\n"
       "-- \"frame 61: clicked outside the boxes at point(600, 20)\"\n",
       {
           // Frame 60's ball blob, video columns 89 to 153 and lines 43 to 106, is boxed by
           // stage rect(178, 84, 308, 212) with a 2-pixel line.
           {60, 178, 100, kGreen, true, "the box's left line"},
           {60, 179, 100, kGreen, true, "two pixels wide"},
           {60, 177, 100, kGreen, false, "the video left of it"},
           {60, 180, 100, kGreen, false, "the video inside it"},
           {60, 307, 100, kGreen, true, "the right line"},
           {60, 308, 100, kGreen, false, "past the right line"},
           {60, 240, 84, kGreen, true, "the top line"},
           {60, 240, 211, kGreen, true, "the bottom line"},
           {60, 240, 212, kGreen, false, "below the bottom line"},
           {60, 246, 158, kBall, true, "the ball inside the box"},
           {30, 240, 150, kGreen, false, "frame 30's one blob is elsewhere"},
       }},
  };
  return cases;
}

TEST(PlayerExamplesTest, EachExamplePrintsItsOutputAndDrawsItsStage) {
  for (const ExampleCase& c : Examples()) {
    SCOPED_TRACE(c.folder);
    PlayerFolder folder;
    const PlayerRun run = PlayExample(folder, c.folder, c.frames, c.every);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, c.expected_out);
    for (const PixelCheck& p : c.pixels) {
      const host::Image frame = ReadFrame(folder, p.frame);
      ASSERT_EQ(frame.width, 640);
      ASSERT_EQ(frame.height, 480);
      const Rgb seen = PixelAt(frame, p.x, p.y);
      EXPECT_EQ(seen == p.color, p.is)
          << "frame " << p.frame << " (" << p.x << ", " << p.y << "), " << p.what << ": ("
          << int{seen.r} << ", " << int{seen.g} << ", " << int{seen.b} << ")";
    }
  }
}

// The pixels of the title's yellow text in a picture.
int YellowPixels(const host::Image& image) {
  int count = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) count += PixelAt(image, x, y) == kYellow;
  }
  return count;
}

// The title is drawn over the video and over the masked video, and follows its text: the long
// line before space, the short one after.
TEST(PlayerExamplesTest, MaskedStageTitleShowsOverTheVideoAndChangesWithItsText) {
  PlayerFolder folder;
  const PlayerRun run = PlayExample(folder, "masked_stage_movie", "30", "5");
  ASSERT_EQ(run.status, 0) << run.err;
  const int before = YellowPixels(ReadFrame(folder, 5));
  const int after = YellowPixels(ReadFrame(folder, 30));
  EXPECT_GT(after, 0);
  EXPECT_GT(before, after) << "\"Live video: press space ...\" is longer than its successor";
  EXPECT_EQ(YellowPixels(ReadFrame(folder, 15)), after) << "the same text draws the same";
}

}  // namespace
}  // namespace player
