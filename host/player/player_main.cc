// velantor-player: runs a Director movie script against the Xtras, headless or in a window.
#include <cstdio>
#include <string>
#include <vector>

#include "host/player/movie_player.h"
#include "host/player/player_options.h"
#include "host/player/stop_signals.h"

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
  return player::PlayMovie(std::get<player::PlayerOptions>(parsed));
}
