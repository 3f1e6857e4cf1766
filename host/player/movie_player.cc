#include "host/player/movie_player.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "host/cast/cast_folder.h"
#include "host/cast/cast_library.h"
#include "host/cast/host_pictures.h"
#include "host/imaging/limited_file.h"
#include "host/lingo/interpreter.h"
#include "host/lingo/lingo_text.h"
#include "host/lingo/movie_scripts.h"
#include "host/lingo/parser.h"
#include "host/lingo/scanner.h"
#include "host/loader/xtra_registry.h"
#include "host/player/capture_setup.h"
#include "host/player/cast_files.h"
#include "host/player/console.h"
#include "host/player/input_delivery.h"
#include "host/player/movie_pace.h"
#include "host/player/score_playback.h"
#include "host/player/stage_pictures.h"
#include "host/player/stage_window.h"
#include "host/player/stop_signals.h"
#include "host/score/score_reader.h"
#include "host/services/director_host.h"
#include "host/sprites/member_pixels.h"
#include "host/sprites/movie_stage.h"
#include "host/sprites/stage_sprites.h"
#include "host/stage/stage_compositor.h"
#include "vfw/capture_drivers.h"
#include "win/win_message_wait.h"
#include "win/win_surface.h"
#include "win/win_window.h"

namespace player {
namespace {

using Clock = std::chrono::steady_clock;

enum class Step { kGoOn, kHalted, kFailed };

// How long a lock-step frame waits for the captures stopped during the frame before to report
// their end. They normally take a few milliseconds; a driver stuck in a read must not stop the
// movie for good.
constexpr int kCaptureEndLimitMs = 3000;

// The longest the movie sleeps between two looks at the stop signals.
constexpr auto kSignalCheckInterval = std::chrono::milliseconds(20);

// Handles what capture threads have sent to this thread's windows: a capture window learns that
// its capture ended only so, and refuses to start another until it has.
void HandleSentMessages() {
  MSG msg{};
  PeekMessageA(&msg, 0, 0, 0, PM_REMOVE);
}

// Sleeps until `due`, handling sent messages as they arrive. False when a stop signal came
// first.
bool IdleUntil(Clock::time_point due) {
  for (;;) {
    HandleSentMessages();
    if (StopSignal() != 0) return false;
    const Clock::time_point now = Clock::now();
    if (now >= due) return true;
    const auto slice = std::min<Clock::duration>(due - now, kSignalCheckInterval);
    // Rounded up: waking a little late costs nothing, as frames are due at fixed times.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(slice).count();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(ms), QS_SENDMESSAGE);
  }
}

// Puts the process-wide capture settings back as they were before the movie, so that a second
// movie in the same process starts from the defaults.
class CaptureSettings {
 public:
  CaptureSettings(const PlayerOptions& options, const EndOfSource& ended,
                  const SharedCaptureProblems& problems) {
    vfw::SetCaptureDrivers(MakeDriverFactories(options.devices, options.seed, ended, problems));
    vfw::SetCaptureClock(options.lockstep ? vfw::ClockMode::kLockStep : vfw::ClockMode::kRealTime);
    vfw::SetDialogResponder(MakeDialogResponder(options.dialogs, problems));
    vfw::SetCaptureProblemListener(MakeCaptureProblemListener(problems));
  }
  ~CaptureSettings() {
    vfw::SetCaptureProblemListener(nullptr);
    vfw::SetDialogResponder(nullptr);
    vfw::SetCaptureClock(vfw::ClockMode::kRealTime);
  }
  CaptureSettings(const CaptureSettings&) = delete;
  CaptureSettings& operator=(const CaptureSettings&) = delete;
};

// The movie itself, a script file or a folder, however its path was written ("movies/follow/"
// too): its name is `the movieName` and the window's title.
std::filesystem::path MovieLocation(const std::filesystem::path& script) {
  std::filesystem::path movie = std::filesystem::absolute(script).lexically_normal();
  if (!movie.has_filename()) movie = movie.parent_path();
  return movie;
}

class MovieRun {
 public:
  MovieRun(const PlayerOptions& options, Console& console, host::DirectorHost& director,
           host::XtraRegistry& registry, const host::lingo::Movie& movie,
           const host::score::Score* score, cast::CastLibrary& cast, const EndOfSource& ended,
           const SharedCaptureProblems& problems, StageWindow* window, StagePictures* pictures,
           input::InputScript input)
      : options_(options),
        console_(console),
        director_(director),
        ended_(ended),
        problems_(problems),
        window_(window),
        pictures_(pictures),
        cast_(cast),
        pictures_seen_(director.MemberPictureChanges()),
        input_(std::move(input), options.stage_width, options.stage_height),
        interpreter_(movie, Services(registry)) {
    cast_.set_on_change([this](int number) { MirrorToHost(number); });
    // The mouse is over the sprites the stage was last composed from.
    input_.set_sprites([this] { return std::span<const stage::SpriteChannel>(stage_sprites_); });
    host::lingo::MovieClock& clock = interpreter_.clock();
    if (score != nullptr) {
      clock.score = FramesOf(*score);
      score_.emplace(*score, interpreter_, director_.symbols(), &stage_.channels, &cast_);
    }
    clock.tempo = options.fps;
    clock.stage_width = options.stage_width;
    clock.stage_height = options.stage_height;
    // In real time the clock is the time since the movie started, read when asked; in lock
    // step it counts movie time, set frame by frame, so that runs repeat.
    if (!options.lockstep) {
      clock.read_milliseconds = [start = Clock::now()] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
      };
    }
  }

