#include <chrono>
#include <mutex>

#include "thread_inbox.h"
#include "win/win_message_wait.h"
#include "window_state.h"

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* /*handles*/, BOOL /*waitAll*/,
                                DWORD milliseconds, DWORD /*wakeMask*/) {
  if (count != 0) return WAIT_FAILED;
  winsys::ThreadInbox& self = *winsys::CallingThreadInbox();
  std::unique_lock lock(winsys::WindowSystemMutex());
  // Senders notify the inbox as they queue; other wake-ups find the queue empty and wait on.
  const auto message_waiting = [&self] { return !self.queue.empty(); };
  if (milliseconds == INFINITE) {
    self.wake.wait(lock, message_waiting);
    return WAIT_OBJECT_0;
  }
  return self.wake.wait_for(lock, std::chrono::milliseconds(milliseconds), message_waiting)
             ? WAIT_OBJECT_0
             : WAIT_TIMEOUT;
}
