#include "sent_message_wait.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

#include "thread_inbox.h"
#include "window_state.h"

namespace winsys {
namespace {

// Guarded by WindowSystemMutex(). A thread appears once per wait it is in, since a procedure
// it runs while waiting may wait again.
std::vector<ThreadInbox*>& ConditionWaiters() {
  static auto* const waiters = new std::vector<ThreadInbox*>();
  return *waiters;
}

class ConditionWaiterEntry {
 public:
  explicit ConditionWaiterEntry(ThreadInbox* inbox) : inbox_(inbox) {
    ConditionWaiters().push_back(inbox_);
  }
  ~ConditionWaiterEntry() {
    auto& waiters = ConditionWaiters();
    waiters.erase(std::find(waiters.begin(), waiters.end(), inbox_));
  }
  ConditionWaiterEntry(const ConditionWaiterEntry&) = delete;
  ConditionWaiterEntry& operator=(const ConditionWaiterEntry&) = delete;

 private:
  ThreadInbox* inbox_;
};

}  // namespace

void WaitHandlingSentMessages(const std::function<bool()>& done) {
  WaitHandlingSentMessagesUntil(done, std::chrono::steady_clock::time_point::max());
}

bool WaitHandlingSentMessagesUntil(const std::function<bool()>& done,
                                   std::chrono::steady_clock::time_point deadline) {
  ThreadInbox& self = *CallingThreadInbox();
  std::unique_lock lock(WindowSystemMutex());
  const ConditionWaiterEntry entry(&self);
  for (;;) {
    // Read before done() is asked, so that a wake-up arriving while it runs is not slept
    // through.
    const std::uint64_t wake_requests = self.wake_requests;
    lock.unlock();
    bool finished = false;
    try {
      finished = done();
    } catch (...) {
      lock.lock();  // The waiter entry leaves the list under the lock.
      throw;
    }
    lock.lock();
    if (finished) return true;
    if (HandleOneSentMessage(self, lock)) continue;
    const auto woken = [&] { return self.wake_requests != wake_requests || !self.queue.empty(); };
    if (deadline == std::chrono::steady_clock::time_point::max()) {
      self.wake.wait(lock, woken);
    } else if (!self.wake.wait_until(lock, deadline, woken)) {
      return false;
    }
  }
}

void WakeSentMessageWaiters() {
  const std::lock_guard lock(WindowSystemMutex());
  for (ThreadInbox* waiter : ConditionWaiters()) {
    ++waiter->wake_requests;
    waiter->wake.notify_all();
  }
}

}  // namespace winsys
