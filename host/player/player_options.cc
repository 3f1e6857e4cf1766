/*
 * Turns velantor-player's arguments into PlayerOptions, a help request or one error message.
 * ParseCommandLine builds a CommandLine that walks the arguments once with a single cursor. A word
 * starting with "--" goes to Option, which reads any value by advancing that same cursor; any
 * other word becomes the movie script. Each option writes straight into the PlayerOptions being
 * built, and the first failure stops the walk and is returned as the string alternative. Rules
 * that involve several options, such as --every needing --out, are checked only after every
 * argument has been seen.
 */
#include "host/player/player_options.h"

#include <limits>

#include "host/host_result.h"
#include "host/loader/closest_name.h"
#include "host/whole_number.h"

namespace player {
namespace {

using host::ParseWholeNumber;

// Builds the range phrase used in error messages: Range(1, 100) gives "a whole number from 1 to
// 100".
std::string Range(std::int64_t low, std::int64_t high) {
  return "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
}

// WxH, each within [1, high].
bool ParseSize(std::string_view text, int high, int* w, int* h) {
  // Splits at the first 'x': for "320x240", x is 3, and 320 and 240 are each checked against [1,
  // high].
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  std::int64_t a = 0;
  std::int64_t b = 0;
  // Nothing is written to w or h unless both numbers parse, so a rejected size leaves the caller's
  // previous values.
  if (!ParseWholeNumber(text.substr(0, x), 1, high, &a) ||
      !ParseWholeNumber(text.substr(x + 1), 1, high, &b)) {
    return false;
  }
  *w = static_cast<int>(a);
  *h = static_cast<int>(b);
  return true;
}

// "unknown option --frmaes (did you mean --frames?)".
std::string UnknownOption(const std::string& option) {
  // These are the candidates for a suggestion, and they match the long options Option accepts; an
  // option missing here is never suggested.
  static constexpr std::string_view kOptions[] = {
      "--frames",      "--fps",    "--every", "--seed",   "--lockstep",
      "--window",      "--out",    "--stage", "--device", "--cast",
      "--export-cast", "--dialog", "--xtras", "--help",   "--input"};
  const std::string closest = host::ClosestName(option, kOptions);
  // An empty result from ClosestName adds no suggestion, only the pointer to --help.
  return "unknown option " + option + (closest.empty() ? "" : " (did you mean " + closest + "?)") +
         " (see --help)";
}

// Holds the arguments, the cursor i_ into them, and the options built so far; one instance serves
// one Parse call.
class CommandLine {
 public:
  explicit CommandLine(const std::vector<std::string>& args) : args_(args) {}

  ParsedCommandLine Parse() {
    // i_ is both the loop index and the cursor that Value advances, so a value an option takes is
    // never looked at again as a script or an option.
    for (i_ = 0; i_ < args_.size(); ++i_) {
      const std::string& arg = args_[i_];
      // Help wins only if it comes before any error, because the loop returns at the first failing
      // argument: "--bogus --help" reports the error, while "--help --bogus" prints help. A word
      // taken as a value, as in "--out --help", is never checked here.
      if (arg == "--help" || arg == "-h") return HelpRequested{};
      host::Status taken = host::Done{};
      if (arg.starts_with("--")) {
        taken = Option(arg);
      } else if (options_.script.empty()) {
        // Any word not starting with "--", including one with a single dash other than -h, is the
        // movie script; only one such word is allowed.
        options_.script = arg;
      } else {
        taken = host::HostError{"more than one movie script: " + options_.script.string() +
                                " and " + arg};
      }
      if (!taken.ok()) return taken.error();
    }
    // These checks run after the loop, so argument order does not matter: "--every 5 --out d" is
    // as valid as "--out d --every 5".
    if (options_.script.empty()) return std::string("no movie script given");
    if (every_given_ && !options_.out) {
      return std::string("--every only chooses which pictures --out writes; add --out DIR");
    }
    return options_;
  }

 private:
  // The value after an option, or why there is none.
  host::Result<std::string> Value(const std::string& option) {
    // When the option is the last argument, there is no value, and the message names the option,
    // e.g. "--out needs a value".
    if (i_ + 1 >= args_.size()) return host::HostError{option + " needs a value"};
    // The pre-increment moves the cursor onto the value, so Parse's ++i_ then steps past it.
    return args_[++i_];
  }

