#include <gtest/gtest.h>

#include "tests/platform/capture/capture_test_support.h"

namespace capture_test {
namespace {

using CaptureClockTest = CaptureTest;

TEST_F(CaptureClockTest, EachAdvanceGivesEveryStreamingWindowExactlyOneFrame) {
  // The host's way: its own thread owns the windows and advances the clock itself. On a thread
  // of its own, so that a stuck advance fails the test instead of hanging it.
  TaskThread host;
  auto done = host.Run([] {
    const ScopedCaptureWindow first;
    const ScopedCaptureWindow second;
    ASSERT_TRUE(Connect(first.get()) && StartStreaming(first.get()));
    ASSERT_TRUE(Connect(second.get()) && StartStreaming(second.get()));
    for (std::size_t advances = 1; advances <= 3; ++advances) {
      vfw::AdvanceCaptureClock();
      EXPECT_EQ(FrameCountOf(first.get()), advances);
      EXPECT_EQ(FrameCountOf(second.get()), advances);
    }
    // A capture started between advances delivers first on the next one.
    const ScopedCaptureWindow third;
    ASSERT_TRUE(Connect(third.get()) && StartStreaming(third.get()));
    EXPECT_EQ(FrameCountOf(third.get()), 0u);
    vfw::AdvanceCaptureClock();
    EXPECT_EQ(FrameCountOf(first.get()), 4u);
    EXPECT_EQ(FrameCountOf(second.get()), 4u);
    EXPECT_EQ(FrameCountOf(third.get()), 1u);
    EXPECT_EQ(FramesOf(third.get())[0].time_captured, 0u);
  });
  ASSERT_TRUE(ReadyInTime(done));
}

// What a lock-step host does between frames: once AwaitEndingCaptures returns, a capture
// stopped (or whose source ended) during the frame before is over for its window, however
// slowly its thread ends, and a capture still streaming is left alone.
TEST_F(CaptureClockTest, AwaitEndingCapturesWaitsUntilEveryEndIsHeard) {
  vfw::SetCaptureDrivers({SyntheticCamera(), ScriptedDriver(FramesThen(1))});
  TaskThread host;
  auto done = host.Run([] {
    const ScopedCaptureWindow stopped;
    const ScopedCaptureWindow source_ends;
    const ScopedCaptureWindow streaming;
    ASSERT_TRUE(Connect(stopped.get()) && StartStreaming(stopped.get()));
    ASSERT_TRUE(Connect(source_ends.get(), 1) && StartStreaming(source_ends.get()));
    ASSERT_TRUE(Connect(streaming.get()) && StartStreaming(streaming.get()));
    EXPECT_TRUE(vfw::AwaitEndingCaptures(0)) << "nothing is ending yet";
    vfw::AdvanceCaptureClock();
    SendMessageA(stopped.get(), WM_CAP_STOP, 0, 0);
    // The scripted source reports its end on this advance.
    vfw::AdvanceCaptureClock();
    EXPECT_TRUE(vfw::AwaitEndingCaptures(30'000));
    EXPECT_EQ(Status(stopped.get()).fCapturingNow, FALSE);
    EXPECT_EQ(Status(source_ends.get()).fCapturingNow, FALSE);
    EXPECT_EQ(Status(streaming.get()).fCapturingNow, TRUE);
    SendMessageA(streaming.get(), WM_CAP_STOP, 0, 0);
    EXPECT_TRUE(vfw::AwaitEndingCaptures(30'000));
    EXPECT_EQ(Status(streaming.get()).fCapturingNow, FALSE);
  });
  ASSERT_TRUE(ReadyInTime(done));
}

TEST_F(CaptureClockTest, AStoppedCaptureHoldsUpNoAdvanceWhileItsWindowIsBusy) {
  const ScopedCaptureWindow window;
  ASSERT_TRUE(Connect(window.get()) && StartStreaming(window.get()));
  ASSERT_TRUE(Advance());
  SendMessageA(window.get(), WM_CAP_STOP, 0, 0);
  // Its end message waits for this thread, which is not handling messages; the advance must
  // not wait for that.
  ASSERT_TRUE(AdvanceWithoutPumping());
  EXPECT_EQ(FrameCountOf(window.get()), 1u);
  ASSERT_TRUE(WaitForCaptureEnd(window.get()));
}

TEST_F(CaptureClockTest, SwitchingToRealTimeReleasesCapturesWaitingForAnAdvance) {
  const ScopedCaptureWindow window;
  ASSERT_TRUE(Connect(window.get()) && StartStreaming(window.get()));
  EXPECT_EQ(FrameCountOf(window.get()), 0u);
  vfw::SetCaptureClock(vfw::ClockMode::kRealTime);
  ASSERT_TRUE(AwaitFrames(window.get(), 2));
  SendMessageA(window.get(), WM_CAP_STOP, 0, 0);
  ASSERT_TRUE(WaitForCaptureEnd(window.get()));
}

TEST_F(CaptureClockTest, AdvancesAreNotBankedForLaterCaptures) {
  ASSERT_TRUE(Advance(3));
  const ScopedCaptureWindow window;
  ASSERT_TRUE(Connect(window.get()) && StartStreaming(window.get()));
  ASSERT_TRUE(Advance());
  EXPECT_EQ(FrameCountOf(window.get()), 1u);
}

}  // namespace
}  // namespace capture_test
