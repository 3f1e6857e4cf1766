// The process-wide registry of window classes, by exact name.
#pragma once

#include "win/win_window.h"

namespace winsys {

// The procedure of the class registered under `name`, or null when none is.
WNDPROC FindWindowClassProcedure(const char* name);

}  // namespace winsys
