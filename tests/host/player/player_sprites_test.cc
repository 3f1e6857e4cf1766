// The stage the player composes from a score's sprites and a movie folder's cast/ pictures,
// checked pixel for pixel in its --out pictures: the stage colour, the video where the Xtra
// drew, and the sprites by their inks, blends and places, moved by scripts and kept by
// puppets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "host/imaging/image.h"
#include "host/imaging/image_file.h"
#include "host/imaging/png_codec.h"
#include "tests/host/error_text.h"
#include "tests/host/player/player_process.h"

namespace player {
namespace {

using testing::PlayerFolder;
using testing::PlayerRun;

constexpr const char* kNoHang = "timeout 60";
constexpr int kWidth = 24;
constexpr int kHeight = 16;

struct Rgb {
  std::uint8_t r, g, b;
};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

// A picture to draw the expected stage in by hand.
class Canvas {
 public:
  Canvas(int width, int height, Rgb fill) : image_{width, height, {}} {
    image_.rgb.resize(static_cast<std::size_t>(width * height * 3));
    Fill(0, 0, width, height, fill);
  }
  void Set(int x, int y, Rgb c) {
    std::uint8_t* p = &image_.rgb[static_cast<std::size_t>((y * image_.width + x) * 3)];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
  }
  // left and top inside, right and bottom outside, as Lingo's rects.
  void Fill(int left, int top, int right, int bottom, Rgb c) {
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) Set(x, y, c);
    }
  }
  const host::Image& image() const { return image_; }

 private:
  host::Image image_;
};

void WritePicture(const std::filesystem::path& path, const host::Image& image) {
  std::vector<std::uint8_t> png;
  ASSERT_EQ(host_test::ErrorText(host::EncodePng(image, &png)), "");
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// Pixel by pixel, naming the first that differs.
void ExpectStage(const std::filesystem::path& path, const host::Image& expected) {
  host::Image image;
  ASSERT_EQ(host_test::ErrorText(host::ReadImageFile(path.string(), &image)), "") << path;
  ASSERT_EQ(image.width, expected.width) << path;
  ASSERT_EQ(image.height, expected.height) << path;
  for (std::size_t i = 0; i < image.rgb.size(); ++i) {
    if (image.rgb[i] == expected.rgb[i]) continue;
    const std::size_t pixel = i / 3;
    ADD_FAILURE() << path.filename() << ": pixel (" << pixel % kWidth << ", " << pixel / kWidth
                  << ") channel " << i % 3 << " is " << int{image.rgb[i]} << ", expected "
                  << int{expected.rgb[i]};
    return;
  }
}

// The --out picture of movie frame `frame`.
void ExpectFrame(const PlayerFolder& folder, int frame, const host::Image& expected) {
  char name[32];
  std::snprintf(name, sizeof name, "frame-%04d.png", frame);
  ExpectStage(folder.root() / "out" / name, expected);
}

// The cast: 1 "red", a 4 x 2 red bitmap; 2 "dot", 3 x 3 white around a green centre.
void WriteCast(PlayerFolder& folder) {
  std::filesystem::create_directories(folder.root() / "movie" / "cast");
  WritePicture(folder.root() / "movie/cast/1_red.png", Canvas(4, 2, kRed).image());
  Canvas dot(3, 3, kWhite);
  dot.Set(1, 1, kGreen);
  WritePicture(folder.root() / "movie/cast/2_dot.png", dot.image());
}

PlayerRun PlayMovie(PlayerFolder& folder, const std::string& main, const std::string& score,
                    std::vector<std::string> extra = {}, const char* frames = "2") {
  WriteCast(folder);
  folder.Write("movie/main.ls", main);
  folder.Write("movie/score.toml", score);
  std::vector<std::string> args = {"movie",   "--lockstep", "--frames", frames,
                                   "--stage", "24x16",      "--out",    "out"};
  args.insert(args.end(), extra.begin(), extra.end());
  return folder.Run(args, kNoHang);
}

// Channel 1: the red bitmap at (5, 5), its regPoint (2, 1): rect(3, 4, 7, 6), moved 2 right
// by each exitFrame. Channel 2: the dot by matte at (12, 8): only its green centre shows.
// Channel 3: the red bitmap by name at (20, 12) at blend 50 over the blue stage. Channel 4: a
// span of frame 1 only; channel 5 too, but made a puppet, so it stays.
constexpr const char* kScore = R"(frames = 2
[[sprite]]
channel = 1
frames = [1, 2]
member = 1
loc = [5, 5]
[[sprite]]
channel = 2
frames = [1, 2]
member = "dot"
loc = [12, 8]
ink = 8
[[sprite]]
channel = 3
frames = [1, 2]
member = "red"
loc = [20, 12]
blend = 50
[[sprite]]
channel = 4
frames = 1
member = 1
loc = [2, 14]
[[sprite]]
channel = 5
frames = 1
member = 1
loc = [10, 14]
)";

