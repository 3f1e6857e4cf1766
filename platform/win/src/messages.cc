#include <memory>
#include <mutex>

#include "thread_inbox.h"
#include "win/win_window.h"
#include "window_state.h"

using winsys::SentMessage;
using winsys::WindowSystemMutex;

LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto window = winsys::LookUpWindow(hwnd);
  if (!window) return 0;
  const auto& self = winsys::CallingThreadInbox();
  if (window->owner == self) return window->procedure(hwnd, message, wParam, lParam);

  std::unique_lock lock(WindowSystemMutex());
  if (window->dead || window->owner->closed) return 0;
  const auto sent = std::make_shared<SentMessage>(
      SentMessage{window, hwnd, message, wParam, lParam, self, /*result=*/0, /*done=*/false});
  window->owner->queue.push_back(sent);
  window->owner->wake.notify_all();
  // Handling what is sent to this thread meanwhile is what keeps two threads that send to
  // each other out of deadlock.
  while (!sent->done) {
    if (!winsys::HandleOneSentMessage(*self, lock)) self->wake.wait(lock);
  }
  return sent->result;
}

LRESULT DefWindowProcA(HWND /*hwnd*/, UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  return 0;
}

BOOL PeekMessageA(MSG* /*msg*/, HWND /*hwnd*/, UINT /*filterMin*/, UINT /*filterMax*/,
                  UINT /*removeFlags*/) {
  const auto& self = winsys::CallingThreadInbox();
  std::unique_lock lock(WindowSystemMutex());
  while (winsys::HandleOneSentMessage(*self, lock)) {
  }
  return FALSE;
}
