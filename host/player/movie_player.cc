#include "host/player/movie_player.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include <variant>
#include <vector>

#include "host/imaging/limited_file.h"
#include "host/lingo/interpreter.h"
#include "host/lingo/parser.h"
#include "host/loader/xtra_registry.h"
#include "host/player/capture_setup.h"
#include "host/player/cast_files.h"
#include "host/player/console.h"
#include "host/player/stage_pictures.h"
#include "host/player/stage_window.h"
#include "host/services/director_host.h"
#include "vfw/capture_drivers.h"

namespace player {
namespace {

using Clock = std::chrono::steady_clock;

enum class Step { kGoOn, kHalted, kFailed };

// Puts the process-wide capture settings back as they were before the movie, so that a second
// movie in the same process starts from the defaults.
class CaptureSettings {
 public:
  CaptureSettings(const PlayerOptions& options, const EndOfSource& ended) {
    vfw::SetCaptureDrivers(MakeDriverFactories(options.devices, options.seed, ended));
    vfw::SetCaptureClock(options.lockstep ? vfw::ClockMode::kLockStep : vfw::ClockMode::kRealTime);
    vfw::SetDialogResponder(MakeDialogResponder(options.dialogs));
  }
  ~CaptureSettings() {
    vfw::SetDialogResponder(nullptr);
    vfw::SetCaptureClock(vfw::ClockMode::kRealTime);
  }
  CaptureSettings(const CaptureSettings&) = delete;
  CaptureSettings& operator=(const CaptureSettings&) = delete;
};

class MovieRun {
 public:
  MovieRun(const PlayerOptions& options, Console& console, host::DirectorHost& director,
           host::XtraRegistry& registry, const host::lingo::Script& script,
           const EndOfSource& ended, StageWindow* window, StagePictures* pictures)
      : options_(options),
        console_(console),
        director_(director),
        ended_(ended),
        window_(window),
        pictures_(pictures),
        interpreter_(script, Services(registry)) {
    interpreter_.clock().stage_width = options.stage_width;
    interpreter_.clock().stage_height = options.stage_height;
  }

  ~MovieRun() {
    // The instances the globals hold go before the registry that loaded their Xtra.
    interpreter_.ClearGlobals();
    FlushXtraAlerts();
  }

  int Play() {
    Step step = Call("startMovie");
    if (step == Step::kFailed) return 1;
    std::int64_t last_frame = 0;
    if (step == Step::kGoOn) step = PlayFrames(&last_frame);
    if (pictures_ != nullptr && pictures_->WantsLast(last_frame) &&
        !Problem(pictures_->Write(last_frame, director_.StageImage()))) {
      return 1;
    }
    if (step == Step::kFailed) return 1;
    if (Call("stopMovie") == Step::kFailed) return 1;
    if (options_.export_cast && !Problem(ExportCast(director_, *options_.export_cast))) return 1;
    return 0;
  }

 private:
  host::lingo::MovieServices Services(host::XtraRegistry& registry) {
    host::lingo::MovieServices services;
    services.symbols = &director_.symbols();
    services.xtras = &registry;
    services.print = [this](const std::string& line) { console_.MessageLine(line); };
    services.alert = [this](const std::string& text) { console_.Alert(text); };
    services.halt_requested = [this] { return FlushXtraAlerts(); };
    services.update_stage = [this] {
      if (window_ != nullptr) window_->Show(director_.StageImage());
    };
    services.random_seed = options_.seed;
    return services;
  }

  // Prints what the Xtra alerted during its last call; answers whether it also halted.
  bool FlushXtraAlerts() {
    host::AlertSink& sink = director_.alerts();
    for (const std::string& text : sink.alerts()) console_.Alert(text);
    for (const int member : sink.missing_pictures()) {
      const std::string n = std::to_string(member);
      console_.Problem("warning: member " + n + " has no picture (load one with --cast " + n +
                       "=FILE)");
    }
    const bool halted = sink.halts() > 0;
    sink.Clear();
    return halted;
  }

  bool Problem(const std::string& error) {
    if (error.empty()) return true;
    console_.Problem(error);
    return false;
  }

  Step Call(const char* handler) {
    if (!interpreter_.HasHandler(handler)) return Step::kGoOn;
    const host::lingo::Outcome outcome = interpreter_.Call(handler);
    switch (outcome.kind) {
      case host::lingo::Outcome::Kind::kDone:
        return Step::kGoOn;
      case host::lingo::Outcome::Kind::kHalted:
        return Step::kHalted;
      case host::lingo::Outcome::Kind::kFailed:
        break;
    }
    console_.Problem(outcome.error.Describe());
    return Step::kFailed;
  }

