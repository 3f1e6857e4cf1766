#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "tests/platform/capture/capture_test_support.h"
#include "tests/platform/recorded_window.h"

namespace capture_test {
namespace {

using platform_test::CreateRecordedWindow;
using platform_test::WindowRecorder;

class CaptureLifetimeTest : public CaptureTest {
 protected:
  void SetUp() override {
    CaptureTest::SetUp();
    vfw::SetCaptureDrivers({ScriptedDriver()});
  }

  // Whether another advance brings `window` no frame: its capture thread is gone.
  void ExpectNoMoreFrames(HWND window) {
    const std::size_t delivered = FrameCountOf(window);
    vfw::SetCaptureClock(vfw::ClockMode::kLockStep);
    ASSERT_TRUE(Advance());
    EXPECT_EQ(FrameCountOf(window), delivered);
  }
};

TEST_F(CaptureLifetimeTest, DestroyingTheWindowWhileFramesFlowStopsAndFreesEverything) {
  vfw::SetCaptureClock(vfw::ClockMode::kRealTime);
  HWND hwnd = 0;
  {
    const ScopedCaptureWindow window;
    hwnd = window.get();
    ASSERT_TRUE(Connect(hwnd));
    ASSERT_TRUE(StartStreaming(hwnd));
    ASSERT_TRUE(AwaitFrames(hwnd, 2));
    EXPECT_EQ(ConnectedScriptedDrivers(), 1);
    ASSERT_TRUE(DestroyWindow(hwnd));
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(LiveScriptedDrivers(), 0) << "the driver goes with its window";
    EXPECT_EQ(ConnectedScriptedDrivers(), 0);
  }
  ExpectNoMoreFrames(hwnd);
}

TEST_F(CaptureLifetimeTest, DestroyingAfterStopWithoutPeekingDoesNotDeadlock) {
  // The capture thread is, or soon will be, blocked sending its end message to a window thread
  // that never peeks; destruction must handle that message while it waits.
  TaskThread owner;
  auto destroyed = owner.Run([] {
    const HWND window = capCreateCaptureWindowA("capture", 0, 0, 0, 16, 16, 0, 0);
    const bool started =
        Connect(window) && StartStreaming(window) && SendMessageA(window, WM_CAP_STOP, 0, 0) != 0;
    return started && DestroyWindow(window) != 0;
  });
  ASSERT_TRUE(ReadyInTime(destroyed));
  EXPECT_TRUE(destroyed.get());
}

struct HeldCall {
  std::mutex mutex;
  std::condition_variable changed;
  bool entered = false;
  bool release = false;
  bool returned = false;
};

HeldCall held;

LRESULT HoldCall(HWND, VIDEOHDR*) {
  std::unique_lock lock(held.mutex);
  held.entered = true;
  held.changed.notify_all();
  held.changed.wait_for(lock, kGenerousTimeout, [] { return held.release; });
  held.returned = true;
  return TRUE;
}

TEST_F(CaptureLifetimeTest, DestructionWaitsForTheCallbackInProgress) {
  {
    const std::lock_guard lock(held.mutex);
    held.entered = held.release = held.returned = false;
  }
  const ScopedCaptureWindow window;
  const ScopedCaptureWindow probe;
  ASSERT_TRUE(Connect(window.get()));
  ASSERT_TRUE(StartStreaming(window.get()));
  ASSERT_TRUE(SetVideoStreamCallback(window.get(), &HoldCall));
  TaskThread advancer;
  auto advanced = advancer.Run([] { vfw::AdvanceCaptureClock(); });
  {
    std::unique_lock lock(held.mutex);
    ASSERT_TRUE(held.changed.wait_for(lock, kGenerousTimeout, [] { return held.entered; }));
  }
  // Released only once this thread handles the probe, which it does while destruction waits.
  TaskThread releaser;
  auto released = releaser.Run([&] {
    SendMessageA(probe.get(), WM_CAP_SET_SCALE, 1, 0);
    {
      const std::lock_guard lock(held.mutex);
      held.release = true;
    }
    held.changed.notify_all();
  });
  ASSERT_TRUE(DestroyWindow(window.get()));
  {
    const std::lock_guard lock(held.mutex);
    EXPECT_TRUE(held.returned) << "the window went while its callback still ran";
    held.release = true;
  }
  held.changed.notify_all();
  ASSERT_TRUE(PumpUntilReady(released));
  ASSERT_TRUE(ReadyInTime(advanced));
}

TEST_F(CaptureLifetimeTest, DestroyingTheParentDestroysTheStreamingCaptureWindow) {
  WindowRecorder recorder;
  const HWND parent = CreateRecordedWindow(recorder);
  ASSERT_NE(parent, 0u);
  const HWND window = capCreateCaptureWindowA("capture", WS_CHILD, 0, 0, 16, 16, parent, 0);
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(Connect(window));
  ASSERT_TRUE(StartStreaming(window));
  ASSERT_TRUE(Advance());
  ASSERT_TRUE(DestroyWindow(parent));
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(LiveScriptedDrivers(), 0);
  ExpectNoMoreFrames(window);
}

TEST_F(CaptureLifetimeTest, ExitOfTheWindowThreadEndsItsCaptures) {
  vfw::SetCaptureClock(vfw::ClockMode::kRealTime);
  HWND window = 0;
  {
    TaskThread owner;
    window = owner
                 .Run([] {
                   const HWND made = capCreateCaptureWindowA("capture", 0, 0, 0, 16, 16, 0, 0);
                   return Connect(made) && StartStreaming(made) ? made : 0;
                 })
                 .get();
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(AwaitFrames(window, 2));
  }  // The owner exits with the window still streaming.
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(LiveScriptedDrivers(), 0);
  ExpectNoMoreFrames(window);
}

TEST_F(CaptureLifetimeTest, ConnectingAgainStopsTheCaptureFirst) {
  const ScopedCaptureWindow window;
  ASSERT_TRUE(Connect(window.get()));
  ASSERT_TRUE(StartStreaming(window.get()));
  ASSERT_TRUE(Advance());
  ASSERT_TRUE(Connect(window.get()));
  EXPECT_EQ(Status(window.get()).fCapturingNow, FALSE) << "ended, and the end handled";
  EXPECT_EQ(LiveScriptedDrivers(), 1) << "the first driver is gone";
  ExpectNoMoreFrames(window.get());
  ASSERT_TRUE(StartStreaming(window.get())) << "the new driver streams";
  ASSERT_TRUE(Advance());
  EXPECT_EQ(FrameCountOf(window.get()), 2u);
}

}  // namespace
}  // namespace capture_test
