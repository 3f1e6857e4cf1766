#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <latch>
#include <thread>
#include <vector>

#include "tests/platform/recorded_window.h"
#include "tests/platform/task_thread.h"
#include "win/win_window.h"

namespace platform_test {
namespace {

constexpr UINT kProbe = WM_USER + 100;

LRESULT SumOfParameters(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  return message == WM_USER ? static_cast<LRESULT>(wParam) * 1000 + lParam : 0;
}

// The way the host polls: handles what other threads sent to this thread's windows until the
// future is ready. False if it never becomes ready.
template <class Future>
bool PumpMessagesUntilReady(const Future& future) {
  const auto deadline = std::chrono::steady_clock::now() + kGenerousTimeout;
  MSG msg{};
  while (std::chrono::steady_clock::now() < deadline) {
    PeekMessageA(&msg, 0, 0, 0, PM_NOREMOVE);
    if (future.wait_for(std::chrono::milliseconds(1)) == std::future_status::ready) return true;
  }
  return false;
}

// A thread that sends messages and, with a window of its own, can show that it is blocked in
// a cross-thread send: only there does it handle messages sent to that window.
class SenderThread {
 public:
  SenderThread() {
    probe_window_ = thread_.Run([this] { return CreateRecordedWindow(probe_recorder_); }).get();
  }

  std::future<LRESULT> Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return thread_.Run([=] { return SendMessageA(hwnd, message, wParam, lParam); });
  }

  // Answers once the thread is waiting in the send started last, its message queued; false if
  // that never happens. The probe goes from a thread of its own, since a thread blocked in a
  // send handles what is sent to its own windows, which would spoil the caller's test.
  bool AwaitBlockedInSend() {
    TaskThread prober;
    return ReadyInTime(prober.Run([this] { return SendMessageA(probe_window_, kProbe, 0, 0); }));
  }

 private:
  WindowRecorder probe_recorder_;
  HWND probe_window_ = 0;
  TaskThread thread_;
};

TEST(CrossThreadSendTest, HandledOnOwnerThreadInsidePeekMessage) {
  WindowRecorder recorder(&SumOfParameters);
  const HWND window = CreateRecordedWindow(recorder);
  ASSERT_NE(window, 0u);
  SenderThread sender;

  auto answer = sender.Send(window, WM_USER, 7, 3);
  ASSERT_TRUE(sender.AwaitBlockedInSend());
  EXPECT_TRUE(recorder.Received(WM_USER).empty()) << "handled only when the owner peeks";
  ASSERT_TRUE(PumpMessagesUntilReady(answer));

  EXPECT_EQ(answer.get(), 7003);
  const auto received = recorder.Received(WM_USER);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].thread, std::this_thread::get_id());
  EXPECT_EQ(received[0].hwnd, window);
  EXPECT_TRUE(DestroyWindow(window));
}

TEST(CrossThreadSendTest, ManySendersAllGetTheirOwnAnswers) {
  WindowRecorder recorder(&SumOfParameters);
  const HWND window = CreateRecordedWindow(recorder);
  ASSERT_NE(window, 0u);
  constexpr int kSenders = 4;
  constexpr int kMessagesEach = 50;

  std::vector<std::future<bool>> all_right;
  std::vector<std::unique_ptr<TaskThread>> senders;
  for (int s = 0; s < kSenders; ++s) {
    senders.push_back(std::make_unique<TaskThread>());
    all_right.push_back(senders.back()->Run([=] {
      bool right = true;
      for (int m = 0; m < kMessagesEach; ++m) {
        right = right && SendMessageA(window, WM_USER, s, m) == s * 1000 + m;
      }
      return right;
    }));
  }
  for (auto& right : all_right) {
    ASSERT_TRUE(PumpMessagesUntilReady(right));
    EXPECT_TRUE(right.get());
  }

  const auto received = recorder.Received(WM_USER);
  EXPECT_EQ(received.size(), static_cast<std::size_t>(kSenders * kMessagesEach));
  for (const auto& message : received) EXPECT_EQ(message.thread, std::this_thread::get_id());
  EXPECT_TRUE(DestroyWindow(window));
}

// Two threads send to each other's windows at once. Each procedure waits until the other is
// running too, which happens only if each thread handles the incoming message while it is
// itself blocked in its own send.
TEST(CrossThreadSendTest, ThreadsSendingToEachOtherDoNotDeadlock) {
  std::latch both_handling(2);
  auto meet_then_sum = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_USER) both_handling.arrive_and_wait();
    return SumOfParameters(hwnd, message, wParam, lParam);
  };
  WindowRecorder first_recorder(meet_then_sum);
  WindowRecorder second_recorder(meet_then_sum);
  TaskThread first;
  TaskThread second;
  const HWND first_window = first.Run([&] { return CreateRecordedWindow(first_recorder); }).get();
  const HWND second_window =
      second.Run([&] { return CreateRecordedWindow(second_recorder); }).get();
  ASSERT_NE(first_window, 0u);
  ASSERT_NE(second_window, 0u);

  auto first_answer = first.Run([&] { return SendMessageA(second_window, WM_USER, 1, 2); });
  auto second_answer = second.Run([&] { return SendMessageA(first_window, WM_USER, 3, 4); });
  ASSERT_TRUE(ReadyInTime(first_answer));
  ASSERT_TRUE(ReadyInTime(second_answer));

  EXPECT_EQ(first_answer.get(), 1002);
  EXPECT_EQ(second_answer.get(), 3004);
  ASSERT_EQ(first_recorder.Received(WM_USER).size(), 1u);
  ASSERT_EQ(second_recorder.Received(WM_USER).size(), 1u);
  EXPECT_EQ(first_recorder.Received(WM_USER)[0].thread, first.id());
  EXPECT_EQ(second_recorder.Received(WM_USER)[0].thread, second.id());

  EXPECT_TRUE(first.Run([&] { return DestroyWindow(first_window); }).get());
  EXPECT_TRUE(second.Run([&] { return DestroyWindow(second_window); }).get());
}