  ~MovieRun() {
    ReleaseInstances();
    cast_.set_on_change(nullptr);
  }

  // 0, 1 as PlayMovie says, or 128 + the stop signal that ended the movie. A source that could
  // not be opened or broke, or a recording that lost its file, fails the run after the movie
  // has stopped as usual.
  int Play() {
    const int status = PlayScript();
    // A recording ends when its instance goes, and the writer may learn only then that the
    // file could not take its last frames: the run's status waits for that answer.
    ReleaseInstances();
    return status == 0 && (problems_->source_failed() || problems_->recording_failed()) ? 1
                                                                                        : status;
  }

 private:
  int PlayScript() {
    Step step = Call("prepareMovie");
    if (step == Step::kFailed) return 1;
    std::int64_t last_frame = 0;
    if (step == Step::kGoOn) {
      step = PlayFrames(&last_frame);
      if (step == Step::kFailed && !started_) return 1;
    }
    if (pictures_ != nullptr && pictures_->WantsLast(last_frame) &&
        !Reported(pictures_->Write(last_frame, ComposeStage()))) {
      return 1;
    }
    if (step == Step::kFailed) return 1;
    if (score_) {
      if (Reply(score_->EndAll()) == Step::kFailed) return 1;
    } else if (interpreter_.HasBehaviours() &&
               Reply(interpreter_.SendEvent("endSprite")) == Step::kFailed) {
      return 1;
    }
    if (Call("stopMovie") == Step::kFailed) return 1;
    if (options_.export_cast && !Reported(ExportCast(cast_, *options_.export_cast))) return 1;
    const int signal = StopSignal();
    return signal != 0 ? 128 + signal : 0;
  }

  // The instances the globals hold go before the registry that loaded their Xtra; what they
  // alerted on the way out is printed.
  void ReleaseInstances() {
    interpreter_.ClearGlobals();
    FlushXtraAlerts();
  }

  host::lingo::MovieServices Services(host::XtraRegistry& registry) {
    host::lingo::MovieServices services;
    services.symbols = &director_.symbols();
    services.xtras = &registry;
    services.print = [this](const std::string& line) { console_.MessageLine(line); };
    services.alert = [this](const std::string& text) { console_.Alert(text); };
    services.halt_requested = [this] {
      CopyGrabsToCast();
      return FlushXtraAlerts();
    };
    // The mouse meets the stage updateStage shows, with a window or without.
    services.update_stage = [this] {
      if (window_ != nullptr) {
        window_->Show(ComposeStage());
      } else {
        UpdateStageSprites();
      }
    };
    services.cast = &cast_;
    services.stage = &stage_;
    services.random_seed = options_.seed;
    services.input = &input_.state();
    const std::filesystem::path movie = MovieLocation(options_.script);
    // A movie folder is the movie, as a .dir file is: its path is the folder above it.
    services.movie_path = (movie.parent_path() / "").string();
    services.movie_name = movie.filename().string();
    return services;
  }