  host::Status Number(const std::string& option, std::int64_t low, std::int64_t high,
                      std::int64_t* out) {
    const host::Result<std::string> value = Value(option);
    if (!value.ok()) return host::HostError{value.error()};
    // The message quotes the rejected text, e.g. "--fps takes a whole number from 1 to 1000, not
    // '0'".
    if (!ParseWholeNumber(value.value(), low, high, out)) {
      return host::HostError{option + " takes " + Range(low, high) + ", not '" + value.value() +
                             "'"};
    }
    return host::Done{};
  }

  host::Status Option(const std::string& option) {
    std::int64_t n = 0;
    if (option == "--frames") {
      // Fields are assigned even when Number fails, but Parse then returns the error at once, so
      // such values are never returned.
      host::Status parsed = Number(option, 1, std::numeric_limits<std::int32_t>::max(), &n);
      options_.frames = n;
      return parsed;
    }
    if (option == "--fps") {
      host::Status parsed = Number(option, 1, 1000, &n);
      options_.fps = static_cast<int>(n);
      options_.fps_given = true;
      return parsed;
    }
    if (option == "--every") {
      host::Status parsed = Number(option, 1, std::numeric_limits<std::int32_t>::max(), &n);
      options_.every = static_cast<int>(n);
      every_given_ = true;
      return parsed;
    }
    if (option == "--seed") {
      // The int64 range 0 to the uint32 maximum covers every seed, so the cast to uint32 keeps the
      // value.
      host::Status parsed = Number(option, 0, std::numeric_limits<std::uint32_t>::max(), &n);
      options_.seed = static_cast<std::uint32_t>(n);
      return parsed;
    }
    // Flags take no value and leave the cursor where it is.
    if (option == "--lockstep") {
      options_.lockstep = true;
      return host::Done{};
    }
    if (option == "--window") {
      options_.window = true;
      return host::Done{};
    }
    // Every remaining option takes a value, so the value is read before the option is recognised;
    // for an unknown option, the cursor also moves past the next word.
    const host::Result<std::string> given = Value(option);
    if (!given.ok()) {
      // Out of arguments: a known value option reports the missing value, but an unrecognised one
      // reports that it is unknown, so a trailing "--outt" gets a suggestion instead of a request
      // for a value.
      return option == "--out" || option == "--stage" || option == "--device" ||
                     option == "--cast" || option == "--export-cast" || option == "--dialog" ||
                     option == "--xtras" || option == "--input"
                 ? host::HostError{given.error()}
                 : host::HostError{UnknownOption(option)};
    }
    const std::string& value = given.value();
    // These paths are stored as given; nothing here checks that they exist.
    if (option == "--out") {
      options_.out = value;
    } else if (option == "--export-cast") {
      options_.export_cast = value;
    } else if (option == "--xtras") {
      options_.xtras = value;
    } else if (option == "--input") {
      options_.input = value;
    } else if (option == "--stage") {
      // Since ParseSize writes only on success, one message covers a missing 'x' and either number
      // outside 1 to 4096.
      if (!ParseSize(value, 4096, &options_.stage_width, &options_.stage_height)) {
        return host::HostError{"--stage takes WIDTHxHEIGHT, each from 1 to 4096, not '" + value +
                               "'"};
      }
    } else if (option == "--device") {
      // These three check their own values and return their own messages.
      return Device(value);
    } else if (option == "--cast") {
      return Cast(value);
    } else if (option == "--dialog") {
      return Dialog(value);
    } else {
      return host::HostError{UnknownOption(option)};
    }
    return host::Done{};
  }

  host::Status Device(const std::string& value) {
    // Splits at the first '=', so SPEC may itself contain '=': in
    // "1=media:lavfi:testsrc2=rate=10", N is 1 and SPEC is "media:lavfi:testsrc2=rate=10".
    const std::size_t eq = value.find('=');
    std::int64_t n = 0;
    if (eq == std::string::npos ||
        !ParseWholeNumber(std::string_view(value).substr(0, eq), 1, kMostVideoSources, &n)) {
      return host::HostError{"--device takes N=SPEC with N from 1 to " +
                             std::to_string(kMostVideoSources) + ", not '" + value + "'"};
    }
    const std::string spec = value.substr(eq + 1);
    DeviceChoice choice;
    choice.video_source = static_cast<int>(n);
    // A bare "media:" is refused by the size test; for "media:clip.mp4", media_source is
    // "clip.mp4".
    if (spec == "synthetic") {
      choice.synthetic = true;
    } else if (spec.starts_with("media:") && spec.size() > 6) {
      choice.synthetic = false;
      choice.media_source = spec.substr(6);
    } else {
      return host::HostError{"--device " + value + ": the driver is 'synthetic' or 'media:SOURCE'"};
    }
    // A later --device for the same videoSource replaces the earlier one, so each source appears
    // at most once and the last choice wins.
    std::erase_if(options_.devices,
                  [&](const DeviceChoice& d) { return d.video_source == choice.video_source; });
    options_.devices.push_back(choice);
    return host::Done{};
  }

