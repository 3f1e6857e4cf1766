// The latest recording failure, for vfw::LastRecordingError(). Private to the platform library.
#pragma once

#include <string>

namespace vfwsys::recording {

// Any thread.
void RecordRecordingError(std::string error);

}  // namespace vfwsys::recording