// The procedure handling a message from another thread sends back to that thread, which is
// still blocked waiting for the answer.
TEST(CrossThreadSendTest, ProcedureMaySendBackToItsBlockedSender) {
  HWND callee_window = 0;
  HWND caller_window = 0;
  WindowRecorder caller_recorder(&SumOfParameters);
  WindowRecorder callee_recorder([&](HWND, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
    if (message != WM_USER) return 0;
    return SendMessageA(caller_window, WM_USER, wParam, 5) + 1;
  });
  TaskThread caller;
  TaskThread callee;
  caller_window = caller.Run([&] { return CreateRecordedWindow(caller_recorder); }).get();
  callee_window = callee.Run([&] { return CreateRecordedWindow(callee_recorder); }).get();
  ASSERT_NE(caller_window, 0u);
  ASSERT_NE(callee_window, 0u);

  const std::shared_future<LRESULT> answer =
      caller.Run([&] { return SendMessageA(callee_window, WM_USER, 2, 0); }).share();
  auto callee_pumped = callee.Run([answer] { return PumpMessagesUntilReady(answer); });
  ASSERT_TRUE(ReadyInTime(answer));
  ASSERT_TRUE(callee_pumped.get());

  EXPECT_EQ(answer.get(), 2006);
  ASSERT_EQ(caller_recorder.Received(WM_USER).size(), 1u);
  EXPECT_EQ(caller_recorder.Received(WM_USER)[0].thread, caller.id());
  EXPECT_EQ(callee_recorder.Received(WM_USER)[0].thread, callee.id());

  EXPECT_TRUE(caller.Run([&] { return DestroyWindow(caller_window); }).get());
  EXPECT_TRUE(callee.Run([&] { return DestroyWindow(callee_window); }).get());
}

TEST(CrossThreadSendTest, DestroyingTheWindowReleasesOnlyItsSendersWithZero) {
  WindowRecorder doomed_recorder(&SumOfParameters);
  WindowRecorder kept_recorder(&SumOfParameters);
  TaskThread owner;
  const HWND doomed = owner.Run([&] { return CreateRecordedWindow(doomed_recorder); }).get();
  const HWND kept = owner.Run([&] { return CreateRecordedWindow(kept_recorder); }).get();
  ASSERT_NE(doomed, 0u);
  ASSERT_NE(kept, 0u);
  SenderThread to_doomed;
  SenderThread to_kept;
  auto doomed_answer = to_doomed.Send(doomed, WM_USER, 1, 1);
  auto kept_answer = to_kept.Send(kept, WM_USER, 2, 2);
  ASSERT_TRUE(to_doomed.AwaitBlockedInSend());
  ASSERT_TRUE(to_kept.AwaitBlockedInSend());

  EXPECT_TRUE(owner.Run([&] { return DestroyWindow(doomed); }).get());

  ASSERT_TRUE(ReadyInTime(doomed_answer));
  EXPECT_EQ(doomed_answer.get(), 0);
  EXPECT_TRUE(doomed_recorder.Received(WM_USER).empty());
  EXPECT_EQ(doomed_recorder.Received(WM_DESTROY).size(), 1u);
  EXPECT_NE(kept_answer.wait_for(std::chrono::seconds(0)), std::future_status::ready)
      << "the other window's sender waits until the owner peeks";

  owner.Run([] { return PeekMessageA(nullptr, 0, 0, 0, PM_NOREMOVE); }).get();
  ASSERT_TRUE(ReadyInTime(kept_answer));
  EXPECT_EQ(kept_answer.get(), 2002);
  EXPECT_TRUE(owner.Run([&] { return DestroyWindow(kept); }).get());
}

TEST(CrossThreadSendTest, OwnerThreadExitReleasesBlockedSenderWithZero) {
  WindowRecorder recorder(&SumOfParameters);
  TaskThread owner;
  const HWND window = owner.Run([&] { return CreateRecordedWindow(recorder); }).get();
  ASSERT_NE(window, 0u);
  SenderThread sender;
  auto answer = sender.Send(window, WM_USER, 1, 1);
  ASSERT_TRUE(sender.AwaitBlockedInSend());

  owner.Stop();

  ASSERT_TRUE(ReadyInTime(answer));
  EXPECT_EQ(answer.get(), 0);
  EXPECT_TRUE(recorder.Received(WM_USER).empty());
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(sender.Send(window, WM_USER, 1, 1).get(), 0) << "later sends answer 0 at once";
}

// A sender stays blocked while the owner sits in its own code; the window's destruction in
// the middle of a handled message does not take that message's answer away.
TEST(CrossThreadSendTest, WindowDestroyedByItsOwnHandlerStillAnswers) {
  WindowRecorder recorder([](HWND hwnd, UINT message, WPARAM, LPARAM) -> LRESULT {
    if (message != WM_USER) return 0;
    DestroyWindow(hwnd);
    return 77;
  });
  const HWND window = CreateRecordedWindow(recorder);
  ASSERT_NE(window, 0u);
  SenderThread sender;
  auto answer = sender.Send(window, WM_USER, 0, 0);
  ASSERT_TRUE(sender.AwaitBlockedInSend());

  ASSERT_TRUE(PumpMessagesUntilReady(answer));
  EXPECT_EQ(answer.get(), 77);
  EXPECT_FALSE(IsWindow(window));
}

}  // namespace
}  // namespace platform_test
