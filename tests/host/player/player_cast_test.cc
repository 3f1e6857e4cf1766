// The movie's cast through the real program and the real Xtra: the pictures of a movie
// folder's cast/ and of --cast as members both the script and the Xtra see, grabs that are
// members on the script's next line, and an export that plays back as the same cast.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/imaging/image.h"
#include "host/imaging/image_file.h"
#include "tests/host/error_text.h"
#include "tests/host/imaging/imaging_test_support.h"
#include "tests/host/player/player_process.h"

namespace player {
namespace {

using imaging_test::DistinctPicture;
using testing::PlayerFolder;
using testing::PlayerRun;

constexpr const char* kBounded = "timeout 60";

void WritePicture(const std::filesystem::path& path, const host::Image& image) {
  std::filesystem::create_directories(path.parent_path());
  ASSERT_EQ(host_test::ErrorText(host::WritePng(path.string(), image)), "") << path;
}

void ExpectPicture(const std::filesystem::path& path, const host::Image& expected) {
  host::Image image;
  ASSERT_EQ(host_test::ErrorText(host::ReadImageFile(path.string(), &image)), "") << path;
  EXPECT_TRUE(imaging_test::SameImage(image, expected)) << path << " differs";
}

// How `put` shows [red, green, blue] of pixel (x, y).
std::string PixelText(const host::Image& image, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 3;
  return "[" + std::to_string(image.rgb[at]) + ", " + std::to_string(image.rgb[at + 1]) + ", " +
         std::to_string(image.rgb[at + 2]) + "]";
}

// Frame k (from 0) of a 32 x 24 image sequence: the distinct picture with its top-left pixel
// marking the frame.
host::Image SequenceFrame(int k) {
  host::Image frame = DistinctPicture(32, 24);
  frame.rgb[0] = static_cast<std::uint8_t>(10 * k);
  return frame;
}

void WriteSequence(const PlayerFolder& folder, int frames) {
  for (int k = 0; k < frames; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "frames/frame-%04d.png", k + 1);
    WritePicture(folder.root() / name, SequenceFrame(k));
  }
}

// Prints number, name, size and pixel (1, 1) of every bitmap member, in slot order.
constexpr const char* kListCast = R"(
on listCast
  repeat with n = 1 to the number of members
    m = member(n)
    if m.type = #bitmap then put [n, m.name, m.width, m.height, m.image.getPixel(1, 1)]
  end repeat
end
)";

// cast/ pictures and --cast pictures are members of the script, the --cast one winning its
// slot; the Xtra's picture fills find them, and warn only for the slot that holds none.
TEST(PlayerCastTest, CastFolderAndCastPicturesAreMembersOfScriptAndXtra) {
  PlayerFolder folder;
  const host::Image logo = DistinctPicture(5, 4);
  const host::Image over = DistinctPicture(3, 2);
  WritePicture(folder.root() / "movie" / "cast" / "2_logo.png", logo);
  WritePicture(folder.root() / "movie" / "cast" / "7_old.png", DistinctPicture(2, 2));
  WritePicture(folder.root() / "over.png", over);
  folder.Write("movie/main.ls", std::string(kListCast) + R"(
global gCam
on startMovie
  listCast
  gCam = new(xtra "Velantor")
  InitVideo(gCam, 32, 24, 1)
  maskSetMaskFill gCam, [3, 2]
  maskSetForegroundFill gCam, [3, 7]
  maskSetMaskFill gCam, [3, 9]
end
on stopMovie
  CleanUp gCam
end
)");
  const PlayerRun run =
      folder.Run({"movie", "--cast", "7=over.png", "--lockstep", "--frames", "1"}, kBounded);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "-- [2, \"logo\", 5, 4, " + PixelText(logo, 1, 1) +
                         "]\n-- [7, \"over\", 3, 2, " + PixelText(over, 1, 1) + "]\n");
  EXPECT_EQ(run.err,
            "velantor-player: warning: member 9 has no picture (load one with --cast 9=FILE)\n");
}

// A cast/ folder that cannot be read whole stops the movie before it starts, naming the file.
TEST(PlayerCastTest, AFaultyCastFolderStopsTheMovieNamingTheFile) {
  const struct {
    const char* name;
    std::vector<const char*> files;
    const char* err;
  } cases[] = {
      {"misnamed",
       {"logo.png"},
       "cast/logo.png: does not start with a member number (cast pictures are named "
       "NUMBER_NAME.png or NUMBER_NAME.bmp)"},
      {"one_number_twice",
       {"3_a.png", "3_b.png"},
       "cast/3_b.png: member 3 is already cast/3_a.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerFolder folder;
    for (const char* file : c.files) {
      WritePicture(folder.root() / "movie" / "cast" / file, DistinctPicture(2, 2));
    }
    folder.Write("movie/main.ls", "on startMovie\n  put \"started\"\nend\n");
    const PlayerRun run = folder.Run({"movie", "--lockstep", "--frames", "1"}, kBounded);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string("velantor-player: ") + c.err + "\n");
  }
}

