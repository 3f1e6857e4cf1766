// FFmpeg and SDL2 are loaded only when a movie uses them: a movie on the synthetic camera plays
// with neither module within reach, and a movie that needs one that cannot be loaded fails
// saying which, instead of the player failing to start.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/host/player/player_process.h"

namespace player {
namespace {

using testing::PlayerFolder;
using testing::PlayerRun;

constexpr const char* kTrackMovie = R"(global gCam
on startMovie
  gCam = new(xtra "Velantor")
  InitVideo(gCam, 64, 48, 1)
end
on exitFrame
  put TrackColor(gCam, 230, 20, 20)
end
on stopMovie
  CleanUp gCam
end
)";

// A folder holding a copy of the platform library and nothing beside it: put first on the
// library path, it is the one loaded, and the FFmpeg module it looks for beside itself is not
// there.
std::string WithoutFfmpegModule(const PlayerFolder& folder) {
  const std::filesystem::path lonely = folder.root() / "lonely";
  std::filesystem::create_directories(lonely);
  std::filesystem::copy_file(VELANTOR_PLATFORM_PATH,
                             lonely / std::filesystem::path(VELANTOR_PLATFORM_PATH).filename());
  return "LD_LIBRARY_PATH=" + testing::Quoted(lonely.string());
}

TEST(PlayerModulesTest, SyntheticCameraPlaysWithoutTheFfmpegModule) {
  PlayerFolder folder;
  folder.Write("movie.ls", kTrackMovie);
  const std::vector<std::string> args = {"movie.ls", "--frames", "2", "--lockstep"};
  const PlayerRun with_module = folder.Run(args);
  ASSERT_EQ(with_module.status, 0) << with_module.err;
  ASSERT_EQ(with_module.out.substr(0, 11), "-- [point(3") << with_module.out;
  const PlayerRun run = folder.Run(args, WithoutFfmpegModule(folder));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, with_module.out);
  EXPECT_EQ(run.err, with_module.err);
}

TEST(PlayerModulesTest, MediaSourceWithoutTheFfmpegModuleFailsNamingIt) {
  PlayerFolder folder;
  folder.Write("movie.ls", kTrackMovie);
  const PlayerRun run =
      folder.Run({"movie.ls", "--frames", "1", "--device", "1=media:lavfi:testsrc2=size=64x48"},
                 WithoutFfmpegModule(folder));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot load FFmpeg support (libvelantor-ffmpeg.so): "), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("it belongs beside libvelantor-platform.so"), std::string::npos)
      << run.err;
  // The hint for a media file that is not there would send the user looking in the wrong place.
  EXPECT_EQ(run.err.find("relative to the folder"), std::string::npos) << run.err;
}

#ifdef VELANTOR_HAS_SDL_WINDOW
// A copy of the player in a folder of its own has no window module beside it. SDL's dummy
// driver needs no display, so with the module the window opens. SDL keeps allocations of its
// own, so leak reports are off for these runs.
TEST(PlayerModulesTest, WindowWithoutTheSdlModuleFailsNamingIt) {
  PlayerFolder folder;
  folder.Write("movie.ls", kTrackMovie);
  const std::filesystem::path copy = folder.root() / "velantor-player";
  std::filesystem::copy_file(VELANTOR_PLAYER_PATH, copy);
  const std::string dummy_display =
      "env SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software ASAN_OPTIONS=detect_leaks=0";
  const PlayerRun with_module =
      folder.Run({"movie.ls", "--frames", "1", "--window"}, dummy_display);
  EXPECT_EQ(with_module.status, 0) << with_module.err;
  folder.UsePlayer(copy);
  const PlayerRun run = folder.Run({"movie.ls", "--frames", "1", "--window"}, dummy_display);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("velantor-player: cannot open a window (cannot load SDL2 support "
                         "(libvelantor-sdl-window.so): "),
            std::string::npos)
      << run.err;
}
#endif

}  // namespace
}  // namespace player