constexpr const char* kMain = R"(on startMovie
  the stageColor = [0, 0, 255]
  puppetSprite 5, TRUE
end
on exitFrame
  sprite(1).locH = sprite(1).locH + 2
end
)";

TEST(PlayerSpritesTest, TheScoresSpritesAreDrawnOverTheStageColour) {
  PlayerFolder folder;
  const PlayerRun run = PlayMovie(folder, kMain, kScore);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  for (int frame = 1; frame <= 2; ++frame) {
    Canvas stage(kWidth, kHeight, kBlue);
    const int left = 3 + 2 * frame;
    stage.Fill(left, 4, left + 4, 6, kRed);
    stage.Set(12, 8, kGreen);
    // (255 * 128 + 0 * 128 + 128) / 256 each way: the weight of blend 50 is 128.
    stage.Fill(18, 11, 22, 13, Rgb{128, 0, 128});
    if (frame == 1) stage.Fill(0, 13, 4, 15, kRed);
    stage.Fill(8, 13, 12, 15, kRed);
    ExpectFrame(folder, frame, stage.image());
  }
}

// A puppet given back takes the span playing in its channel as the playhead enters the next
// frame, or empties when its span has ended.
TEST(PlayerSpritesTest, APuppetGivenBackReturnsToTheScore) {
  PlayerFolder folder;
  const PlayerRun run = PlayMovie(folder, R"(on startMovie
  puppetSprite 1, TRUE
  puppetSprite 2, TRUE
  sprite(1).locH = 15
end
on exitFrame
  if the frame = 2 then
    puppetSprite 1, FALSE
    sprite(2).puppet = FALSE
  end if
end
)",
                                  R"(frames = 3
[[sprite]]
channel = 1
frames = [1, 3]
member = 1
loc = [5, 5]
[[sprite]]
channel = 2
frames = 1
member = 1
loc = [5, 12]
)",
                                  {}, "3");
  ASSERT_EQ(run.status, 0) << run.err;
  for (int frame = 1; frame <= 3; ++frame) {
    Canvas stage(kWidth, kHeight, kBlack);
    const int left = frame < 3 ? 13 : 3;
    stage.Fill(left, 4, left + 4, 6, kRed);
    if (frame < 3) stage.Fill(3, 11, 7, 13, kRed);
    ExpectFrame(folder, frame, stage.image());
  }
}

// Without a score no span takes back a channel a script lets go: it empties as the next frame
// begins, and the mouse finds nothing there.
TEST(PlayerSpritesTest, WithoutAScoreAPuppetLetGoEmpties) {
  PlayerFolder folder;
  WriteCast(folder);
  folder.Write("movie/main.ls", R"(on startMovie
  puppetSprite 1, TRUE
  sprite(1).member = member(1)
  sprite(1).loc = point(5, 5)
end
on exitFrame
  put [sprite(1).member, the rollover]
  if the frame = 1 then puppetSprite 1, FALSE
end
)");
  folder.Write("movie/input.txt", "frame 1: move 4 4\n");
  const PlayerRun run = folder.Run({"movie", "--lockstep", "--frames", "2", "--stage", "24x16",
                                    "--out", "out", "--input", "movie/input.txt"},
                                   kNoHang);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "-- [(member 1 of castLib 1), 1]\n-- [(member 0 of castLib 0), 0]\n");
  Canvas stage(kWidth, kHeight, kBlack);
  stage.Fill(3, 4, 7, 6, kRed);
  ExpectFrame(folder, 1, stage.image());
  ExpectFrame(folder, 2, Canvas(kWidth, kHeight, kBlack).image());
}

