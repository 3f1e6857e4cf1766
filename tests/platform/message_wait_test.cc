// MsgWaitForMultipleObjects: the host's idle wait, which must end as soon as a capture thread
// sends to one of its windows and must not handle the message itself.
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "tests/platform/recorded_window.h"
#include "tests/platform/task_thread.h"
#include "win/win_message_wait.h"
#include "win/win_window.h"

namespace platform_test {
namespace {

LRESULT AnswerSeven(HWND, UINT message, WPARAM, LPARAM) { return message == WM_USER ? 7 : 0; }

TEST(MessageWaitTest, TimesOutWhenNothingIsSent) {
  WindowRecorder recorder;
  const HWND window = CreateRecordedWindow(recorder);
  ASSERT_NE(window, 0u);
  const auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_SENDMESSAGE), WAIT_TIMEOUT);
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(20));
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT), WAIT_TIMEOUT);
  EXPECT_TRUE(DestroyWindow(window));
}

// The wait ends for a sent message, and again at once while it is still waiting, but leaves
// the handling to PeekMessageA, which answers the sender.
TEST(MessageWaitTest, EndsForASentMessageAndLeavesItToPeekMessage) {
  WindowRecorder recorder(&AnswerSeven);
  const HWND window = CreateRecordedWindow(recorder);
  ASSERT_NE(window, 0u);
  TaskThread sender;
  std::future<LRESULT> answer =
      sender.Run([window] { return SendMessageA(window, WM_USER, 1, 2); });
  ASSERT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_SENDMESSAGE), WAIT_OBJECT_0);
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_SENDMESSAGE), WAIT_OBJECT_0);
  EXPECT_TRUE(recorder.Received(WM_USER).empty()) << "the wait must not handle the message";
  EXPECT_EQ(answer.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);

  MSG msg{};
  EXPECT_EQ(PeekMessageA(&msg, 0, 0, 0, PM_REMOVE), FALSE);
  ASSERT_EQ(answer.wait_for(kGenerousTimeout), std::future_status::ready);
  EXPECT_EQ(answer.get(), 7);
  EXPECT_EQ(recorder.Received(WM_USER).size(), 1u);
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_SENDMESSAGE), WAIT_TIMEOUT);
  EXPECT_TRUE(DestroyWindow(window));
}

TEST(MessageWaitTest, ObjectsToWaitOnAreRefused) {
  const HANDLE handle = 1;
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &handle, FALSE, 0, QS_SENDMESSAGE), WAIT_FAILED);
}

}  // namespace
}  // namespace platform_test
