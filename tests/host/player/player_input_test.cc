// Movies played with --input, through the real program: the events of each frame arrive after
// its enterFrame and before its exitFrame, reach the frame script before the movie scripts,
// and the same file gives the same output every run; a file with a mistake is refused naming
// its line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "host/imaging/image.h"
#include "host/imaging/png_codec.h"
#include "tests/host/player/player_process.h"

namespace player {
namespace {

using testing::PlayerFolder;
using testing::PlayerRun;

constexpr const char* kNoHang = "timeout 60";

using Files = std::vector<std::pair<std::string, std::string>>;

PlayerRun PlayWithInput(PlayerFolder& folder, const Files& files, const std::string& input,
                        const char* frames) {
  std::filesystem::create_directories(folder.root() / "movie");
  for (const auto& [file, text] : files) folder.Write("movie/" + file, text);
  folder.Write("input.txt", input);
  return folder.Run({"movie", "--lockstep", "--frames", frames, "--input", "input.txt"}, kNoHang);
}

constexpr const char* kMain = R"(on enterFrame
  put "enterFrame" && the frame
end
on exitFrame
  put "exitFrame" && the frame && the mouseLoc && the mouseDown
end
on mouseDown
  put "movie mouseDown" && the clickLoc && the clickOn
end
on mouseUp
  put "movie mouseUp"
end
on keyDown
  put "movie keyDown" && QUOTE & the key & QUOTE && the keyCode && the shiftDown
  if the key = "q" then halt
end
on keyUp
  put "movie keyUp" && keyPressed("a")
end
on stopMovie
  put "stopMovie"
end
)";

// The frame script of frames 2 and 3 takes mouseDown; it passes mouseUp on to the movie.
constexpr const char* kFrameScript = R"(-- behaviour
on mouseDown me
  put "frame script mouseDown in frame" && the frame
end
on mouseUp me
  put "frame script mouseUp"
  pass
end
)";

constexpr const char* kScore = R"(frames = 3
[[frame_script]]
frames = [2, 3]
script = "clicks"
)";

constexpr const char* kInput = R"(-- what the user does
frame 1: click 10 20
frame 2: mousedown 30 40
frame 3: move 50 60
frame 3: mouseup
# the score loops: movie frame 4 plays score frame 1 again
frame 4: key shift+a
frame 5: keydown a
frame 5: keyup a
)";

constexpr const char* kExpected = R"(-- "enterFrame 1"
-- "movie mouseDown point(10, 20) 0"
-- "movie mouseUp"
-- "exitFrame 1 point(10, 20) 0"
-- "enterFrame 2"
-- "frame script mouseDown in frame 2"
-- "exitFrame 2 point(30, 40) 1"
-- "enterFrame 3"
-- "frame script mouseUp"
-- "movie mouseUp"
-- "exitFrame 3 point(50, 60) 0"
-- "enterFrame 1"
-- "movie keyDown "A" 0 1"
-- "movie keyUp 0"
-- "exitFrame 1 point(50, 60) 0"
-- "enterFrame 2"
-- "movie keyDown "a" 0 0"
-- "movie keyUp 0"
-- "exitFrame 2 point(50, 60) 0"
-- "stopMovie"
)";

TEST(PlayerInputTest, EachFramesEventsComeBetweenEnterFrameAndExitFrame) {
  PlayerFolder folder;
  const Files files = {{"main.ls", kMain}, {"clicks.ls", kFrameScript}, {"score.toml", kScore}};
  const PlayerRun run = PlayWithInput(folder, files, kInput, "5");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, kExpected);
  EXPECT_EQ(run.err, "");
  // Lock step with the same input plays the same movie, byte for byte.
  const PlayerRun again = PlayWithInput(folder, files, kInput, "5");
  EXPECT_EQ(again.out, run.out);
}

// A picture of `rows` for the movie's cast/ folder: R red, K black, W white.
void WriteCastPicture(const std::filesystem::path& path, const std::vector<std::string>& rows) {
  host::Image image{static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), {}};
  for (const std::string& row : rows) {
    for (const char c : row) {
      const std::uint8_t red = c == 'K' ? 0 : 255;
      const std::uint8_t rest = c == 'W' ? 255 : 0;
      image.rgb.insert(image.rgb.end(), {red, rest, rest});
    }
  }
  std::vector<std::uint8_t> png;
  ASSERT_TRUE(host::EncodePng(image, &png).ok());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// The buttons' behaviour: what each sprite hears of the mouse.
constexpr const char* kButton = R"(-- behaviour
on mouseEnter me
  put "enter" && the spriteNum of me
end
on mouseLeave me
  put "leave" && the spriteNum of me
end
on mouseDown me
  put "down" && the spriteNum of me && "clickOn" && the clickOn
end
on mouseUp me
  put "up" && the spriteNum of me
  pass
end
on mouseUpOutside me
  put "upOutside" && the spriteNum of me
end
)";

constexpr const char* kButtonsMain = R"(on mouseUp
  put "movie up, clickOn" && the clickOn
end
on mouseDown
  put "movie down, clickOn" && the clickOn
