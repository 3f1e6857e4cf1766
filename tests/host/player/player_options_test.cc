// The command line: every option read into its field, and every malformed one refused with a
// message that names it.
#include "host/player/player_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace player {
namespace {

PlayerOptions Parsed(const std::vector<std::string>& args) {
  ParsedCommandLine parsed = ParseCommandLine(args);
  if (const auto* error = std::get_if<std::string>(&parsed)) {
    ADD_FAILURE() << "refused: " << *error;
    return {};
  }
  return std::get<PlayerOptions>(parsed);
}

TEST(PlayerOptionsTest, DefaultsWithOnlyTheScript) {
  const PlayerOptions o = Parsed({"movie.ls"});
  EXPECT_EQ(o.script, "movie.ls");
  EXPECT_EQ(o.frames, 0);
  EXPECT_EQ(o.fps, 30);
  EXPECT_FALSE(o.fps_given);
  EXPECT_FALSE(o.lockstep);
  EXPECT_FALSE(o.out.has_value());
  EXPECT_EQ(o.every, 1);
  EXPECT_FALSE(o.window);
  EXPECT_FALSE(o.input.has_value());
  EXPECT_TRUE(o.devices.empty());
  EXPECT_EQ(o.stage_width, 640);
  EXPECT_EQ(o.stage_height, 480);
  EXPECT_EQ(o.seed, 1u);
}

TEST(PlayerOptionsTest, EveryOptionReachesItsField) {
  const PlayerOptions o = Parsed({"--frames",
                                  "300",
                                  "--fps",
                                  "15",
                                  "--lockstep",
                                  "--out",
                                  "out/",
                                  "--every",
                                  "10",
                                  "--window",
                                  "--input",
                                  "clicks.txt",
                                  "--device",
                                  "2=media:clip.mp4",
                                  "--device",
                                  "1=media:v4l2:/dev/video0",
                                  "--device",
                                  "1=synthetic",
                                  "--stage",
                                  "320x240",
                                  "--cast",
                                  "3=backdrop.png",
                                  "--cast",
                                  "7=b.bmp",
                                  "--export-cast",
                                  "out/cast",
                                  "--dialog",
                                  "format=160x120x32",
                                  "--dialog",
                                  "source=2",
                                  "--dialog",
                                  "display=ok",
                                  "--xtras",
                                  "build/Xtras",
                                  "--seed",
                                  "4294967295",
                                  "my_movie.ls"});
  EXPECT_EQ(o.script, "my_movie.ls");
  EXPECT_EQ(o.frames, 300);
  EXPECT_EQ(o.fps, 15);
  EXPECT_TRUE(o.fps_given);
  EXPECT_TRUE(o.lockstep);
  EXPECT_EQ(o.out, std::filesystem::path("out/"));
  EXPECT_EQ(o.every, 10);
  EXPECT_TRUE(o.window);
  EXPECT_EQ(o.input, std::filesystem::path("clicks.txt"));
  // A later choice for the same videoSource replaces the earlier one.
  ASSERT_EQ(o.devices.size(), 2u);
  EXPECT_EQ(o.devices[0].video_source, 2);
  EXPECT_FALSE(o.devices[0].synthetic);
  EXPECT_EQ(o.devices[0].media_source, "clip.mp4");
  EXPECT_EQ(o.devices[1].video_source, 1);
  EXPECT_TRUE(o.devices[1].synthetic);
  EXPECT_EQ(o.stage_width, 320);
  EXPECT_EQ(o.stage_height, 240);
  ASSERT_EQ(o.cast.size(), 2u);
  EXPECT_EQ(o.cast[0].member, 3);
  EXPECT_EQ(o.cast[0].image, "backdrop.png");
  EXPECT_EQ(o.cast[1].member, 7);
  EXPECT_EQ(o.export_cast, std::filesystem::path("out/cast"));
  EXPECT_EQ(o.dialogs.format_width, 160);
  EXPECT_EQ(o.dialogs.format_height, 120);
  EXPECT_EQ(o.dialogs.format_bits, 32);
  EXPECT_EQ(o.dialogs.source_input, 2);
  EXPECT_TRUE(o.dialogs.display);
  EXPECT_FALSE(o.dialogs.compression);
  EXPECT_EQ(o.xtras, std::filesystem::path("build/Xtras"));
  EXPECT_EQ(o.seed, 4294967295u);
}

TEST(PlayerOptionsTest, MediaSourceKeepsEverythingAfterThePrefix) {
  const PlayerOptions o =
      Parsed({"m.ls", "--device", "1=media:lavfi:testsrc2=size=320x240:rate=30"});
  ASSERT_EQ(o.devices.size(), 1u);
  EXPECT_EQ(o.devices[0].media_source, "lavfi:testsrc2=size=320x240:rate=30");
}

TEST(PlayerOptionsTest, HelpWinsAndNamesEveryOption) {
  EXPECT_TRUE(std::holds_alternative<HelpRequested>(ParseCommandLine({"m.ls", "--help"})));
  const std::string help = HelpText();
  for (const char* option :
       {"--frames", "--fps", "--lockstep", "--out", "--every", "--window", "--device", "--stage",
        "--cast", "--export-cast", "--dialog", "--xtras", "--seed", "--help", "--input"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

struct CompressionCase {
  const char* answer;
  CompressionAnswer expected;
};

TEST(PlayerOptionsTest, CompressionAnswersNameTheCodec) {
  using Codec = CompressionAnswer::Codec;
  const CompressionCase cases[] = {
      {"compression=ok", {Codec::kKeep, 75}},          {"compression=dib", {Codec::kDib, 75}},
      {"compression=mjpeg", {Codec::kMjpeg, 75}},      {"compression=mjpeg:1", {Codec::kMjpeg, 1}},
      {"compression=mjpeg:100", {Codec::kMjpeg, 100}},
  };
  for (const CompressionCase& c : cases) {
    SCOPED_TRACE(c.answer);
    const PlayerOptions o = Parsed({"m.ls", "--dialog", c.answer});
    ASSERT_TRUE(o.dialogs.compression.has_value());
    EXPECT_EQ(*o.dialogs.compression, c.expected);
  }
}

struct BadCommandLine {
  std::vector<std::string> args;
  const char* error;
};

TEST(PlayerOptionsTest, RefusesMalformedCommandLines) {
  const BadCommandLine cases[] = {
      {{}, "no movie script given"},
      {{"a.ls", "b.ls"}, "more than one movie script: a.ls and b.ls"},
      {{"m.ls", "--frames"}, "--frames needs a value"},
      {{"m.ls", "--frames", "0"}, "--frames takes a whole number from 1 to 2147483647, not '0'"},
      {{"m.ls", "--frames", "12x"},
       "--frames takes a whole number from 1 to 2147483647, not '12x'"},
      {{"m.ls", "--fps", "1001"}, "--fps takes a whole number from 1 to 1000, not '1001'"},
      {{"m.ls", "--every", "-2"}, "--every takes a whole number from 1 to 2147483647, not '-2'"},
      {{"m.ls", "--seed", "4294967296"},
       "--seed takes a whole number from 0 to 4294967295, not '4294967296'"},
      {{"m.ls", "--stage", "640"}, "--stage takes WIDTHxHEIGHT, each from 1 to 4096, not '640'"},
      {{"m.ls", "--stage", "0x10"}, "--stage takes WIDTHxHEIGHT, each from 1 to 4096, not '0x10'"},
      {{"m.ls", "--device", "camera"}, "--device takes N=SPEC with N from 1 to 64, not 'camera'"},
      {{"m.ls", "--device", "0=synthetic"},
       "--device takes N=SPEC with N from 1 to 64, not '0=synthetic'"},
      {{"m.ls", "--device", "1=webcam"},
       "--device 1=webcam: the driver is 'synthetic' or 'media:SOURCE'"},
      {{"m.ls", "--device", "1=media:"},
       "--device 1=media:: the driver is 'synthetic' or 'media:SOURCE'"},
      {{"m.ls", "--cast", "32001=a.png"},
       "--cast takes N=IMAGE with N from 1 to 32000, not '32001=a.png'"},
      {{"m.ls", "--cast", "3="}, "--cast takes N=IMAGE with N from 1 to 32000, not '3='"},
      {{"m.ls", "--dialog", "format=320"},
       "--dialog takes format=WxH[xBITS], source=N, display=ok or "
       "compression=ok|dib|mjpeg|mjpeg:QUALITY, not 'format=320'"},
      {{"m.ls", "--dialog", "source=0"},
       "--dialog takes format=WxH[xBITS], source=N, display=ok or "
       "compression=ok|dib|mjpeg|mjpeg:QUALITY, not 'source=0'"},
      {{"m.ls", "--dialog", "compression=cinepak"},
       "--dialog takes format=WxH[xBITS], source=N, display=ok or "
       "compression=ok|dib|mjpeg|mjpeg:QUALITY, not 'compression=cinepak'"},
      {{"m.ls", "--dialog", "compression=mjpeg:0"},
       "--dialog compression=mjpeg:0: the Motion JPEG quality is a whole number from 1 to 100"},
      {{"m.ls", "--dialog", "compression=mjpeg:"},
       "--dialog compression=mjpeg:: the Motion JPEG quality is a whole number from 1 to 100"},
      // Pictures are written only with --out; --every alone would be ignored without a word.
      {{"m.ls", "--every", "10"},
       "--every only chooses which pictures --out writes; add --out DIR"},
      {{"m.ls", "--out"}, "--out needs a value"},
      {{"m.ls", "--input"}, "--input needs a value"},
      {{"m.ls", "--inptu", "a.txt"}, "unknown option --inptu (did you mean --input?) (see --help)"},
      {{"m.ls", "--loop"}, "unknown option --loop (see --help)"},
      {{"m.ls", "--loop", "3"}, "unknown option --loop (see --help)"},
      // A slip of a known option, with or without a value after it, gets that option.
      {{"m.ls", "--frmaes", "3"}, "unknown option --frmaes (did you mean --frames?) (see --help)"},
      {{"m.ls", "--lockstpe"}, "unknown option --lockstpe (did you mean --lockstep?) (see --help)"},
      {{"m.ls", "--export_cast", "out"},
       "unknown option --export_cast (did you mean --export-cast?) (see --help)"},
      {{"m.ls", "--Seed", "4"}, "unknown option --Seed (did you mean --seed?) (see --help)"},
  };
  for (const BadCommandLine& c : cases) {
    const ParsedCommandLine parsed = ParseCommandLine(c.args);
    const auto* error = std::get_if<std::string>(&parsed);
    ASSERT_NE(error, nullptr) << c.error;
    EXPECT_EQ(*error, c.error);
  }
}

}  // namespace
}  // namespace player