// A text member no box width wraps is as wide as its text once drawn, so its sprite shows; the
// stage's sprites are made after enterFrame, so exitFrame reads the drawn size.
TEST(PlayerSpritesTest, UnwrappedTextIsAsWideAsItsText) {
  PlayerFolder folder;
  const PlayerRun run = PlayMovie(folder, R"(global gText
on prepareMovie
  gText = new(#text)
  gText.text = "Hi"
  gText.color = [255, 255, 255]
end
on startMovie
  puppetSprite 1, TRUE
  sprite(1).member = gText
  sprite(1).loc = point(0, 0)
end
on exitFrame
  put [gText.width > 4, gText.height > 4, sprite(1).width = gText.width]
end
)",
                                  "frames = 1\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "-- [1, 1, 1]\n-- [1, 1, 1]\n");
  host::Image picture;
  ASSERT_EQ(host_test::ErrorText(
                host::ReadImageFile((folder.root() / "out/frame-0001.png").string(), &picture)),
            "");
  EXPECT_NE(std::count(picture.rgb.begin(), picture.rgb.end(), std::uint8_t{0}),
            static_cast<std::ptrdiff_t>(picture.rgb.size()))
      << "the text drew nothing";
}

// The Xtra's video covers the part of the stage it drew into; the stage colour shows beside
// it, and a sprite lies over both.
TEST(PlayerSpritesTest, TheVideoLiesBetweenTheStageColourAndTheSprites) {
  PlayerFolder folder;
  std::filesystem::create_directories(folder.root() / "frames");
  for (const char* name : {"frames/f-0001.png", "frames/f-0002.png", "frames/f-0003.png"}) {
    WritePicture(folder.root() / name, Canvas(8, 8, Rgb{20, 40, 60}).image());
  }
  const PlayerRun run = PlayMovie(folder, R"(global gCam
on startMovie
  the stageColor = 210
  gCam = new(xtra "Velantor")
  InitVideo(gCam, 8, 8, 1)
end
on exitFrame
  ShowVideo gCam, rect(0, 0, 8, 8), rect(0, 0, 12, 16)
end
on stopMovie
  CleanUp gCam
end
)",
                                  R"(frames = 1
[[sprite]]
channel = 1
frames = 1
member = "red"
loc = [12, 8]
)",
                                  {"--device", "1=media:frames/f-%04d.png"});
  ASSERT_EQ(run.status, 0) << run.err;
  Canvas stage(kWidth, kHeight, kBlue);  // palette index 210
  stage.Fill(0, 0, 12, 16, Rgb{20, 40, 60});
  stage.Fill(10, 7, 14, 9, kRed);
  ExpectFrame(folder, 2, stage.image());
}

// A movie that never draws keeps the black stage its pictures always had.
TEST(PlayerSpritesTest, WithoutAStageColourTheStageStaysBlack) {
  PlayerFolder folder;
  const PlayerRun run = PlayMovie(folder, "on exitFrame\n  x = 1\nend\n", "frames = 1\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ExpectFrame(folder, 1, Canvas(kWidth, kHeight, kBlack).image());
}

TEST(PlayerSpritesTest, AScoreNamingAMemberTheCastLacksIsRefused) {
  PlayerFolder folder;
  const PlayerRun run = PlayMovie(folder, kMain, R"(frames = 1
[[sprite]]
channel = 1
frames = 1
member = "blue"
)");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("movie/score.toml:2: no member of the cast is named \"blue\""),
            std::string::npos)
      << run.err;
}

}  // namespace
}  // namespace player
