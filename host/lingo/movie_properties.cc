#include "host/lingo/movie_properties.h"

#include <string>

#include "host/lingo/message_window.h"
#include "host/lingo/scanner.h"
#include "host/lingo/script_error.h"
#include "host/lingo/unsupported_lingo.h"
#include "host/lingo/value_ops.h"
#include "host/loader/closest_name.h"
#include "host/sprites/sprite_channels.h"

namespace host::lingo {
namespace {

// The platform the movie believes it runs on: the player stands in for a Windows projector.
constexpr std::string_view kPlatform = "Windows,32";
constexpr std::string_view kRunMode = "Projector";

constexpr std::string_view kKnown[] = {
    "frame",       "milliSeconds", "ticks",      "timer",         "stageRight",
    "stageBottom", "stageLeft",    "stageTop",   "itemDelimiter", "floatPrecision",
    "platform",    "runMode",      "moviePath",  "movieName",     "environmentPropList",
    "actorList",   "lastFrame",    "frameLabel", "stage",         "stageColor",
    "lastChannel",
};

constexpr std::string_view kSettable[] = {"itemDelimiter", "floatPrecision", "actorList",
                                          "stageColor"};

bool OneOf(std::string_view name, std::span<const std::string_view> names) {
  for (std::string_view n : names) {
    if (SameWord(name, n)) return true;
  }
  return false;
}

// The clock as the script sees it now.
std::int64_t MovieMilliseconds(const MovieClock& clock) {
  return clock.read_milliseconds ? clock.read_milliseconds() : clock.milliseconds;
}

}  // namespace

bool IsMovieProperty(std::string_view name) { return OneOf(name, kKnown); }
bool IsSettableMovieProperty(std::string_view name) { return OneOf(name, kSettable); }

Value MovieProperties::Get(std::string_view name, const MovieClock& clock,
                           const MovieServices& services) const {
  const auto is = [name](std::string_view known) { return SameWord(name, known); };
  if (is("frame")) return Integer(clock.frame);
  if (is("lastFrame")) return Integer(clock.score.scored ? clock.score.last_frame : clock.frame);
  // Director answers 0, not an empty string, for a frame without a label.
  if (is("frameLabel")) {
    const std::string label = clock.score.LabelOf(clock.frame);
    return label.empty() ? Integer(0) : Text(label);
  }
  if (is("milliSeconds")) return Integer(MovieMilliseconds(clock));
  if (is("ticks")) return Integer(MovieMilliseconds(clock) * 60 / 1000);
  if (is("timer")) {
    return Integer((MovieMilliseconds(clock) - timer_start_milliseconds_) * 60 / 1000);
  }
  if (is("lastChannel")) return Integer(sprites::SpriteChannels::kChannelCount);
  if (is("stageRight")) return Integer(clock.stage_width);
  if (is("stageBottom")) return Integer(clock.stage_height);
  if (is("stageLeft") || is("stageTop")) return Integer(0);
  if (is("itemDelimiter")) return Text(std::string_view(&item_delimiter_, 1));
  if (is("platform")) return Text(kPlatform);
  if (is("runMode")) return Text(kRunMode);
  if (is("moviePath")) return Text(services.movie_path);
  if (is("movieName")) return Text(services.movie_name);
  if (is("environmentPropList")) {
    Value list = Value::Adopt(MakePropList());
    for (const auto& [property, value] :
         {std::pair{"platform", kPlatform}, std::pair{"runMode", kRunMode}}) {
      PropListOf(list.get())
          .emplace_back(MakeSymbol(services.symbols->Intern(property)), MakeString(value));
    }
    return list;
  }
  if (const std::string unsupported = UnsupportedMovieProperty(name); !unsupported.empty()) {
    throw RuntimeFault(unsupported);
  }
  const std::string closest = ClosestName(name, kKnown);
  throw RuntimeFault("unknown movie property 'the " + std::string(name) + "'" +
                     (closest.empty() ? "" : " (did you mean 'the " + closest + "'?)"));
}

void MovieProperties::Set(std::string_view name, const MoaMmValue& value,
                          const SymbolTable& symbols) {
  if (SameWord(name, "itemDelimiter")) {
    const std::string text = TextOf(value, symbols);
    if (text.empty()) throw RuntimeFault("'the itemDelimiter' must be one character, got EMPTY");
    // Director keeps the first character of longer text.
    item_delimiter_ = text[0];
    return;
  }
  throw RuntimeFault("'the " + std::string(name) + "' cannot be set");
}

void MovieProperties::StartTimer(const MovieClock& clock) {
  timer_start_milliseconds_ = MovieMilliseconds(clock);
}

}  // namespace host::lingo
