// What a running movie script reaches outside itself: the message window, alerts, the Xtras,
// the stage and the movie's clock. The player fills these in; tests fill in their own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "host/cast/cast_library.h"
#include "host/input/input_state.h"
#include "host/lingo/score_frames.h"
#include "host/loader/xtra_registry.h"
#include "host/sprites/movie_stage.h"
#include "host/values/symbol_table.h"

namespace host::lingo {

struct MovieClock {
  // The movie frame being played, from 1.
  int frame = 1;
  // The frames of the score and their labels: `the lastFrame`, `marker()`, `go "label"`.
  ScoreFrames score;
  // Time since the movie started, in milliseconds; `the ticks` are sixtieths of a second of it.
  // Read afresh each time a script asks, so that it moves inside a handler too. Null: the
  // clock stands at `milliseconds`, which its owner moves (lock step counts movie time so).
  std::function<std::int64_t()> read_milliseconds;
  std::int64_t milliseconds = 0;
  // Frames a second the movie plays at: the player sets it before the first frame, and
  // `puppetTempo` changes it from the next frame on.
  int tempo = 30;
  int stage_width = 640;
  int stage_height = 480;
};

struct MovieServices {
  // Symbols the script interns and the Xtras share. Required.
  SymbolTable* symbols = nullptr;
  // The Xtras `xtra "name"` finds; null when none are loaded.
  XtraRegistry* xtras = nullptr;
  // One line of the message window, e.g. `-- [1, 2]`. Null drops the lines.
  std::function<void(const std::string& line)> print;
  // The text of an `alert`. Must not wait for anyone. Null drops alerts.
  std::function<void(const std::string& text)> alert;
  // Asked after every Xtra call: true when the Xtra called the movie's `halt`.
  std::function<bool()> halt_requested;
  // `updateStage`.
  std::function<void()> update_stage;
  // `the moviePath` (the movie's folder, with a separator at the end) and `the movieName`.
  std::string movie_path;
  std::string movie_name;
  // The seed of `random`.
  std::uint32_t random_seed = 1;
  // The movie's cast library 1; null: no members.
  cast::CastLibrary* cast = nullptr;
  // The sprite channels and stage colour the player composes the stage from; null: the
  // interpreter keeps its own, which nothing draws.
  sprites::MovieStage* stage = nullptr;
  // The mouse and the keyboard as the player's input model keeps them; null: a mouse that never
  // moved and no key pressed.
  const input::InputState* input = nullptr;
};

}  // namespace host::lingo
