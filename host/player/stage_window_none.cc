#include "host/player/stage_window.h"

namespace player {

host::Result<std::unique_ptr<StageWindow>> OpenStageWindow(int, int, const std::string&) {
  return host::HostError{
      "cannot open a window: this player was built without SDL2 (install libsdl2-dev and "
      "build again)"};
}

}  // namespace player
