// Each thread's inbox of messages that other threads have sent to its windows.
//
// A cross-thread SendMessageA queues a SentMessage in the owner's inbox and waits on its own
// inbox's condition variable, handling what is sent to its own windows meanwhile, until the
// owner completes the message. Completing always notifies the sender, so a sender sleeps only
// while it has nothing to do. Everything here is guarded by WindowSystemMutex().
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "window_state.h"

namespace winsys {

struct SentMessage {
  std::shared_ptr<Window> window;
  HWND hwnd = 0;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  std::shared_ptr<ThreadInbox> sender;
  LRESULT result = 0;
  bool done = false;
};

struct ThreadInbox {
  // Waited on only by the inbox's own thread.
  std::condition_variable wake;
  std::deque<std::shared_ptr<SentMessage>> queue;
  // Every live window the thread owns.
  std::vector<HWND> windows;
  // Bumped by WakeSentMessageWaiters(), so that a waiter notices wake-ups it slept through.
  std::uint64_t wake_requests = 0;
  // Set when the thread starts to exit: it takes no more messages and creates no windows.
  bool closed = false;
};

// The calling thread's inbox, made on first use. When the thread exits, its inbox is closed,
// the senders still waiting on it get 0, and its windows are destroyed.
const std::shared_ptr<ThreadInbox>& CallingThreadInbox();

// Whether the calling thread owns `window`; makes no inbox for a thread that has none.
bool CallingThreadOwns(const Window& window);

// With `lock` held on WindowSystemMutex(): handles the oldest message in `inbox`, dropping the
// lock while the procedure runs. Answers false when the inbox was empty.
bool HandleOneSentMessage(ThreadInbox& inbox, std::unique_lock<std::mutex>& lock);

// With the lock held: hands the sender its answer and wakes it.
void CompleteSentMessage(SentMessage& sent, LRESULT result);

// With the lock held: answers 0 to every sender still waiting on a message to `window`.
void ReleaseSentMessagesTo(const Window& window);

}  // namespace winsys