  // After each Xtra call: the member slots the Xtra grabbed into become bitmap members of the
  // movie's cast, so that the next line of the script sees them. One comparison when nothing
  // changed; otherwise only the slots that changed are read.
  void CopyGrabsToCast() {
    if (director_.MemberPictureChanges() == pictures_seen_) return;
    copying_grabs_ = true;
    const host::Status copied =
        cast::ImportHostPicturesChangedSince(director_, cast_, pictures_seen_);
    copying_grabs_ = false;
    pictures_seen_ = director_.MemberPictureChanges();
    if (!copied.ok()) console_.Problem("warning: " + copied.error());
  }

  // After the script made or erased member `number`: its slot in the host follows, holding the
  // member's picture when it is a bitmap with pixels and nothing otherwise, so that the Xtra
  // never reads a picture the cast no longer has.
  void MirrorToHost(int number) {
    if (copying_grabs_) return;
    // Every grab has been copied by now (each Xtra call is followed by CopyGrabsToCast), so the
    // change made here is the only one since and need not be copied back.
    const bool up_to_date = director_.MemberPictureChanges() == pictures_seen_;
    const cast::CastMember* member = cast_.Get(number);
    const host::Status mirrored = member != nullptr && cast::WholePictureOf(*member) != nullptr
                                      ? cast::ExportBitmapToHost(cast_, number, director_)
                                      : director_.SetMemberPicture(number, {});
    if (!mirrored.ok()) {
      console_.Problem("warning: member " + std::to_string(number) + ": " + mirrored.error());
    }
    if (up_to_date) pictures_seen_ = director_.MemberPictureChanges();
  }

  // Prints what the Xtra alerted during its last call and the capture problems that explain
  // it; answers whether it also halted, or the movie must end because a source it named
  // cannot be opened or broke.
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
    for (const std::string& text : problems_->TakeNew()) console_.Problem(text);
    // Once: stopMovie still runs whole after the movie ended for it.
    const bool end_for_source = problems_->source_failed() && !ended_for_source_;
    ended_for_source_ = ended_for_source_ || end_for_source;
    return halted || end_for_source;
  }

  // Whether `status` is a success; a failure is printed first.
  bool Reported(const host::Status& status) {
    if (status.ok()) return true;
    console_.Problem(status.error());
    return false;
  }

  Step Call(const char* handler) {
    if (!interpreter_.HasHandler(handler)) return Step::kGoOn;
    return Reply(interpreter_.Call(handler));
  }