// A grab is a bitmap member on the script's next line, each frame's grab replacing the last;
// erasing it empties the slot the Xtra reads too.
TEST(PlayerCastTest, GrabsAreMembersOnTheNextLine) {
  PlayerFolder folder;
  WriteSequence(folder, 3);
  folder.Write("grab.ls", R"(
global gCam
on startMovie
  gCam = new(xtra "Velantor")
  InitVideo(gCam, 32, 24, 1)
end
on exitFrame
  put [member(5).type, the number of members]
  GrabToCast gCam, 5
  put [member(5).type, member(5).width, member(5).height, member(5).image.getPixel(0, 0)]
  if the frame = 2 then
    erase member 5
    maskSetMaskFill gCam, [3, 5]
  end if
end
on stopMovie
  CleanUp gCam
end
)");
  const PlayerRun run = folder.Run(
      {"grab.ls", "--device", "1=media:frames/frame-%04d.png", "--lockstep", "--frames", "2"},
      kBounded);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "-- [#empty, 0]\n-- [#bitmap, 32, 24, " + PixelText(SequenceFrame(0), 0, 0) +
                         "]\n-- [#bitmap, 5]\n-- [#bitmap, 32, 24, " +
                         PixelText(SequenceFrame(1), 0, 0) + "]\n");
  EXPECT_EQ(run.err,
            "velantor-player: warning: member 5 has no picture (load one with --cast 5=FILE)\n");
}

// What one movie exports is the cast of a movie folder that holds it: the same members,
// names, sizes and pixels. Members without a picture are not written.
TEST(PlayerCastTest, AnExportedCastPlaysBackAsTheSameMembers) {
  PlayerFolder folder;
  WriteSequence(folder, 2);
  const host::Image picture = DistinctPicture(6, 5);
  WritePicture(folder.root() / "pic.png", picture);
  folder.Write("make.ls", std::string(kListCast) + R"(
global gCam
on startMovie
  gCam = new(xtra "Velantor")
  InitVideo(gCam, 32, 24, 1)
  new(#shape)
  new(#bitmap, member 20)
end
on exitFrame
  GrabToCast gCam, 8
  member(8).name = "snap shot"
end
on stopMovie
  CleanUp gCam
  listCast
end
)");
  std::filesystem::create_directories(folder.root() / "play");
  folder.Write("play/main.ls", std::string(kListCast) + "on startMovie\n  listCast\nend\n");

  const PlayerRun made =
      folder.Run({"make.ls", "--cast", "3=pic.png", "--device", "1=media:frames/frame-%04d.png",
                  "--lockstep", "--frames", "1", "--export-cast", "play/cast"},
                 kBounded);
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.out, "-- [3, \"pic\", 6, 5, " + PixelText(picture, 1, 1) +
                          "]\n-- [8, \"snap shot\", 32, 24, " + PixelText(SequenceFrame(0), 1, 1) +
                          "]\n-- [20, \"\", 0, 0, <Void>]\n");
  ExpectPicture(folder.root() / "play" / "cast" / "3_pic.png", picture);
  ExpectPicture(folder.root() / "play" / "cast" / "8_snap shot.png", SequenceFrame(0));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.root() / "play" / "cast"),
                          std::filesystem::directory_iterator()),
            2);

  const PlayerRun played = folder.Run({"play", "--lockstep", "--frames", "1"}, kBounded);
  EXPECT_EQ(played.status, 0) << played.err;
  EXPECT_EQ(played.out, "-- [3, \"pic\", 6, 5, " + PixelText(picture, 1, 1) +
                            "]\n-- [8, \"snap shot\", 32, 24, " +
                            PixelText(SequenceFrame(0), 1, 1) + "]\n");
}

// Members made by a script and pictures given with --cast are members the sprites show: a red
// 4 x 3 shape at (2, 2), its regPoint at its corner, and a 3 x 2 picture at (10, 10), its
// regPoint at its centre (1, 1), over a blue stage.
TEST(PlayerCastTest, ScriptMadeMembersAndCastPicturesShowAsSprites) {
  PlayerFolder folder;
  const host::Image picture = DistinctPicture(3, 2);
  WritePicture(folder.root() / "pic.png", picture);
  folder.Write("show.ls", R"(
on startMovie
  the stageColor = [0, 0, 255]
  m = new(#shape)
  m.rect = rect(0, 0, 4, 3)
  m.color = [255, 0, 0]
  puppetSprite 1, TRUE
  sprite(1).member = m
  sprite(1).loc = point(2, 2)
  puppetSprite 2, TRUE
  sprite(2).member = member("pic")
  sprite(2).loc = point(10, 10)
end
on exitFrame
end
)");
  const PlayerRun run = folder.Run({"show.ls", "--cast", "5=pic.png", "--lockstep", "--frames", "1",
                                    "--stage", "16x12", "--out", "out"},
                                   kBounded);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  host::Image stage{16, 12, {}};
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 16; ++x) {
      const bool shape = x >= 2 && x < 6 && y >= 2 && y < 5;
      const bool in_picture = x >= 9 && x < 12 && y >= 9 && y < 11;
      if (in_picture) {
        const std::size_t at = (static_cast<std::size_t>(y - 9) * 3 + (x - 9)) * 3;
        stage.rgb.insert(stage.rgb.end(), picture.rgb.begin() + static_cast<std::ptrdiff_t>(at),
                         picture.rgb.begin() + static_cast<std::ptrdiff_t>(at + 3));
      } else {
        stage.rgb.insert(stage.rgb.end(), {static_cast<std::uint8_t>(shape ? 255 : 0), 0,
                                           static_cast<std::uint8_t>(shape ? 0 : 255)});
      }
    }
  }
  ExpectPicture(folder.root() / "out" / "frame-0001.png", stage);
}

}  // namespace
}  // namespace player
