#include "thread_inbox.h"

#include <utility>

#include "window_destruction.h"

namespace winsys {
namespace {

// With the lock held: the root of the tree `hwnd` belongs to. A window's ancestors all belong
// to the same thread, so they are all in its inbox's list too.
HWND RootOf(HWND hwnd) {
  for (auto window = LookUpWindow(hwnd); window && window->parent != 0;) {
    auto parent = LookUpWindow(window->parent);
    if (!parent) break;
    hwnd = window->parent;
    window = std::move(parent);
  }
  return hwnd;
}

// Runs on the exiting thread, after its own code has returned.
void RetireInbox(ThreadInbox& inbox) {
  {
    const std::lock_guard lock(WindowSystemMutex());
    inbox.closed = true;
    for (const auto& sent : inbox.queue) CompleteSentMessage(*sent, 0);
    inbox.queue.clear();
  }
  // The windows get their WM_DESTROY here, on their own thread, so procedures can let go of
  // what they hold, as they would for DestroyWindow.
  for (;;) {
    HWND root = 0;
    {
      const std::lock_guard lock(WindowSystemMutex());
      if (inbox.windows.empty()) break;
      root = RootOf(inbox.windows.front());
    }
    // Fails only for a tree already being destroyed, which an exiting thread cannot have
    // left behind; stop rather than spin should that ever change.
    if (!DestroyWindowTree(root)) break;
  }
}

struct InboxHolder {
  std::shared_ptr<ThreadInbox> inbox;

  InboxHolder() = default;
  InboxHolder(const InboxHolder&) = delete;
  InboxHolder& operator=(const InboxHolder&) = delete;
  ~InboxHolder() {
    if (inbox) RetireInbox(*inbox);
  }
};

thread_local InboxHolder t_inbox;

}  // namespace

const std::shared_ptr<ThreadInbox>& CallingThreadInbox() {
  if (!t_inbox.inbox) t_inbox.inbox = std::make_shared<ThreadInbox>();
  return t_inbox.inbox;
}

bool CallingThreadOwns(const Window& window) { return t_inbox.inbox == window.owner; }

bool HandleOneSentMessage(ThreadInbox& inbox, std::unique_lock<std::mutex>& lock) {
  if (inbox.queue.empty()) return false;
  const std::shared_ptr<SentMessage> sent = std::move(inbox.queue.front());
  inbox.queue.pop_front();
  LRESULT result = 0;
  if (!sent->window->dead) {
    lock.unlock();
    result = sent->window->procedure(sent->hwnd, sent->message, sent->wParam, sent->lParam);
    lock.lock();
  }
  CompleteSentMessage(*sent, result);
  return true;
}

void CompleteSentMessage(SentMessage& sent, LRESULT result) {
  sent.result = result;
  sent.done = true;
  sent.sender->wake.notify_all();
}

void ReleaseSentMessagesTo(const Window& window) {
  auto& queue = window.owner->queue;
  for (auto it = queue.begin(); it != queue.end();) {
    if ((*it)->window.get() == &window) {
      CompleteSentMessage(**it, 0);
      it = queue.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace winsys
