// velantor-player: runs a Director movie script against the Xtras, headless or in a window.
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "host/player/movie_player.h"
#include "host/player/player_options.h"
#include "host/player/stop_signals.h"

namespace {

// Whatever escapes the player is reported with the movie it was playing and ends the run
// with status 1, never with an abort.
int Play(const player::PlayerOptions& options) {
  const std::string movie = options.script.string();
  try {
    return player::PlayMovie(options);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "velantor-player: %s: out of memory\n", movie.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velantor-player: %s: %s\n", movie.c_str(), e.what());
  } catch (...) {
    std::fprintf(stderr, "velantor-player: %s: stopped by an unknown error\n", movie.c_str());
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const player::ParsedCommandLine parsed = player::ParseCommandLine(args);
  if (std::holds_alternative<player::HelpRequested>(parsed)) {
    std::fputs(player::HelpText().c_str(), stdout);
    return 0;
  }
  if (const auto* error = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "velantor-player: %s\nTry 'velantor-player --help'.\n", error->c_str());
    return 2;
  }
  player::InstallStopSignalHandlers();
  return Play(std::get<player::PlayerOptions>(parsed));
}