  // Frame n's exitFrame runs n frame periods after the movie started; in lock step the clock
  // the script sees counts the same way, so runs repeat exactly.
  Step PlayFrames(std::int64_t* last_frame) {
    const auto period = std::chrono::nanoseconds(1'000'000'000 / options_.fps);
    Clock::time_point start = Clock::now();
    for (std::int64_t frame = 1; options_.frames == 0 || frame <= options_.frames; ++frame) {
      if (options_.lockstep) {
        vfw::AdvanceCaptureClock();
      } else {
        WaitForFrame(start, frame, period);
      }
      if (ended_->load()) return Step::kGoOn;
      host::lingo::MovieClock& clock = interpreter_.clock();
      clock.frame = static_cast<int>(frame);
      clock.milliseconds =
          options_.lockstep
              ? frame * 1000 / options_.fps
              : std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
      const Step step = Call("exitFrame");
      *last_frame = frame;
      if (step == Step::kFailed) return step;
      if (!ShowFrame(frame)) return Step::kFailed;
      console_.Progress(frame);
      if (step == Step::kHalted) return step;
      if (window_ != nullptr && window_->Closed()) return Step::kGoOn;
    }
    return Step::kGoOn;
  }

  // A movie that fell more than a frame behind carries on from now instead of rushing through
  // the frames it missed.
  static void WaitForFrame(Clock::time_point& start, std::int64_t frame,
                           std::chrono::nanoseconds period) {
    const Clock::time_point due = start + frame * period;
    const Clock::time_point now = Clock::now();
    if (now > due + period) {
      start = now - frame * period;
      return;
    }
    std::this_thread::sleep_until(due);
  }

  bool ShowFrame(std::int64_t frame) {
    const bool write = pictures_ != nullptr && pictures_->Wants(frame);
    if (!write && window_ == nullptr) return true;
    const host::Image stage = director_.StageImage();
    if (window_ != nullptr) window_->Show(stage);
    return !write || Problem(pictures_->Write(frame, stage));
  }

  const PlayerOptions& options_;
  Console& console_;
  host::DirectorHost& director_;
  EndOfSource ended_;
  StageWindow* window_;
  StagePictures* pictures_;
  host::lingo::Interpreter interpreter_;
};

std::optional<std::string> ReadScript(const std::filesystem::path& path, std::string* error) {
  std::vector<std::uint8_t> bytes;
  *error =
      host::ReadLimitedFile(path.string(), host::kMaxScriptFileBytes, "a movie script", &bytes);
  if (!error->empty()) {
    *error = "cannot read " + *error;
    return std::nullopt;
  }
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

int PlayMovie(const PlayerOptions& options) {
  Console console(options.frames, !options.window);
  std::string error;
  const std::optional<std::string> source = ReadScript(options.script, &error);
  if (!source) {
    console.Problem(error);
    return 1;
  }
  host::DirectorHostOptions stage;
  stage.stage_width = options.stage_width;
  stage.stage_height = options.stage_height;
  host::DirectorHost director(stage);
  // Alerts reach the terminal through the console, in order with the message window.
  director.alerts().set_echo(false);
  std::variant<host::lingo::Script, host::lingo::ScriptError> parsed =
      host::lingo::ParseScript(*source, options.script.string(), director.symbols());
  if (const auto* syntax = std::get_if<host::lingo::ScriptError>(&parsed)) {
    console.Problem(syntax->Describe());
    return 1;
  }
  const EndOfSource ended = std::make_shared<std::atomic<bool>>(false);
  CaptureSettings capture(options, ended);
  host::XtraRegistry registry(director);
  registry.LoadFolder(options.xtras);
  for (const host::LoadProblem& problem : registry.problems()) {
    console.Problem("warning: " + problem.Describe());
  }
  error = LoadCastPictures(director, options.cast);
  if (!error.empty()) {
    console.Problem(error);
    return 1;
  }
  std::optional<StagePictures> pictures;
  if (options.out) {
    pictures.emplace(*options.out, options.every);
    error = pictures->Prepare();
    if (!error.empty()) {
      console.Problem(error);
      return 1;
    }
  }
  std::unique_ptr<StageWindow> window;
  if (options.window) {
    window = OpenStageWindow(options.stage_width, options.stage_height,
                             "velantor-player: " + options.script.filename().string(), &error);
    if (!window) {
      console.Problem(error);
      return 1;
    }
  }
  MovieRun run(options, console, director, registry, std::get<host::lingo::Script>(parsed), ended,
               window.get(), pictures ? &*pictures : nullptr);
  return run.Play();
}

}  // namespace player
