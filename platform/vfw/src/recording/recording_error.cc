#include "recording/recording_error.h"

#include <utility>

#include "capture_problem_listener.h"

namespace vfwsys::recording {

void RecordRecordingError(std::string error) {
  TellCaptureProblem(vfw::CaptureProblem::Kind::kRecording, std::move(error));
}

}  // namespace vfwsys::recording
