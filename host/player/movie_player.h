// One run of a movie: the Xtras loaded, `startMovie`, `exitFrame` once per frame at the
// movie's tempo (or in lock step with the capture), `stopMovie`, the instances destroyed.
#pragma once

#include "host/player/player_options.h"

namespace player {

// Exit statuses: 0 when the movie ran to its end (frames done, halt, end of the source); 1 for
// a script error or anything else that stopped it (the messages are on standard error); 128 +
// the signal when a stop signal ended it (see stop_signals.h).
int PlayMovie(const PlayerOptions& options);

}  // namespace player