  Step Reply(const host::lingo::Outcome& outcome) {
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

  // Without an exitFrame handler, a window to watch or a frame count, frames would only pass
  // until the user interrupts the movie.
  bool NothingHappensPerFrame() const {
    return !score_ && !interpreter_.HasHandler("exitFrame") &&
           !interpreter_.HasHandler("enterFrame") && !interpreter_.HasHandler("prepareFrame") &&
           !interpreter_.HasBehaviours() && host::ListOf(interpreter_.actor_list().get()).empty() &&
           window_ == nullptr && options_.frames == 0;
  }

  // What happens as the playhead enters a frame: the sprite spans that end and begin
  // (beginSprite on the first frame, without a score), stepFrame to the actorList, prepareFrame.
  Step EnterFrame(int frame) {
    if (score_) {
      if (const Step step = Reply(score_->Enter(frame)); step != Step::kGoOn) return step;
    } else {
      // Without a score a channel let go by puppetSprite has no span to take it back: it
      // empties.
      for (const int channel : stage_.channels.TakeReleased()) stage_.channels.EndSpan(channel);
      if (frame == 1 && interpreter_.HasBehaviours()) {
        if (const Step step = Reply(interpreter_.SendEvent("beginSprite")); step != Step::kGoOn) {
          return step;
        }
      }
    }
    if (const Step step = Reply(interpreter_.StepActors()); step != Step::kGoOn) return step;
    return Reply(interpreter_.SendEvent("prepareFrame"));
  }

  // The rest of a frame's events once its picture is up: enterFrame, the mouse and keys of movie
  // frame `played` (input_delivery.h), exitFrame.
  Step FinishFrame(std::int64_t played) {
    if (const Step step = Reply(interpreter_.SendEvent("enterFrame")); step != Step::kGoOn) {
      return step;
    }
    // The input meets the sprites as the frame's scripts have left them so far, as the frame's
    // picture shows them in Director by now.
    UpdateStageSprites();
    if (const Step step = Reply(input_.Deliver(played, WindowInputs(), interpreter_));
        step != Step::kGoOn) {
      return step;
    }
    return Reply(interpreter_.SendEvent("exitFrame"));
  }

  // What the user did in the window since the last frame, on the stage.
  std::vector<input::InputEvent> WindowInputs() {
    if (window_ == nullptr) return {};
    return InputsFromWindow(window_->TakeInput(), options_.stage_width, options_.stage_height);
  }

  // startMovie comes once the first frame is prepared, as in Director: its sprites have had
  // beginSprite and prepareFrame, and a `go` it asks for moves the playhead after that frame.
  // A movie that then has nothing to do per frame ends here.
  Step StartMovie() {
    const Step step = Call("startMovie");
    started_ = step != Step::kFailed;
    if (step != Step::kGoOn) return step;
    if (NothingHappensPerFrame()) {
      console_.Problem(
          "note: the movie has no exitFrame handler, so it ended after startMovie (give "
          "--frames N to play N frames all the same)");
      return Step::kHalted;
    }
    return Step::kGoOn;
  }

  // The frame after `frame`: where a `go` of its events asked, else the next one; past the last
  // frame the movie plays on from frame 1, as Director's playhead does.
  int NextFrame(int frame) {
    if (const std::optional<int> go = interpreter_.TakeGo()) return *go;
    return frame >= interpreter_.clock().score.last_frame ? 1 : frame + 1;
  }

  // Movie frame n's exitFrame runs n frame periods after the frames started (movie_pace.h),
  // whichever score frame it plays; in lock step the clock the script sees counts the same way,
  // so runs repeat exactly. Between frames, and while it waits for the next one, the movie
  // handles what the capture threads send, as Director's event loop does. The first frame is
  // entered before startMovie and before the capture clock's first step, so that a capture
  // startMovie begins delivers its first picture by frame 1's exitFrame.
  Step PlayFrames(std::int64_t* last_frame) {
    MoviePace pace(interpreter_.clock().tempo);
    Clock::time_point due = Clock::now();
    int score_frame = 1;
    for (std::int64_t frame = 1; options_.frames == 0 || frame <= options_.frames; ++frame) {
      if (StopSignal() != 0) return Stopped(frame - 1);
      host::lingo::MovieClock& clock = interpreter_.clock();
      if (frame == 1) {
        // The clock still reads the movie's start: no frame period has passed.
        clock.frame = 1;
        Step step = EnterFrame(clock.frame);
        if (step == Step::kGoOn) step = StartMovie();
        if (step != Step::kGoOn) return step;
      }
      if (options_.lockstep) {
        // One capture frame per movie frame, whatever the tempo.
        vfw::AdvanceCaptureClock();
        // A capture stopped during the last frame has ended before this one starts.
        vfw::AwaitEndingCaptures(kCaptureEndLimitMs);
      }
      // A puppetTempo of the frame before paces this one.
      pace.SetTempo(clock.tempo, frame);
      if (!options_.lockstep && !WaitForFrame(due, pace.period())) return Stopped(frame - 1);
      HandleSentMessages();
      if (ended_->load()) return Step::kGoOn;
      // A driver that broke since the last frame: its reason is printed, and the movie ends.
      if (FlushXtraAlerts()) return Step::kGoOn;
      // Without a score the movie loops its one frame, and `the frame` counts the frames played.
      clock.frame = score_ ? score_frame : static_cast<int>(frame);
      if (options_.lockstep) clock.milliseconds = pace.MovieMilliseconds(frame);
      Step step = frame == 1 ? Step::kGoOn : EnterFrame(clock.frame);
      if (step == Step::kGoOn) step = FinishFrame(frame);
      *last_frame = frame;
      if (step == Step::kFailed) return step;
      if (!ShowFrame(frame)) return Step::kFailed;
      console_.Progress(frame);
      if (step == Step::kHalted) return step;
      if (window_ != nullptr && window_->Closed()) return Step::kGoOn;
      if (score_) score_frame = NextFrame(score_frame);
    }
    return Step::kGoOn;
  }

  Step Stopped(std::int64_t last_frame) {
    console_.Problem(std::string("stopped by ") + StopSignalName(StopSignal()) + " after frame " +
                     std::to_string(last_frame) + "; a second one quits at once");
    return Step::kGoOn;
  }

  // Waits for the frame due a period after the last. A movie that fell more than a frame behind
  // carries on from now instead of rushing through the frames it missed; only the pacing moves,
  // never the movie's clock. False when a stop signal came while waiting.
  static bool WaitForFrame(Clock::time_point& due, std::chrono::nanoseconds period) {
    due += period;
    const Clock::time_point now = Clock::now();
    if (now > due + period) {
      due = now;
      return StopSignal() == 0;
    }
    return IdleUntil(due);
  }

  // The sprites of the frame are made whether or not anything shows them, so that the stage
  // a script hit-tests against is the frame's.
  bool ShowFrame(std::int64_t frame) {
    const bool write = pictures_ != nullptr && pictures_->Wants(frame);
    if (!write && window_ == nullptr) {
      UpdateStageSprites();
      return true;
    }
    const host::Image& stage = ComposeStage();
    if (window_ != nullptr) window_->Show(stage);
    return !write || Reported(pictures_->Write(frame, stage));
  }

  void UpdateStageSprites() {
    sprites::StageSpritesOf(stage_.channels, &cast_, member_pixels_, &stage_sprites_);
  }

  // The stage as the movie shows it now: the stage colour, the video where the Xtra drew on
  // the stage (the surface is black elsewhere, as is the stage colour until a script sets
  // one, so a movie without sprites shows the surface as it is), then the sprites.
  const host::Image& ComposeStage() {
    UpdateStageSprites();
    RECT drawn{};
    VelGetWindowSurfaceDrawnRect(director_.stage_window(), &drawn);
    // The surface is read only where the Xtra drew: a stage of sprites alone copies nothing.
    const bool video_drawn = drawn.right > drawn.left && drawn.bottom > drawn.top;
    if (video_drawn) surface_ = director_.StageImage();
    const stage::VideoLayer video{video_drawn ? &surface_ : nullptr,
                                  {drawn.left, drawn.top, drawn.right, drawn.bottom}};
    const stage::StageSetup setup{options_.stage_width, options_.stage_height, stage_.color.rgb};
    if (!compositor_.Compose(setup, video, stage_sprites_, &stage_picture_)) {
      stage_picture_ = director_.StageImage();
    }
    return stage_picture_;
  }

  const PlayerOptions& options_;
  Console& console_;
  host::DirectorHost& director_;
  EndOfSource ended_;
  SharedCaptureProblems problems_;
  bool ended_for_source_ = false;
  // Whether startMovie ran without a script error: until it has, a failure ends the movie
  // without a last picture.
  bool started_ = false;
  StageWindow* window_;
  StagePictures* pictures_;
  // The movie's cast library 1, which the script reads and changes and the sprites show; the
  // host's member slots follow it for the Xtra, and it follows the Xtra's grabs.
  cast::CastLibrary& cast_;
  // The host's count of picture changes when the cast last matched its slots.
  std::uint64_t pictures_seen_;
  // Set while grabs are copied, so that copying them does not hand them back.
  bool copying_grabs_ = false;
  // What the scripts set on the stage, and what composing it keeps between frames. Before the
  // interpreter, whose services point at the stage.
  sprites::MovieStage stage_;
  sprites::MemberPixelCache member_pixels_;
  stage::StageCompositor compositor_;
  std::vector<stage::SpriteChannel> stage_sprites_;
  host::Image surface_;
  host::Image stage_picture_;
  // Before the interpreter, whose services read its state.
  InputDelivery input_;
  host::lingo::Interpreter interpreter_;
  // The score's playing, when the movie has one.
  std::optional<ScorePlayback> score_;
};

// The handlers the player sends; a movie whose movie scripts have none of them would do
// nothing at all.
constexpr std::string_view kPlayerHandlers[] = {
    "prepareMovie", "startMovie", "prepareFrame", "enterFrame", "exitFrame",      "stopMovie",
    "mouseDown",    "mouseUp",    "keyDown",      "keyUp",      "rightMouseDown", "rightMouseUp",
};

bool RunsAnything(const host::lingo::Movie& movie, const host::score::Score* score) {
  // The score's behaviours and frame scripts get the frame's events.
  if (score != nullptr && !score->frame_scripts.empty()) return true;
  if (score != nullptr) {
    for (const host::score::SpriteSpan& sprite : score->sprites) {
      if (!sprite.behaviours.empty()) return true;
    }
  }
  for (const host::lingo::Script& script : movie.scripts) {
    if (script.kind != host::lingo::ScriptKind::kMovie) continue;
    for (std::string_view handler : kPlayerHandlers) {
      if (script.handlers.contains(host::lingo::FoldWord(handler))) return true;
    }
  }
  return false;
}

host::Result<std::string> ReadScript(const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes;
  const host::Status read =
      host::ReadLimitedFile(path.string(), host::kMaxScriptFileBytes, "a movie script", &bytes);
  if (!read.ok()) return host::HostError{"cannot read " + read.error()};
  // Scripts saved by older Director versions are Windows-1252, not UTF-8.
  return host::lingo::DecodeScriptText(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// A folder's `*.ls` files, each a script named after its file; or the one file given.
host::Result<std::vector<host::lingo::ScriptSource>> ReadMovie(const std::filesystem::path& path) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
      if (entry.path().extension() == ".ls" && entry.is_regular_file(error)) {
        files.push_back(entry.path());
      }
    }
    if (error) return host::HostError{"cannot read the movie folder " + path.string()};
    if (files.empty()) {
      return host::HostError{"the movie folder " + path.string() + " holds no .ls scripts"};
    }
  } else {
    files.push_back(path);
  }
  std::vector<host::lingo::ScriptSource> sources;
  for (const std::filesystem::path& file : files) {
    host::Result<std::string> text = ReadScript(file);
    if (!text.ok()) return host::HostError{text.error()};
    sources.push_back({file.stem().string(), file.string(), std::move(text.value())});
  }
  return sources;
}

