// The system beep.
#pragma once

#include "win/win_types.h"

inline constexpr UINT MB_SIMPLE_BEEP = 0xFFFFFFFFu;

// Sounds the beep of the given type. Always TRUE.
VELANTOR_WIN_API BOOL MessageBeep(UINT type);
