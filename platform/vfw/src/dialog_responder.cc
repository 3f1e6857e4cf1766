#include "dialog_responder.h"

#include <utility>

#include "host_callback.h"

namespace vfwsys {
namespace {

HostCallback<vfw::DialogResponder>& TheResponder() {
  static auto* const responder = new HostCallback<vfw::DialogResponder>();
  return *responder;
}

}  // namespace

bool AskDialogResponder(vfw::DialogRequest& request) {
  // A copy, so that a responder that replaces itself does not pull the rug from under the call.
  const vfw::DialogResponder answer = TheResponder().Get();
  return answer ? answer(request) : false;
}

}  // namespace vfwsys

namespace vfw {

void SetDialogResponder(DialogResponder responder) {
  vfwsys::TheResponder().Set(std::move(responder));
}

}  // namespace vfw
