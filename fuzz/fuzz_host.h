// The host the fuzz targets call the Xtra through: one DirectorHost with velantor.xtra loaded,
// kept for the whole run, as a player keeps it for a whole movie. Capture windows connect only
// to the synthetic camera, and its clock runs in lock step, so that no input depends on the
// machine's speed and a crash replays from its input alone.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "host/loader/xtra_registry.h"
#include "host/services/director_host.h"
#include "vfw/capture_drivers.h"

namespace velantor_fuzz {

struct FuzzHost {
  FuzzHost() : registry(director) {
    director.alerts().set_echo(false);
    vfw::SetCaptureDrivers({[] { return vfw::MakeSyntheticCamera(); }});
    vfw::SetCaptureClock(vfw::ClockMode::kLockStep);
    if (!registry.LoadFile(VELANTOR_XTRA_PATH).ok()) {
      std::fprintf(stderr, "cannot load %s\n", VELANTOR_XTRA_PATH);
      std::abort();
    }
  }

  host::DirectorHost director;
  host::XtraRegistry registry;
};

// Made on first use and never destroyed: libFuzzer may end the process from any input.
inline FuzzHost& TheFuzzHost() {
  static FuzzHost* const fuzz_host = new FuzzHost();
  return *fuzz_host;
}

}  // namespace velantor_fuzz
