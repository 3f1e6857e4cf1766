// A recording that could not write its file, told to the host's capture-problem listener.
// Private to the platform library.
#pragma once

#include <string>

namespace vfwsys::recording {

// Tells the listener once per failure, as it happens. Any thread.
void RecordRecordingError(std::string error);

}  // namespace vfwsys::recording
