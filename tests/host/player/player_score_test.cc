// Movies with a score (score.toml): sprite spans that begin and end with their behaviours, the
// frame script's place among the event levels, navigation with `go`, and the mistakes a score
// can hold, through the real program.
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

PlayerRun PlayFolder(PlayerFolder& folder, const Files& files, const char* frames) {
  std::filesystem::create_directories(folder.root() / "movie");
  for (const auto& [file, text] : files) folder.Write("movie/" + file, text);
  return folder.Run({"movie", "--lockstep", "--frames", frames}, kNoHang);
}

// A log the scripts add to, put when the movie stops.
constexpr const char* kLogScript = R"(global gLog
on prepareMovie
  gLog = []
end
on exitFrame
  add gLog, "movie" && the frame
end
on stopMovie
  put gLog
end
)";

// Channel 2's span ends before channel 1's begins, each beginning after every starting span
// has its behaviours; the frame script gets exitFrame after the sprites, and keeps it from the
// movie script; a `go` waits for the frame's end; past the last frame the movie plays frame 1.
TEST(PlayerScoreTest, SpansBeginAndEndAroundTheFrameEventsInDirectorsOrder) {
  PlayerFolder folder;
  const PlayerRun run = PlayFolder(folder,
                                   {{"main.ls", kLogScript},
                                    {"dot.ls", R"(-- behaviour
global gLog
property pName, pRgb
on beginSprite me
  add gLog, "begin" && the spriteNum of me && pName && string(pRgb)
end
on endSprite me
  add gLog, "end" && the spriteNum of me
end
on enterFrame me
  add gLog, "enter" && the spriteNum of me
end
)"},
                                    {"hold.ls", R"(-- behaviour
global gLog
on exitFrame me
  add gLog, "hold" && the frame && the frameLabel
  if the frame = 3 then go "Intro"
  if the frame = 2 then go next
  add gLog, "after go"
end
)"},
                                    {"score.toml", R"(frames = 4
[labels]
1 = "intro"
3 = "middle"
[[frame_script]]
frames = [2, 3]
script = "hold"
[[sprite]]
channel = 2
frames = [1, 2]
[[sprite.behaviour]]
script = "dot"
parameters = { pName = "two", pRgb = [255, 0, 0] }
[[sprite]]
channel = 1
frames = [2, 4]
[[sprite.behaviour]]
script = "dot"
parameters = { pName = "#one", pRgb = true }
)"}},
                                   "6");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "-- [\"begin 2 two [255, 0, 0]\", \"enter 2\", \"movie 1\", "
            // Frame 2: channel 1 begins; hold goes next, to the label of frame 3.
            "\"begin 1 one 1\", \"enter 1\", \"enter 2\", \"hold 2 0\", \"after go\", "
            // Frame 3: channel 2's span is over; hold goes back to "intro".
            "\"end 2\", \"enter 1\", \"hold 3 middle\", \"after go\", "
            // Frame 1 again, then 2 and 3 (no go to 4 happened)...
            "\"end 1\", \"begin 2 two [255, 0, 0]\", \"enter 2\", \"movie 1\", "
            "\"begin 1 one 1\", \"enter 1\", \"enter 2\", \"hold 2 0\", \"after go\", "
            "\"end 2\", \"enter 1\", \"hold 3 middle\", \"after go\", "
            // ...and the movie stops: the sprites playing end.
            "\"end 1\"]\n");
}

// Each form of `go` and what scripts read of the score, from the frame script of frame 1 and
// the movie script; the movie's frames are 1 to 6, labelled a (2), b (4) and c (5).
TEST(PlayerScoreTest, GoesWhereEachFormOfGoSays) {
  const struct {
    const char* name;
    const char* first_frame;  // what frame 1's exitFrame runs
    const char* frames;
    const char* out;
  } cases[] = {
      {"plays on and loops past the last frame", "", "8", "-- [1, 2, 3, 4, 5, 6, 1, 2]\n"},
      {"go to frame N", "go to frame 5", "3", "-- [1, 5, 6]\n"},
      {"go N", "go 3", "3", "-- [1, 3, 4]\n"},
      {"go to frame label", "go to frame \"b\"", "3", "-- [1, 4, 5]\n"},
      {"go label", "go \"C\"", "3", "-- [1, 5, 6]\n"},
      {"go next", "go next", "3", "-- [1, 2, 3]\n"},
      {"go loop stays before the first label", "go loop", "3", "-- [1, 1, 1]\n"},
      {"go to the frame", "go to the frame", "3", "-- [1, 1, 1]\n"},
      {"_movie.go", "_movie.go(\"b\")", "2", "-- [1, 4]\n"},
      {"the last go of the frame wins", "go 6\n  go 3", "2", "-- [1, 3]\n"},
      {"what scripts read",
       "put [the lastFrame, _movie.lastFrame, marker(1), marker(2), marker(-1), label(\"b\"), "
       "label(\"zz\"), the frameLabel, _movie.frame]",
       "1", "-- [6, 6, 2, 4, 1, 4, 0, 0, 1]\n-- [1]\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerFolder folder;
    const PlayerRun run = PlayFolder(
        folder,
        {{"main.ls",
          "global gFrames\non startMovie\n  gFrames = []\nend\non exitFrame\n  add gFrames, "
          "the frame\nend\non stopMovie\n  put gFrames\nend\n"},
         {"first.ls",
          std::string("-- behaviour\nglobal gFrames\non exitFrame me\n  add gFrames, the frame\n"
                      "  ") +
              c.first_frame + "\nend\n"},
         {"score.toml",
          "frames = 6\n[labels]\n2 = \"a\"\n4 = \"b\"\n5 = \"c\"\n[[frame_script]]\nframes = "
          "1\nscript = \"first\"\n"}},
        c.frames);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, c.out);
  }
}

