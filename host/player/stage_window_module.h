// The SDL2 stage window, libvelantor-sdl-window.so: built apart from velantor-player and loaded
// the first time a movie asks for a window. SDL2 brings the display, audio and input libraries
// of every system it can run on; binding them at every start would cost each movie played
// without a window most of its start-up time. The module sits beside the player.
#pragma once

#include <memory>
#include <string>

#include "host/host_result.h"
#include "host/player/stage_window.h"

namespace player {

// What the module offers: one table, read through the module's single export.
struct StageWindowModule {
  // As OpenStageWindow, once a display has been found.
  host::Result<std::unique_ptr<StageWindow>> (*open)(int width, int height,
                                                     const std::string& title);
};

inline constexpr char kStageWindowModuleEntry[] = "VelantorStageWindowModule";
inline constexpr char kStageWindowModuleFile[] = "libvelantor-sdl-window.so";

}  // namespace player
