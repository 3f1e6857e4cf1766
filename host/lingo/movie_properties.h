// The movie's `the` properties as a script reads and sets them: the clock and the score (`the
// frame`, `the lastFrame`, `the frameLabel`, `the milliseconds`, `the ticks`, `the timer`), the
// stage's edges, where the movie is (`the moviePath`, `the movieName`, `the platform`) and the
// settings that change how text is read (`the itemDelimiter`). One per interpreter; `the
// floatPrecision` is the interpreter's own.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/lingo/movie_services.h"
#include "host/values/value.h"

namespace host::lingo {

// Known to the player, whether or not a script may set it.
bool IsMovieProperty(std::string_view name);
// `set the name to ...` is allowed.
bool IsSettableMovieProperty(std::string_view name);

class MovieProperties {
 public:
  // Throws RuntimeFault for a property the player does not have, with the nearest known name.
  Value Get(std::string_view name, const MovieClock& clock, const MovieServices& services) const;
  // Throws RuntimeFault when the value does not fit the property.
  void Set(std::string_view name, const MoaMmValue& value, const SymbolTable& symbols);

  // `startTimer`: `the timer` counts ticks from now.
  void StartTimer(const MovieClock& clock);
  char item_delimiter() const { return item_delimiter_; }

 private:
  char item_delimiter_ = ',';
  std::int64_t timer_start_milliseconds_ = 0;
};

}  // namespace host::lingo