// The score of a movie folder, `score.toml`; none for a folder without one and for a movie of
// one file.
host::Result<std::optional<host::score::Score>> ReadMovieScore(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_directory(path, error)) return std::optional<host::score::Score>();
  const std::filesystem::path file = path / "score.toml";
  if (!std::filesystem::exists(file, error)) return std::optional<host::score::Score>();
  host::Result<host::score::Score> score = host::score::ReadScore(file.string());
  if (!score.ok()) return host::HostError{score.error()};
  return std::optional<host::score::Score>(std::move(score.value()));
}

// The movie's cast library 1: the pictures of a movie folder's cast/ (cast_folder.h; a movie
// of one file has none), then those given with --cast, which win over them.
host::Status LoadMovieCast(const PlayerOptions& options, cast::CastLibrary& cast) {
  std::error_code error;
  if (std::filesystem::is_directory(options.script, error)) {
    if (const host::Status loaded = cast::LoadCastFolder(options.script, cast); !loaded.ok()) {
      return loaded;
    }
  }
  return LoadCastPictures(options.cast, cast);
}

}  // namespace

int PlayMovie(const PlayerOptions& given) {
  PlayerOptions options = given;
  Console console(options.frames, !options.window);
  host::Result<std::vector<host::lingo::ScriptSource>> sources = ReadMovie(options.script);
  if (!sources.ok()) {
    console.Problem(sources.error());
    return 1;
  }
  host::Result<std::optional<host::score::Score>> score = ReadMovieScore(options.script);
  if (!score.ok()) {
    console.Problem(score.error());
    return 1;
  }
  const host::score::Score* movie_score = score.value() ? &*score.value() : nullptr;
  // --fps overrides the score's tempo, which overrides the rate of the video source.
  if (movie_score != nullptr && movie_score->tempo != 0 && !options.fps_given) {
    options.fps = movie_score->tempo;
    options.fps_given = true;
  }
  options.fps = MovieTempo(options);
  host::DirectorHostOptions stage;
  stage.stage_width = options.stage_width;
  stage.stage_height = options.stage_height;
  host::DirectorHost director(stage);
  // Alerts reach the terminal through the console, in order with the message window.
  director.alerts().set_echo(false);
  std::variant<host::lingo::Movie, host::lingo::ScriptError> parsed =
      host::lingo::ParseMovie(std::move(sources.value()), director.symbols());
  if (const auto* syntax = std::get_if<host::lingo::ScriptError>(&parsed)) {
    console.Problem(syntax->Describe());
    return 1;
  }
  for (const std::string& warning : std::get<host::lingo::Movie>(parsed).warnings) {
    console.Problem(warning);
  }
  cast::CastLibrary cast;
  if (const host::Status loaded = LoadMovieCast(options, cast); !loaded.ok()) {
    console.Problem(loaded.error());
    return 1;
  }
  if (movie_score != nullptr) {
    for (const host::Status& checked :
         {CheckScoreScripts(*movie_score, std::get<host::lingo::Movie>(parsed)),
          CheckScoreMembers(*movie_score, &cast)}) {
      if (!checked.ok()) {
        console.Problem(checked.error());
        return 1;
      }
    }
  }
  if (!RunsAnything(std::get<host::lingo::Movie>(parsed), movie_score)) {
    console.Problem(options.script.string() +
                    ": the movie scripts define none of the handlers the player runs "
                    "(prepareMovie, startMovie, prepareFrame, enterFrame, exitFrame, stopMovie, "
                    "the mouse and key events), so the movie would do nothing");
    return 1;
  }
  std::vector<input::ScriptedInput> scripted_input;
  if (options.input) {
    host::Result<std::vector<input::ScriptedInput>> read =
        input::ReadInputScript(options.input->string());
    if (!read.ok()) {
      console.Problem(read.error());
      return 1;
    }
    scripted_input = std::move(read.value());
  }
  const EndOfSource ended = std::make_shared<std::atomic<bool>>(false);
  const auto problems = std::make_shared<CaptureProblems>();
  CaptureSettings capture(options, ended, problems);
  host::XtraRegistry registry(director);
  registry.LoadFolder(options.xtras);
  for (const host::LoadProblem& problem : registry.problems()) {
    console.Problem("warning: " + problem.Describe());
  }
  // The Xtra reads the cast's bitmaps from the host's member slots.
  if (const host::Status handed = HandBitmapsToHost(cast, director); !handed.ok()) {
    console.Problem(handed.error());
    return 1;
  }
  std::optional<StagePictures> pictures;
  if (options.out) {
    pictures.emplace(*options.out, options.every);
    if (const host::Status prepared = pictures->Prepare(); !prepared.ok()) {
      console.Problem(prepared.error());
      return 1;
    }
  }
  std::unique_ptr<StageWindow> window;
  if (options.window) {
    host::Result<std::unique_ptr<StageWindow>> opened =
        OpenStageWindow(options.stage_width, options.stage_height,
                        MovieLocation(options.script).filename().string() + " - velantor-player");
    if (!opened.ok()) {
      console.Problem(opened.error());
      return 1;
    }
    window = std::move(opened.value());
  }
  MovieRun run(options, console, director, registry, std::get<host::lingo::Movie>(parsed),
               movie_score, cast, ended, problems, window.get(), pictures ? &*pictures : nullptr,
               input::InputScript(std::move(scripted_input)));
  return run.Play();
}

}  // namespace player
