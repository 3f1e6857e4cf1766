// The movie's clock (`the milliSeconds`, `the ticks`) and when a movie ends by itself.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/host/player/player_process.h"

namespace player {
namespace {

using testing::PlayerFolder;
using testing::PlayerRun;

// A run that never ends is ended by `timeout` (status 124) instead of hanging the test.
constexpr const char* kNoHang = "timeout 60";

// Lock step counts movie time: frame × 1000 / fps, and sixtieths of it, fixed inside a frame.
TEST(PlayerClockTest, LockStepCountsMovieTime) {
  PlayerFolder folder;
  folder.Write("clock.ls", R"(on startMovie
  put [the milliSeconds, the ticks]
end
on exitFrame
  put [the frame, the milliSeconds, the ticks, the milliSeconds]
end
)");
  const PlayerRun run =
      folder.Run({"clock.ls", "--lockstep", "--fps", "30", "--frames", "3"}, kNoHang);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "-- [0, 0]\n"
            "-- [1, 33, 1, 33]\n"
            "-- [2, 66, 3, 66]\n"
            "-- [3, 100, 6, 100]\n");
}

// puppetTempo paces the frames after the one that sets it; the frames before keep the time they
// took. Tempos outside 1 to 1000 and anything but a number stop the movie.
TEST(PlayerClockTest, PuppetTempoPacesTheFollowingFrames) {
  const struct {
    const char* name;
    const char* call;
    int status;
    const char* out;
    const char* err;
  } cases[] = {
      // 30 fps for frames 1 and 2, then 10 fps: 100 ms a frame.
      {"slower from frame 3", "puppetTempo 10", 0,
       "-- [1, 33]\n-- [2, 66]\n-- [3, 166]\n-- [4, 266]\n", ""},
      {"the _movie form", "_movie.puppetTempo(1000)", 0,
       "-- [1, 33]\n-- [2, 66]\n-- [3, 67]\n-- [4, 68]\n", ""},
      {"no tempo", "puppetTempo 0", 1, "-- [1, 33]\n-- [2, 66]\n",
       "velantor-player: tempo.ls:3: in handler exitFrame: puppetTempo takes 1 to 1000 frames a "
       "second, got 0\n"},
      {"too fast", "puppetTempo 1001", 1, "-- [1, 33]\n-- [2, 66]\n",
       "velantor-player: tempo.ls:3: in handler exitFrame: puppetTempo takes 1 to 1000 frames a "
       "second, got 1001\n"},
      {"not a number", "puppetTempo \"fast\"", 1, "-- [1, 33]\n-- [2, 66]\n",
       "velantor-player: tempo.ls:3: in handler exitFrame: puppetTempo's frames a second must be "
       "a number, got a string\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerFolder folder;
    folder.Write("tempo.ls", std::string("on exitFrame\n  put [the frame, the milliSeconds]\n  if "
                                         "the frame = 2 then ") +
                                 c.call + "\nend\n");
    const PlayerRun run =
        folder.Run({"tempo.ls", "--lockstep", "--fps", "30", "--frames", "4"}, kNoHang);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
}

// In real time the clock is read when asked, so a handler that waits for it to move ends, in
// startMovie as in exitFrame, and ticks move with it.
TEST(PlayerClockTest, RealTimeClockMovesInsideAHandler) {
  PlayerFolder folder;
  folder.Write("wait.ls", R"(on waitForTheClock
  t = the milliSeconds
  repeat while the milliSeconds < t + 50
  end repeat
  t = the ticks
  repeat while the ticks = t
  end repeat
end
on startMovie
  waitForTheClock
  put "startMovie waited"
end
on exitFrame
  waitForTheClock
  put "exitFrame waited"
end
)");
  const PlayerRun run = folder.Run({"wait.ls", "--frames", "2"}, kNoHang);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "-- \"startMovie waited\"\n"
            "-- \"exitFrame waited\"\n"
            "-- \"exitFrame waited\"\n");
}

// A movie that falls behind its tempo skips the frame times it missed, but its clock still
// counts every millisecond since the movie started: here frame 1 alone lasts 600 ms.
TEST(PlayerClockTest, RealTimeClockKeepsTheTimeAMovieFellBehind) {
  PlayerFolder folder;
  folder.Write("behind.ls", R"(on exitFrame
  if the frame = 1 then
    repeat while the milliSeconds < 600
    end repeat
  end if
  if the frame = 3 then put the milliSeconds
end
)");
  const PlayerRun run = folder.Run({"behind.ls", "--fps", "30", "--frames", "3"}, kNoHang);
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(run.out.starts_with("-- ")) << run.out;
  const long long milliseconds = std::stoll(run.out.substr(3));
  EXPECT_GE(milliseconds, 600) << "the clock lost the time the movie fell behind";
  EXPECT_LT(milliseconds, 60'000);
}

struct EndCase {
  const char* name;
  const char* script;
  std::vector<std::string> args;
  const char* out;
  bool note;
};

// Without an exitFrame handler, a window or --frames, nothing could ever happen per frame: the
// movie ends after startMovie with a note, instead of running until it is interrupted. A frame
// count or an exitFrame handler keeps it playing.
TEST(PlayerClockTest, AMovieWithNothingPerFrameEndsAfterStartMovie) {
  const EndCase cases[] = {
      {"startMovie only",
       "on startMovie\n  put \"started\"\nend\non stopMovie\n  put \"stopped\" && the frame\nend\n",
       {},
       "-- \"started\"\n-- \"stopped 1\"\n",
       true},
      {"a frame count keeps it playing",
       "on stopMovie\n  put \"stopped\" && the frame\nend\n",
       {"--lockstep", "--frames", "3"},
       "-- \"stopped 3\"\n",
       false},
      {"an exitFrame handler keeps it playing",
       "on exitFrame\n  if the frame = 4 then halt\nend\n"
       "on stopMovie\n  put \"stopped\" && the frame\nend\n",
       {"--lockstep"},
       "-- \"stopped 4\"\n",
       false},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerFolder folder;
    folder.Write("movie.ls", c.script);
    std::vector<std::string> args = {"movie.ls"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const PlayerRun run = folder.Run(args, kNoHang);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.note ? "velantor-player: note: the movie has no exitFrame handler, so it "
                                "ended after startMovie (give --frames N to play N frames all "
                                "the same)\n"
                              : "");
  }
}

}  // namespace
}  // namespace player
