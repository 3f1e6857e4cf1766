#include "sent_message_wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "tests/platform/recorded_window.h"
#include "tests/platform/task_thread.h"
#include "win/win_window.h"

namespace platform_test {
namespace {

using winsys::WaitHandlingSentMessages;
using winsys::WaitHandlingSentMessagesUntil;
using winsys::WakeSentMessageWaiters;

TEST(WaitHandlingSentMessagesTest, ReturnsAtOnceWhenAlreadyDone) {
  int asked = 0;
  WaitHandlingSentMessages([&] {
    ++asked;
    return true;
  });
  EXPECT_EQ(asked, 1);
}

// The bounded wait gives up at its deadline when nothing makes the condition true, and still
// handles the sends that arrive before it.
TEST(WaitHandlingSentMessagesTest, BoundedWaitGivesUpAtItsDeadline) {
  WindowRecorder recorder;
  const HWND window = CreateRecordedWindow(recorder);
  ASSERT_NE(window, 0u);
  TaskThread sender;
  auto answer = sender.Run([window] { return SendMessageA(window, WM_USER, 0, 0); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
  EXPECT_FALSE(winsys::WaitHandlingSentMessagesUntil([] { return false; }, deadline));
  EXPECT_GE(std::chrono::steady_clock::now(), deadline);
  EXPECT_TRUE(winsys::WaitHandlingSentMessagesUntil(
      [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
      std::chrono::steady_clock::now() + kGenerousTimeout));
  EXPECT_EQ(recorder.Received(WM_USER).size(), 1u);
  EXPECT_TRUE(DestroyWindow(window));
}

// The shutdown the capture window needs: its owner waits for a worker that, before it
// finishes, sends to the owner's window. Waiting without handling those sends would deadlock.
TEST(WaitHandlingSentMessagesTest, HandlesSendsFromTheThreadItWaitsFor) {
  WindowRecorder recorder([](HWND, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
    return message == WM_USER ? static_cast<LRESULT>(wParam) + 1 : 0;
  });
  TaskThread owner;
  TaskThread worker;
  const HWND window = owner.Run([&] { return CreateRecordedWindow(recorder); }).get();
  ASSERT_NE(window, 0u);
  constexpr int kMessages = 20;

  std::mutex mutex;
  bool finished = false;
  auto worker_right = worker.Run([&] {
    bool right = true;
    for (int i = 0; i < kMessages; ++i)
      right = right && SendMessageA(window, WM_USER, i, 0) == i + 1;
    {
      const std::lock_guard lock(mutex);
      finished = true;
    }
    WakeSentMessageWaiters();
    return right;
  });
  auto waited = owner.Run([&] {
    // done() takes the caller's own lock, which the worker holds while it changes the state.
    WaitHandlingSentMessages([&] {
      const std::lock_guard lock(mutex);
      return finished;
    });
  });

  ASSERT_TRUE(ReadyInTime(waited));
  ASSERT_TRUE(ReadyInTime(worker_right));
  EXPECT_TRUE(worker_right.get());
  const auto received = recorder.Received(WM_USER);
  EXPECT_EQ(received.size(), static_cast<std::size_t>(kMessages));
  for (const auto& message : received) EXPECT_EQ(message.thread, owner.id());
  EXPECT_TRUE(owner.Run([&] { return DestroyWindow(window); }).get());
}

// The wake-up lands while the condition is being asked, after it has read false: the waiter
// must ask again rather than sleep through it.
TEST(WaitHandlingSentMessagesTest, WakeDuringTheConditionIsNotLost) {
  TaskThread waiter;
  TaskThread waker;
  std::atomic<bool> done{false};
  auto asked = waiter.Run([&] {
    int asked = 0;
    WaitHandlingSentMessages([&] {
      const bool seen = done.load();
      if (++asked == 1) {
        waker
            .Run([&] {
              done.store(true);
              WakeSentMessageWaiters();
            })
            .get();
      }
      return seen;
    });
    return asked;
  });
  ASSERT_TRUE(ReadyInTime(asked));
  EXPECT_EQ(asked.get(), 2);
}

TEST(WaitHandlingSentMessagesTest, NestedWaitInsideAHandledMessage) {
  std::atomic<bool> inner_done{false};
  std::atomic<bool> outer_done{false};
  std::promise<void> inner_began;
  WindowRecorder recorder([&](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
    if (message != WM_USER) return 0;
    inner_began.set_value();
    WaitHandlingSentMessages([&] { return inner_done.load(); });
    return 1;
  });
  TaskThread owner;
  TaskThread sender;
  TaskThread waker;
  const HWND window = owner.Run([&] { return CreateRecordedWindow(recorder); }).get();
  ASSERT_NE(window, 0u);
  auto wake_with = [&](std::atomic<bool>& flag) {
    waker
        .Run([&] {
          flag.store(true);
          WakeSentMessageWaiters();
        })
        .get();
  };

  auto outer = owner.Run([&] { WaitHandlingSentMessages([&] { return outer_done.load(); }); });
  auto answer = sender.Run([&] { return SendMessageA(window, WM_USER, 0, 0); });
  ASSERT_TRUE(ReadyInTime(inner_began.get_future()));
  wake_with(inner_done);
  ASSERT_TRUE(ReadyInTime(answer));
  EXPECT_EQ(answer.get(), 1);
  EXPECT_NE(outer.wait_for(std::chrono::seconds(0)), std::future_status::ready)
      << "the outer wait goes on until its own condition holds";
  wake_with(outer_done);
  ASSERT_TRUE(ReadyInTime(outer));
  EXPECT_TRUE(owner.Run([&] { return DestroyWindow(window); }).get());
}

// The waiting thread then exits; a wake-up that still found it listed would touch its freed
// inbox, which AddressSanitizer reports.
TEST(WaitHandlingSentMessagesTest, ExceptionFromConditionLeavesTheWaitCleanly) {
  TaskThread waiter;
  auto thrown = waiter.Run(
      [] { WaitHandlingSentMessages([]() -> bool { throw std::runtime_error("condition"); }); });
  EXPECT_THROW(thrown.get(), std::runtime_error);
  auto asked = waiter.Run([] {
    int asked = 0;
    WaitHandlingSentMessages([&] { return ++asked == 1; });
    return asked;
  });
  EXPECT_EQ(asked.get(), 1);
  waiter.Stop();
  WakeSentMessageWaiters();
}

// The deadline bounds the wait whatever the condition does; a condition met in time, or met
// only by the last ask at the deadline, counts.
TEST(WaitHandlingSentMessagesUntilTest, AnswersWhetherTheConditionWasMetByTheDeadline) {
  using Clock = std::chrono::steady_clock;
  const auto soon = [] { return Clock::now() + std::chrono::milliseconds(50); };
  EXPECT_FALSE(WaitHandlingSentMessagesUntil([] { return false; }, soon()));
  EXPECT_FALSE(WaitHandlingSentMessagesUntil([] { return false; }, Clock::now()))
      << "a deadline already past";
  EXPECT_TRUE(WaitHandlingSentMessagesUntil([] { return true; }, Clock::now()));
  const auto deadline = soon();
  EXPECT_TRUE(WaitHandlingSentMessagesUntil([&] { return Clock::now() >= deadline; }, deadline))
      << "asked once more at the deadline";

  TaskThread waiter;
  std::atomic<bool> done{false};
  auto woken = waiter.Run([&] {
    return WaitHandlingSentMessagesUntil([&] { return done.load(); },
                                         Clock::now() + kGenerousTimeout);
  });
  done = true;
  WakeSentMessageWaiters();
  ASSERT_TRUE(ReadyInTime(woken));
  EXPECT_TRUE(woken.get());
}

// Sends that keep arriving do not hold the wait past its deadline.
TEST(WaitHandlingSentMessagesUntilTest, HandlesSendsUntilTheDeadlineAndNoLonger) {
  WindowRecorder recorder([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 1; });
  TaskThread owner;
  TaskThread sender;
  const HWND window = owner.Run([&] { return CreateRecordedWindow(recorder); }).get();
  ASSERT_NE(window, 0u);
  std::atomic<bool> stop{false};
  auto sending = sender.Run([&] {
    while (!stop) SendMessageA(window, WM_USER, 0, 0);
  });
  auto waited = owner.Run([] {
    return WaitHandlingSentMessagesUntil(
        [] { return false; }, std::chrono::steady_clock::now() + std::chrono::milliseconds(100));
  });
  ASSERT_TRUE(ReadyInTime(waited));
  EXPECT_FALSE(waited.get());
  EXPECT_FALSE(recorder.Received(WM_USER).empty());
  stop = true;
  // The sender's last send is answered once the owner handles messages again.
  auto drained = owner.Run([&] {
    MSG msg{};
    while (sending.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
      PeekMessageA(&msg, 0, 0, 0, PM_NOREMOVE);
    }
  });
  ASSERT_TRUE(ReadyInTime(drained));
  EXPECT_TRUE(owner.Run([&] { return DestroyWindow(window); }).get());
}

}  // namespace
}  // namespace platform_test
