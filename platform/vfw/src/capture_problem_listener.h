// Telling the host's capture-problem listener. Private to the platform library.
#pragma once

#include <string>

#include "vfw/capture_drivers.h"

namespace vfwsys {

// Calls the listener the host set, on the calling thread, outside every lock; nothing when it
// set none. Any thread.
void TellCaptureProblem(vfw::CaptureProblem::Kind kind, std::string reason);

}  // namespace vfwsys
