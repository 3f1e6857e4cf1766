#include "host/player/stage_window.h"

namespace player {

std::unique_ptr<StageWindow> OpenStageWindow(int, int, const std::string&, std::string* error) {
  *error =
      "cannot open a window: this player was built without SDL2 (install libsdl2-dev and "
      "build again)";
  return nullptr;
}

}  // namespace player
