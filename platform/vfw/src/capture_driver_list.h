// The host's list of capture drivers, and telling the host what went wrong with one. Private to
// the platform library.
#pragma once

#include <memory>
#include <string>

#include "vfw/capture_drivers.h"

namespace vfwsys {

// A new, unconnected driver from the list's factory at `index`; null with *error saying why
// when there is none. Runs the factory on the calling thread, outside every lock.
std::unique_ptr<vfw::CaptureDriver> MakeCaptureDriver(WPARAM index, std::string* error);

// Tells the host's capture-problem listener, once per failure, as it happens. Any thread.
void RecordDriverError(std::string error);

}  // namespace vfwsys
