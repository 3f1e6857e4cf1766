#include "recording/recording_error.h"

#include <mutex>
#include <utility>

#include "vfw/capture_drivers.h"

namespace vfwsys::recording {
namespace {

struct LatestError {
  std::mutex mutex;
  std::string text;
};

LatestError& Latest() {
  static auto* const latest = new LatestError();
  return *latest;
}

}  // namespace

void RecordRecordingError(std::string error) {
  auto& latest = Latest();
  const std::lock_guard lock(latest.mutex);
  latest.text = std::move(error);
}

}  // namespace vfwsys::recording

namespace vfw {

std::string LastRecordingError() {
  auto& latest = vfwsys::recording::Latest();
  const std::lock_guard lock(latest.mutex);
  return latest.text;
}

}  // namespace vfw