  host::Status Cast(const std::string& value) {
    const std::size_t eq = value.find('=');
    std::int64_t n = 0;
    // This also refuses an empty IMAGE, as in "3=". Nothing removes duplicates, so two --cast
    // options for one member are both appended.
    if (eq == std::string::npos || eq + 1 == value.size() ||
        !ParseWholeNumber(std::string_view(value).substr(0, eq), 1, 32000, &n)) {
      return host::HostError{"--cast takes N=IMAGE with N from 1 to 32000, not '" + value + "'"};
    }
    options_.cast.push_back(CastPicture{static_cast<int>(n), value.substr(eq + 1)});
    return host::Done{};
  }

  host::Status Dialog(const std::string& value) {
    DialogAnswers& d = options_.dialogs;
    // One message for every malformed --dialog answer, built up front so that each branch can
    // return it.
    const std::string bad =
        "--dialog takes format=WxH[xBITS], source=N, display=ok or "
        "compression=ok|dib|mjpeg|mjpeg:QUALITY, not '" +
        value + "'";
    if (value.starts_with("format=")) {
      std::string size = value.substr(7);
      int bits = 0;
      // Looks for a second 'x' after the first to split off BITS: in "160x120x8", the 'x's are at
      // 3 and 7, giving bits 8 and size "160x120". With no 'x' at all, find gives npos, npos + 1
      // wraps to 0, the second search also fails, and ParseSize rejects the text.
      const std::size_t second = size.find('x', size.find('x') + 1);
      if (second != std::string::npos) {
        std::int64_t b = 0;
        if (!ParseWholeNumber(std::string_view(size).substr(second + 1), 1, 32, &b))
          return host::HostError{bad};
        bits = static_cast<int>(b);
        size.resize(second);
      }
      int w = 0;
      int h = 0;
      if (!ParseSize(size, 4096, &w, &h)) return host::HostError{bad};
      d.format_width = w;
      d.format_height = h;
      // Without a BITS part, an earlier answer's bits stay: "format=160x120x8" then
      // "format=320x240" leaves 320x240 at 8 bits.
      if (bits != 0) d.format_bits = bits;
      return host::Done{};
    }
    if (value.starts_with("source=")) {
      std::int64_t n = 0;
      if (!ParseWholeNumber(std::string_view(value).substr(7), 1, 1000, &n))
        return host::HostError{bad};
      d.source_input = static_cast<int>(n);
      return host::Done{};
    }
    // Only the exact text "display=ok" is accepted.
    if (value == "display=ok") {
      d.display = true;
      return host::Done{};
    }
    // substr(12) drops "compression=", which is 12 characters long.
    if (value.starts_with("compression=")) return Compression(value.substr(12), bad);
    return host::HostError{bad};
  }

  // ok keeps the current codec; dib and mjpeg[:QUALITY] choose one.
  host::Status Compression(const std::string& answer, const std::string& bad) {
    // Starts as kKeep with quality 75, so a plain "mjpeg" gets quality 75.
    CompressionAnswer chosen;
    if (answer == "ok") {
      chosen.codec = CompressionAnswer::Codec::kKeep;
    } else if (answer == "dib") {
      chosen.codec = CompressionAnswer::Codec::kDib;
    } else if (answer == "mjpeg") {
      chosen.codec = CompressionAnswer::Codec::kMjpeg;
    } else if (answer.starts_with("mjpeg:")) {
      std::int64_t quality = 0;
      // "mjpeg:90" gives kMjpeg at quality 90; a quality outside 1 to 100 gets its own message
      // instead of the general one.
      if (!ParseWholeNumber(std::string_view(answer).substr(6), 1, 100, &quality)) {
        return host::HostError{"--dialog compression=" + answer + ": the Motion JPEG quality is " +
                               Range(1, 100)};
      }
      chosen.codec = CompressionAnswer::Codec::kMjpeg;
      chosen.quality = static_cast<int>(quality);
    } else {
      return host::HostError{bad};
    }
    // A later compression answer replaces an earlier one entirely, quality included.
    options_.dialogs.compression = chosen;
    return host::Done{};
  }

  // A reference to the caller's vector, which must outlive the parse; the temporary CommandLine in
  // ParseCommandLine meets this.
  const std::vector<std::string>& args_;
  std::size_t i_ = 0;
  // Kept apart from options_.every because that field's default of 1 cannot show whether --every
  // was given.
  bool every_given_ = false;
  PlayerOptions options_;
};

}  // namespace

// Each call uses a fresh CommandLine, so nothing carries over between parses.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  return CommandLine(args).Parse();
}

