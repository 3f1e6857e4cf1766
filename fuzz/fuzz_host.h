// The host the fuzz targets call the Xtra through: one DirectorHost with velantor.xtra loaded,
// kept for the whole run, as a player keeps it for a whole movie. Capture windows connect only
// to the synthetic camera, and its clock runs in lock step, so that no input depends on the
// machine's speed and a crash replays from its input alone. The run works in a folder of its
// own, emptied after each input, so that recordings the calls make land there and nowhere else.
#pragma once

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/loader/xtra_registry.h"
#include "host/services/director_host.h"
#include "vfw/capture_drivers.h"

namespace velantor_fuzz {

struct FuzzHost {
  FuzzHost() : registry(director) {
    static char folder[] = "/tmp/velantor-fuzz-XXXXXX";
    if (mkdtemp(folder) == nullptr || chdir(folder) != 0) std::abort();
    // libFuzzer ends a run with exit(); the folder goes with it (the paths it writes to are
    // given absolute by scripts/fuzz.sh, as this changes the working folder).
    std::atexit([] {
      EmptyWorkFolder();
      rmdir(folder);
    });
    director.alerts().set_echo(false);
    vfw::SetCaptureDrivers({[] { return vfw::MakeSyntheticCamera(); }});
    vfw::SetCaptureClock(vfw::ClockMode::kLockStep);
    if (!registry.LoadFile(VELANTOR_XTRA_PATH).ok()) {
      std::fprintf(stderr, "cannot load %s\n", VELANTOR_XTRA_PATH);
      std::abort();
    }
  }

  static void EmptyWorkFolder() {
    DIR* dir = opendir(".");
    if (dir == nullptr) return;
    while (const dirent* entry = readdir(dir)) {
      if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
        unlink(entry->d_name);
      }
    }
    closedir(dir);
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
