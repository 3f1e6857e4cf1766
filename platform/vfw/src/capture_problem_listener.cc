#include "capture_problem_listener.h"

#include <utility>

#include "host_callback.h"

namespace vfwsys {
namespace {

// Never destroyed: a recording's writer thread may still fail while the process exits.
HostCallback<vfw::CaptureProblemListener>& TheListener() {
  static auto* const listener = new HostCallback<vfw::CaptureProblemListener>();
  return *listener;
}

}  // namespace

void TellCaptureProblem(vfw::CaptureProblem::Kind kind, std::string reason) {
  const vfw::CaptureProblemListener tell = TheListener().Get();
  if (tell) tell(vfw::CaptureProblem{kind, std::move(reason)});
}

}  // namespace vfwsys

namespace vfw {

void SetCaptureProblemListener(CaptureProblemListener listener) {
  vfwsys::TheListener().Set(std::move(listener));
}

}  // namespace vfw
