// The command line of velantor-player.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace player {

// The highest videoSource --device can name.
inline constexpr int kMostVideoSources = 64;

// `--device N=SPEC`: the driver behind videoSource N.
struct DeviceChoice {
  int video_source = 1;
  // "synthetic", or what follows "media:" (a file, an image sequence, "lavfi:...",
  // "v4l2:/dev/videoN").
  bool synthetic = true;
  std::string media_source;
};

// `--cast N=IMAGE`.
struct CastPicture {
  int member = 1;
  std::filesystem::path image;
};

// `--dialog compression=...`: the codec recordings use from the next one on.
struct CompressionAnswer {
  enum class Codec { kKeep, kDib, kMjpeg };
  Codec codec = Codec::kKeep;
  // Motion JPEG quality, 1 (smallest) to 100 (best).
  int quality = 75;
  bool operator==(const CompressionAnswer&) const = default;
};

// `--dialog KIND=ANSWER`: how the settings dialogs answer; a dialog left out is cancelled.
struct DialogAnswers {
  std::optional<int> format_width;
  std::optional<int> format_height;
  std::optional<int> format_bits;
  std::optional<int> source_input;  // from 1
  bool display = false;
  std::optional<CompressionAnswer> compression;
};

struct PlayerOptions {
  std::filesystem::path script;
  // 0: until `halt` or the end of the source.
  std::int64_t frames = 0;
  int fps = 30;
  // False: the tempo follows the first media source (see MovieTempo).
  bool fps_given = false;
  bool lockstep = false;
  std::optional<std::filesystem::path> out;
  int every = 1;
  bool window = false;
  // `--input FILE`: the mouse and keys to play, frame by frame (input/input_script.h).
  std::optional<std::filesystem::path> input;
  std::vector<DeviceChoice> devices;
  int stage_width = 640;
  int stage_height = 480;
  std::vector<CastPicture> cast;
  std::optional<std::filesystem::path> export_cast;
  DialogAnswers dialogs;
  std::optional<std::filesystem::path> xtras;
  std::uint32_t seed = 1;
};

struct HelpRequested {};

// The options, --help, or a message saying what is wrong with the command line.
using ParsedCommandLine = std::variant<PlayerOptions, HelpRequested, std::string>;
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// What --help prints: every option with an example.
std::string HelpText();

}  // namespace player