end
on exitFrame
  put "frame" && the frame && "rollover" && the rollover && the mouseMember
end
)";

// Two 10 x 10 red boxes, channel 2 over channel 1 where they overlap (x 17 to 19), and a ring
// by matte (ink 8) in channel 3 at rect(38, 28, 43, 33), whose outer white takes no click.
constexpr const char* kButtonsScore = R"(frames = 9
[[sprite]]
channel = 1
frames = [1, 9]
member = "box"
loc = [15, 15]
[[sprite.behaviour]]
script = "button"
[[sprite]]
channel = 2
frames = [1, 9]
member = "box"
loc = [22, 15]
[[sprite.behaviour]]
script = "button"
[[sprite]]
channel = 3
frames = [1, 9]
member = "ring"
loc = [40, 30]
ink = 8
[[sprite.behaviour]]
script = "button"
)";

constexpr const char* kButtonsInput = R"(frame 1: move 12 12
frame 2: move 18 12
frame 2: mousedown
frame 3: move 50 40
frame 3: mouseup
frame 4: click 38 28
frame 5: click 40 30
frame 6: mousedown 11 11
frame 6: mouseup 25 18
)";

constexpr const char* kButtonsExpected = R"log(-- "enter 1"
-- "frame 1 rollover 1 (member 1 of castLib 1)"
-- "leave 1"
-- "enter 2"
-- "down 2 clickOn 2"
-- "frame 2 rollover 2 (member 1 of castLib 1)"
-- "leave 2"
-- "upOutside 2"
-- "frame 3 rollover 0 "
-- "movie down, clickOn 0"
-- "movie up, clickOn 0"
-- "frame 4 rollover 0 "
-- "enter 3"
-- "down 3 clickOn 3"
-- "up 3"
-- "movie up, clickOn 3"
-- "frame 5 rollover 3 (member 2 of castLib 1)"
-- "leave 3"
-- "enter 1"
-- "down 1 clickOn 1"
-- "leave 1"
-- "enter 2"
-- "upOutside 1"
-- "frame 6 rollover 2 (member 1 of castLib 1)"
)log";

TEST(PlayerInputTest, SpritesTakeTheMouseWhereTheStageDrawsThem) {
  PlayerFolder folder;
  std::filesystem::create_directories(folder.root() / "movie" / "cast");
  WriteCastPicture(folder.root() / "movie/cast/1_box.png",
                   std::vector<std::string>(10, "RRRRRRRRRR"));
  WriteCastPicture(folder.root() / "movie/cast/2_ring.png",
                   {"WWWWW", "WKKKW", "WKWKW", "WKKKW", "WWWWW"});
  const PlayerRun run = PlayWithInput(
      folder, {{"main.ls", kButtonsMain}, {"button.ls", kButton}, {"score.toml", kButtonsScore}},
      kButtonsInput, "6");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, kButtonsExpected);
}

TEST(PlayerInputTest, AHaltInAKeyDownEndsTheMovieAfterThatFrame) {
  PlayerFolder folder;
  const PlayerRun run = PlayWithInput(folder, {{"main.ls", kMain}},
                                      "frame 2: key q\nframe 2: click 1 1\nframe 3: key a\n", "9");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, R"(-- "enterFrame 1"
-- "exitFrame 1 point(-1, -1) 0"
-- "enterFrame 2"
-- "movie keyDown "q" 12 0"
-- "stopMovie"
)");
}

TEST(PlayerInputTest, AMovieOfMouseHandlersAloneIsPlayed) {
  PlayerFolder folder;
  const PlayerRun run =
      PlayWithInput(folder, {{"main.ls", "on mouseUp\n  put \"up at\" && the mouseLoc\nend\n"}},
                    "frame 3: click 7 8\n", "4");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "-- \"up at point(7, 8)\"\n");
}

TEST(PlayerInputTest, AnInputFileThatCannotBePlayedIsRefusedBeforeTheMovieStarts) {
  struct Case {
    const char* name;
    const char* input;  // null: no file at all
    const char* err;
  };
  const Case cases[] = {
      {"a mistake on a line", "frame 1: click 1 1\n\nframe 2: tap 3 4\n",
       "velantor-player: input.txt:3: unknown event 'tap'\n"},
      {"a bad key", "frame 1: key shift+hyper\n",
       "velantor-player: input.txt:1: unknown key 'hyper' (a key is a printable character, "
       "space, return, enter, tab, backspace, delete, escape, left, right, up, down, home, end, "
       "pageup, pagedown, f1 to f12, shift, control (ctrl), command (cmd), option (alt))\n"},
      {"no file", nullptr, "velantor-player: cannot read input.txt: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerFolder folder;
    folder.Write("movie.ls", kMain);
    if (c.input != nullptr) folder.Write("input.txt", c.input);
    const PlayerRun run =
        folder.Run({"movie.ls", "--lockstep", "--frames", "3", "--input", "input.txt"}, kNoHang);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "") << "the movie never started";
    EXPECT_EQ(run.err, c.err);
  }
}

}  // namespace
}  // namespace player
