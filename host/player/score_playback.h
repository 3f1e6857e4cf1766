// Plays a movie's score into the interpreter, frame by frame: as the playhead enters a frame,
// the sprite spans that leave get `endSprite` and lose their behaviours, the frame script
// changes when the frame's stretch has another, and the spans that start get their behaviours
// (every channel's attached first, lowest channel first) and then `beginSprite`. A `go` that
// stays inside a span keeps its sprite, as Director's playhead does. Host thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/cast/cast_library.h"
#include "host/host_result.h"
#include "host/lingo/interpreter.h"
#include "host/lingo/movie_scripts.h"
#include "host/lingo/score_frames.h"
#include "host/score/score.h"
#include "host/sprites/sprite_channels.h"
#include "host/values/symbol_table.h"

namespace player {

// Whether every script the score names is a behaviour of the movie: "FILE:LINE: ..." if not.
host::Status CheckScoreScripts(const host::score::Score& score, const host::lingo::Movie& movie);

// Whether every member the score's sprites name by name is in `cast` (null: no members):
// "FILE:LINE: ..." if not. Numbers need no check: a sprite of an empty member shows nothing.
host::Status CheckScoreMembers(const host::score::Score& score, const cast::CastLibrary* cast);

// The frames and labels scripts see.
host::lingo::ScoreFrames FramesOf(const host::score::Score& score);

// A behaviour's parameters as the property list Lingo gives it: integers, floats, strings,
// true and false as 1 and 0, a string starting with `#` as the symbol, arrays as lists.
host::Value ParametersOf(const host::score::BehaviourUse& use, host::SymbolTable& symbols);

class ScorePlayback {
 public:
  // The score, interpreter, symbols, channels and cast must outlive the playback. The spans
  // set `channels` as sprite_channels.h says, their members found in `cast`; null channels
  // leave the spans as behaviours only.
  ScorePlayback(const host::score::Score& score, host::lingo::Interpreter& interpreter,
                host::SymbolTable& symbols, sprites::SpriteChannels* channels = nullptr,
                const cast::CastLibrary* cast = nullptr)
      : score_(score),
        interpreter_(interpreter),
        symbols_(symbols),
        channels_(channels),
        cast_(cast) {}

  // Ends what `frame` does not hold and begins what it does; the first failure or halt ends it.
  host::lingo::Outcome Enter(int frame);
  // The movie stops: every sprite and the frame script end.
  host::lingo::Outcome EndAll();

 private:
  host::lingo::Outcome EndSprite(int channel);
  host::lingo::Outcome EndFrameScript();
  // What the span sets in its channel as it begins.
  sprites::SpanSprite SpanOf(const host::score::SpriteSpan& span) const;
  // Channels whose puppet went off take the span playing there, or end.
  void ReclaimReleased();

  const host::score::Score& score_;
  host::lingo::Interpreter& interpreter_;
  host::SymbolTable& symbols_;
  sprites::SpriteChannels* channels_;
  const cast::CastLibrary* cast_;
  // The span playing in each channel, by its index in score_.sprites.
  std::map<int, std::size_t> playing_;
  // The frame script playing, by index, or -1.
  int frame_script_ = -1;
};

}  // namespace player
