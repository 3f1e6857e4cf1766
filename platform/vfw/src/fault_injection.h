// The faults a test asked for with vfw::InjectFault, taken where the platform meets the system.
// Private to the platform library; any thread.
#pragma once

#include "vfw/capture_drivers.h"

namespace vfwsys {

// Counts one operation of `kind`: the errno code it is to fail with when it is the one a test
// asked to fail, else 0.
// Exported for the platform's FFmpeg module (ffmpeg_module.h), which counts its reads and
// writes against the same switches.
VELANTOR_VFW_API int TakeInjectedFault(vfw::Fault kind);

}  // namespace vfwsys
