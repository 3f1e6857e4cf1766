// Ctrl-C (SIGINT) and SIGTERM while a movie plays. The first asks the movie to stop the way it
// ends on its own: no more frames, `stopMovie`, recordings finished, the last picture written,
// then the exit status 128 + the signal. A second quits at once with that status.
#pragma once

namespace player {

// Takes over SIGINT and SIGTERM for the rest of the process. The handler only records the
// signal, which is all a handler may safely do; the movie loop asks StopSignal().
void InstallStopSignalHandlers();

// The first stop signal received since the handlers were installed, or 0.
int StopSignal();

// What to print when the loop notices `signal`, e.g. "Ctrl-C (SIGINT)".
const char* StopSignalName(int signal);

}  // namespace player
