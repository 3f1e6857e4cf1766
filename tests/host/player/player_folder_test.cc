// Movies made of a folder of scripts: how the player loads them, the order of the events it
// sends each frame, and what it says about a movie that cannot run.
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

// Every handler the player sends says when it ran; an actor in the actorList gets stepFrame
// before the frame's prepareFrame. Globals are one across the scripts, and `the movieName` is
// the folder's.
TEST(PlayerFolderTest, PlaysEveryScriptOfTheFolderInDirectorsOrder) {
  PlayerFolder folder;
  std::filesystem::create_directories(folder.root() / "movie");
  folder.Write("movie/main.ls", R"(-- the movie script
global gLog
on prepareMovie
  gLog = ["prepareMovie"]
end
on startMovie
  add gLog, "startMovie" && the movieName
  add the actorList, new(script "actor", "a1")
end
on stopMovie
  add gLog, "stopMovie"
  put gLog
end
)");
  folder.Write("movie/frames.ls", R"(global gLog
on prepareFrame
  add gLog, "prepareFrame" && the frame
end
on enterFrame
  add gLog, "enterFrame"
end
on exitFrame
  add gLog, "exitFrame"
end
)");
  folder.Write("movie/actor.ls", R"(-- parent script
global gLog
property pName
on new me, n
  pName = n
  return me
end
on stepFrame me
  add gLog, "stepFrame" && pName
end
)");
  folder.Write("movie/notes.txt", "not a script");
  const PlayerRun run = folder.Run({"movie", "--lockstep", "--frames", "2"}, kNoHang);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            // startMovie comes after frame 1 is prepared, so the actor it adds steps from frame 2.
            "-- [\"prepareMovie\", \"prepareFrame 1\", \"startMovie movie\", \"enterFrame\", "
            "\"exitFrame\", \"stepFrame a1\", \"prepareFrame 2\", "
            "\"enterFrame\", \"exitFrame\", \"stopMovie\"]\n");
}

// Mistakes in a movie's scripts name the file, and a movie that would do nothing is refused.
TEST(PlayerFolderTest, MistakesNameTheirFiles) {
  const struct {
    const char* name;
    std::vector<std::pair<const char*, const char*>> files;
    const char* err;
  } cases[] = {
      {"a syntax error",
       {{"a.ls", "on startMovie\nend\n"}, {"b.ls", "-- parent script\non new me\n  x = \nend\n"}},
       "movie/b.ls:3: in handler new: expected an expression, found the end of the line"},
      {"an error in a parent script, called from the movie script",
       {{"main.ls", "on startMovie\n  x = new(script \"p\")\nend\n"},
        {"p.ls", "-- parent script\non new me\n  return 1 / 0\nend\n"}},
       "movie/p.ls:3: in handler new, called from handler startMovie (movie/main.ls:2): "
       "division by zero"},
      {"only parent scripts",
       {{"p.ls", "-- parent script\non startMovie\nend\n"}},
       "movie: the movie scripts define none of the handlers the player runs (prepareMovie, "
       "startMovie, prepareFrame, enterFrame, exitFrame, stopMovie, the mouse and key events), "
       "so the movie would do nothing"},
      {"no handlers at all",
       {{"a.ls", "-- nothing here\n"}},
       "movie: the movie scripts define none of the handlers the player runs (prepareMovie, "
       "startMovie, prepareFrame, enterFrame, exitFrame, stopMovie, the mouse and key events), "
       "so the movie would do nothing"},
      {"no scripts",
       {{"readme.txt", "on startMovie\nend\n"}},
       "the movie folder movie holds no .ls scripts"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerFolder folder;
    std::filesystem::create_directories(folder.root() / "movie");
    for (const auto& [file, text] : c.files) folder.Write(std::string("movie/") + file, text);
    const PlayerRun run = folder.Run({"movie", "--lockstep", "--frames", "2"}, kNoHang);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "velantor-player: " + std::string(c.err) + "\n");
  }
}

// A handler defined in two movie scripts plays, as in Director, from the first script in name
// order; the author is warned of the other before the movie starts.
TEST(PlayerFolderTest, AHandlerInTwoMovieScriptsPlaysTheFirstAndWarns) {
  PlayerFolder folder;
  std::filesystem::create_directories(folder.root() / "movie");
  folder.Write("movie/a.ls", "on startMovie\n  put \"a\"\nend\n");
  folder.Write("movie/b.ls", "\non startMovie\n  put \"b\"\nend\n");
  const PlayerRun run = folder.Run({"movie", "--lockstep", "--frames", "1"}, kNoHang);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "-- \"a\"\n");
  EXPECT_EQ(run.err,
            "velantor-player: movie/b.ls:2: warning: handler 'startMovie' is also defined in "
            "movie/a.ls, which answers the calls from other scripts\n");
}

// A single file is still a movie, and its file's own mistakes stay as they were.
TEST(PlayerFolderTest, OneFileWithNoHandlersIsRefused) {
  PlayerFolder folder;
  folder.Write("movie.ls", "-- nothing here\n");
  const PlayerRun run = folder.Run({"movie.ls", "--lockstep"}, kNoHang);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "velantor-player: movie.ls: the movie scripts define none of the handlers the player "
            "runs (prepareMovie, startMovie, prepareFrame, enterFrame, exitFrame, stopMovie, the "
            "mouse and key events), so the movie would do nothing\n");
}

// The example movie folder: a tracker in the actorList finds the red ball each frame.
TEST(PlayerFolderTest, TrackerExamplePlaysHeadless) {
  PlayerFolder folder;
  const std::filesystem::path example =
      std::filesystem::path(VELANTOR_SOURCE_DIR) / "examples" / "tracker_movie";
  // The tracker joins the actorList in startMovie, after frame 1's stepFrame: it puts on
  // frames 31 and 61.
  const PlayerRun run = folder.Run({example.string(), "--lockstep", "--frames", "61"}, kNoHang);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "-- [point(41, 85), 230, 20, 20]\n-- [point(127, 103), 230, 20, 20]\n");
}

}  // namespace
}  // namespace player
