// DrawDib: drawing frames into a device context.
#pragma once

#include "win/win_types.h"

using HDRAWDIB = std::uint32_t;

// A new drawing handle; 0 when none can be made.
VELANTOR_WIN_API HDRAWDIB DrawDibOpen();
// Closes the handle; FALSE for a handle that names none.
VELANTOR_WIN_API BOOL DrawDibClose(HDRAWDIB handle);
