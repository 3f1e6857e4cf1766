// Movies played with --input, through the real program: the events of each frame arrive after
// its enterFrame and before its exitFrame, reach the frame script before the movie scripts,
// and the same file gives the same output every run; a file with a mistake is refused naming
// its line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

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