// Going where the score has no frame stops the movie with the reason; a `go` in startMovie
// moves the playhead after frame 1, which startMovie follows, and `go previous` counts back
// from the current label.
TEST(PlayerScoreTest, GoingNowhereStopsTheMovieAndGoInStartMovieActsAfterFrameOne) {
  const struct {
    const char* name;
    const char* start;
    const char* exit_frame;
    int status;
    const char* out;
    const char* err;
  } cases[] = {
      {"past the last frame", "", "go 7", 1, "",
       "velantor-player: movie/main.ls:8: in handler exitFrame: go: frame 7 is outside the "
       "score, frames 1 to 6\n"},
      {"frame 0", "", "go to frame 0", 1, "",
       "velantor-player: movie/main.ls:8: in handler exitFrame: go: frame 0 is outside the "
       "score, frames 1 to 6\n"},
      {"an unknown label", "", "go \"nowhere\"", 1, "",
       "velantor-player: movie/main.ls:8: in handler exitFrame: go: no frame is labelled "
       "\"nowhere\" (labels: \"a\", \"b\")\n"},
      {"a list", "", "go [1]", 1, "",
       "velantor-player: movie/main.ls:8: in handler exitFrame: go takes a frame number or a "
       "label, got a list\n"},
      {"a label after frame 1, then back", "go \"b\"", "if the frame = 5 then go previous", 0,
       "-- [1, 4, 5, 2]\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerFolder folder;
    const PlayerRun run =
        PlayFolder(folder,
                   {{"main.ls", std::string("global gFrames\non startMovie\n  gFrames = []\n  ") +
                                    c.start + "\nend\non exitFrame\n  add gFrames, the frame\n  " +
                                    c.exit_frame + "\nend\non stopMovie\n  put gFrames\nend\n"},
                    {"score.toml", "frames = 6\n[labels]\n2 = \"a\"\n4 = \"b\"\n"}},
                   "4");
    EXPECT_EQ(run.status, c.status) << run.err;
    // A failed movie puts nothing: stopMovie does not run after an error.
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
}

// `play` goes as `go` does and remembers the frame that called it; `play done` goes back there,
// the latest first; a `play done` with no `play` waiting does nothing.
TEST(PlayerScoreTest, PlayDoneReturnsToTheFrameThatPlayed) {
  PlayerFolder folder;
  const PlayerRun run = PlayFolder(folder,
                                   {{"main.ls", R"(global gFrames, gVisits
on prepareMovie
  gFrames = []
  gVisits = 0
end
on exitFrame
  add gFrames, the frame
  case the frame of
    1: play done
    2: play frame "b"
    4:
      gVisits = gVisits + 1
      if gVisits = 1 then play 6
      else play done
    6: play done
  end case
end
on stopMovie
  put gFrames
end
)"},
                                    {"score.toml", "frames = 6\n[labels]\n4 = \"b\"\n"}},
                                   "8");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // 1 has nothing to end; 2 plays b (4); 4 plays 6; 6 returns to 4; 4 returns to 2, which
  // plays b again, and 4 returns to 2 again.
  EXPECT_EQ(run.out, "-- [1, 2, 4, 6, 4, 2, 4, 2]\n");
}

// A score that cannot play is refused before the movie starts, naming the file and line.
TEST(PlayerScoreTest, AScoreThatCannotPlayIsRefused) {
  const struct {
    const char* name;
    const char* score;
    const char* err;
  } cases[] = {
      {"a movie script as a behaviour",
       "[[sprite]]\nchannel = 1\nframes = 1\n[[sprite.behaviour]]\nscript = \"main\"\n",
       "movie/score.toml:5: script \"main\" is not a behaviour: its file's first line is to be "
       "'-- behaviour'"},
      {"no such script", "[[frame_script]]\nframes = 1\nscript = \"gone\"\n",
       "movie/score.toml:3: no script is named \"gone\""},
      {"a parent script as a frame script", "[[frame_script]]\nframes = 1\nscript = \"p\"\n",
       "movie/score.toml:3: script \"p\" is not a behaviour: its file's first line is to be "
       "'-- behaviour'"},
      {"a mistake in the file", "frames = 2\n[[sprite]]\nchannel = 1\nframes = [1, 3]\n",
       "movie/score.toml:4: the sprite runs to frame 3, past the last frame, 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerFolder folder;
    const PlayerRun run = PlayFolder(folder,
                                     {{"main.ls", "on exitFrame\nend\n"},
                                      {"p.ls", "-- parent script\non new me\nend\n"},
                                      {"score.toml", c.score}},
                                     "1");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "velantor-player: " + std::string(c.err) + "\n");
  }
}

// The example movie with a score: an opening that holds its frame, then a sprite whose
// behaviour follows the red ball through a tracking section that loops on itself.
TEST(PlayerScoreTest, FollowExamplePlaysHeadless) {
  PlayerFolder folder;
  const std::filesystem::path example =
      std::filesystem::path(VELANTOR_SOURCE_DIR) / "examples" / "follow_movie";
  const PlayerRun run = folder.Run({example.string(), "--lockstep", "--frames", "75"}, kNoHang);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "-- \"opening at frame 1 labelled opening\"\n"
            "-- \"sprite 1 follows [255, 0, 0] from frame 2\"\n"
            "-- \"tracking from frame 2 to 31\"\n"
            "-- [point(121, 145), 230, 20, 20]\n-- [point(47, 55), 230, 20, 20]\n"
            "-- [point(167, 133), 230, 20, 20]\n");
}

}  // namespace
}  // namespace player
