// The capture settings are process-wide: a test that changes them puts them back.
#pragma once

#include "vfw/capture_drivers.h"

namespace velantor_test {

// No drivers, no dialog responder and the real-time clock.
inline void RestoreCaptureSettings() {
  vfw::SetCaptureDrivers({});
  vfw::SetDialogResponder(nullptr);
  vfw::SetCaptureClock(vfw::ClockMode::kRealTime);
}

}  // namespace velantor_test
