#include "dialog_responder.h"

#include <mutex>
#include <utility>

namespace vfwsys {
namespace {

struct Responder {
  std::mutex mutex;
  // Guarded by mutex.
  vfw::DialogResponder answer;
};

Responder& TheResponder() {
  static auto* const responder = new Responder();
  return *responder;
}

}  // namespace

bool AskDialogResponder(vfw::DialogRequest& request) {
  vfw::DialogResponder answer;
  {
    auto& responder = TheResponder();
    const std::lock_guard lock(responder.mutex);
    answer = responder.answer;
  }
  // A copy, so that a responder that replaces itself does not pull the rug from under the call.
  return answer ? answer(request) : false;
}

}  // namespace vfwsys

namespace vfw {

void SetDialogResponder(DialogResponder responder) {
  auto& the_responder = vfwsys::TheResponder();
  {
    const std::lock_guard lock(the_responder.mutex);
    the_responder.answer.swap(responder);
  }
}

}  // namespace vfw
