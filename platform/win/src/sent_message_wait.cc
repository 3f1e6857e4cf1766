#include "sent_message_wait.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <optional>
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

// Both waits: without a deadline, until done() answers true.
bool WaitUntil(const std::function<bool()>& done,
               const std::optional<std::chrono::steady_clock::time_point>& deadline) {
  ThreadInbox& self = *CallingThreadInbox();
  std::unique_lock lock(WindowSystemMutex());
  const ConditionWaiterEntry entry(&self);
  // Once the deadline has passed, done() is asked one last time, so that a condition met just
  // then still counts.
  bool last_time = false;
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
    if (last_time) return false;
    // A stream of sent messages must not keep the wait past its deadline.
    if (deadline && std::chrono::steady_clock::now() >= *deadline) {
      last_time = true;
      continue;
    }
    if (HandleOneSentMessage(self, lock)) continue;
    const auto woken = [&] { return self.wake_requests != wake_requests || !self.queue.empty(); };
    if (!deadline) {
      self.wake.wait(lock, woken);
    } else if (!self.wake.wait_until(lock, *deadline, woken)) {
      last_time = true;
    }
  }
}

}  // namespace

void WaitHandlingSentMessages(const std::function<bool()>& done) { WaitUntil(done, std::nullopt); }

bool WaitHandlingSentMessagesUntil(const std::function<bool()>& done,
                                   std::chrono::steady_clock::time_point deadline) {
  return WaitUntil(done, deadline);
}

void WakeSentMessageWaiters() {
  const std::lock_guard lock(WindowSystemMutex());
  for (ThreadInbox* waiter : ConditionWaiters()) {
    ++waiter->wake_requests;
    waiter->wake.notify_all();
  }
}

}  // namespace winsys