// One raw string literal, so the examples and their indentation print exactly as written.
std::string HelpText() {
  return R"(usage: velantor-player MOVIE.ls [options]
   or: MOVIE-FOLDER in place of MOVIE.ls

Runs a Director movie against the Xtras: one movie script, or a folder whose .ls files are
the movie's scripts (a first line `-- parent script` or `-- behaviour` says which are not
movie scripts; docs/lingo.md). Loads the Xtras, runs `on prepareMovie`, then each movie
frame stepFrame for the actorList, `on prepareFrame`, `on enterFrame` and `on exitFrame`
(with `on startMovie` after the first frame's prepareFrame, as Director sends it), until
--frames is reached, `halt` runs or the video source ends, then `on stopMovie`. `put` prints
like Director's message window (-- [point(10, 20), 255, 0, 0]); alerts print as "alert:
<text>" on standard error and never wait. A script error prints its file, line and message and exits with status 1, and
so does a --device source that cannot be opened or a recording that cannot write its file.
Every example runs as shown from the top folder of the source tree, where velantor-player
is build/velantor-player.

  --frames N        stop after N movie frames (default: run until halt or the source ends)
                      velantor-player examples/track_red.ls --frames 300
                      velantor-player examples/tracker_movie --frames 90 --lockstep
  --fps N           the movie's tempo, frames per second, 1 to 1000 (default: the frame
                    rate of the media source of the lowest videoSource given one with
                    --device, rounded; else 30, the synthetic camera's rate)
                      velantor-player examples/track_red.ls --fps 15
  --lockstep        before each exitFrame, let the capture deliver exactly its next frame,
                    and run as fast as possible: every run gives the same frames
                      velantor-player examples/change_blobs.ls --lockstep --frames 100
  --out DIR         write the stage as DIR/frame-NNNN.png after every frame
                      velantor-player examples/track_red.ls --frames 60 --out out/
  --every N         with --out (refused without it), write only every Nth frame (the last
                    frame always)
                      velantor-player examples/track_red.ls --frames 300 --out out/ --every 30
  --window          show the stage live in a window (needs a display); the movie gets the
                    window's mouse and keys, and Escape closes it
                      velantor-player examples/track_red.ls --window
  --input FILE      play the mouse and keys FILE gives, frame by frame: "frame 30: click
                    120 80", "frame 31: key shift+a" (docs/input.md)
                      velantor-player examples/input_movie --lockstep --frames 12 \
                        --input examples/input_movie/input.txt
  --device N=SPEC   the capture driver behind videoSource N: synthetic (the default for 1),
                    media:FILE (a video file), media:DIR/frame-%04d.png (an image sequence),
                    media:lavfi:testsrc2=size=320x240 (an FFmpeg test picture),
                    media:v4l2:/dev/video0 (a camera)
                      velantor-player examples/track_red.ls --device 1=media:lavfi:testsrc2=rate=10
  --stage WxH       the stage size (default 640x480)
                      velantor-player examples/track_red.ls --stage 320x240
  --cast N=IMAGE    load a PNG or BMP picture as bitmap member N of cast library 1, named
                    after the file, before the movie starts (repeatable; wins over the movie
                    folder's cast/ picture of that number)
                      velantor-player examples/color_key.ls --cast 3=examples/backdrop.png
  --export-cast DIR write every bitmap member as DIR/N_NAME.png (DIR/N.png without a name)
                    when the movie ends: a movie folder's cast/ reads it back
                      velantor-player examples/color_key.ls --cast 3=examples/backdrop.png \
                        --export-cast out/cast
  --dialog ANSWER   answer a settings dialog (VideoSettings) instead of cancelling it
                    (repeatable): format=WxH or format=WxHxBITS, source=N, display=ok, and
                    compression=ok (keep the codec), dib (uncompressed), mjpeg (Motion JPEG,
                    quality 75) or mjpeg:QUALITY (1 to 100); an answer the capture refuses
                    is named on standard error
                      velantor-player examples/video_settings.ls --out out/ \
                        --dialog format=160x120 --dialog source=2 --dialog compression=mjpeg:90
  --xtras DIR       the Xtras folder (default: $VELANTOR_XTRAS, else Xtras beside the player)
                      velantor-player examples/track_red.ls --xtras build/Xtras
  --seed N          the seed of the synthetic camera and of random() (default 1)
                      velantor-player examples/track_red.ls --seed 7
  --help            print this text
)";
}

}  // namespace player
