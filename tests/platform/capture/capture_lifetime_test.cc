#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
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

// A stuck capture gets 3 s to end; a close may take that long, plus room for a loaded machine
// and a sanitizer build, but never as long as the stuck read lasts.
constexpr auto kCloseBound = std::chrono::seconds(3) + std::chrono::seconds(7);

// How the window is closed while its driver is stuck in a read.
enum class StuckClose { kDestroy, kConnectAgain };

class CaptureStuckDriverTest : public CaptureLifetimeTest,
                               public ::testing::WithParamInterface<StuckClose> {
 protected:
  void TearDown() override {
    // Whatever failed above, the stuck read ends and its thread with it.
    gate_->Open();
    EXPECT_TRUE(vfw::WaitForAbandonedCaptures(kGenerousTimeout));
    CaptureLifetimeTest::TearDown();
  }

  std::shared_ptr<ReadGate> gate_ = std::make_shared<ReadGate>();
};

TEST_P(CaptureStuckDriverTest, TheCloseGivesUpOnTheReadAndTheAbandonedThreadDeliversNothing) {
  vfw::SetCaptureClock(vfw::ClockMode::kRealTime);
  // One frame, then a read that stays stuck until the gate opens and would then deliver one.
  DriverScript stuck = FramesThen(1, vfw::ReadResult::kFrame);
  stuck.stall = gate_;
  vfw::SetCaptureDrivers({ScriptedDriver(stuck), ScriptedDriver()});
  const ScopedCaptureWindow window;
  const HWND hwnd = window.get();
  ASSERT_TRUE(Connect(hwnd, 0));
  ASSERT_TRUE(StartStreaming(hwnd));
  ASSERT_TRUE(AwaitFrames(hwnd, 1));
  ASSERT_TRUE(gate_->AwaitReadBegun());

  const bool connect_again = GetParam() == StuckClose::kConnectAgain;
  testing::internal::CaptureStderr();
  const auto start = std::chrono::steady_clock::now();
  if (connect_again) {
    EXPECT_TRUE(Connect(hwnd, 1));
  } else {
    EXPECT_TRUE(DestroyWindow(hwnd));
  }
  const auto took = std::chrono::steady_clock::now() - start;
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_LT(took, kCloseBound);
  EXPECT_NE(said.find("scripted driver: stopped answering; the capture was abandoned"),
            std::string::npos)
      << said;
  EXPECT_EQ(vfw::AbandonedCaptures(), 1);
  EXPECT_EQ(LiveScriptedDrivers(), connect_again ? 2 : 1) << "the stuck driver lives on";
  if (connect_again) {
    const CAPSTATUS status = Status(hwnd);
    EXPECT_EQ(status.fCapturingNow, FALSE);
    EXPECT_EQ(status.dwReturn, vfw::kCaptureReturnDriverFailed);
  }

  const std::size_t delivered = FrameCountOf(hwnd);
  gate_->Open();
  ASSERT_TRUE(vfw::WaitForAbandonedCaptures(kGenerousTimeout));
  EXPECT_EQ(vfw::AbandonedCaptures(), 0);
  EXPECT_EQ(FrameCountOf(hwnd), delivered) << "the abandoned capture called the callback";
  EXPECT_EQ(LiveScriptedDrivers(), connect_again ? 1 : 0) << "freed as its thread ended";

  if (connect_again) {
    // The window goes on with its new driver, and advances do not wait for the abandoned one.
    vfw::SetCaptureClock(vfw::ClockMode::kLockStep);
    ASSERT_TRUE(StartStreaming(hwnd));
    ASSERT_TRUE(Advance());
    EXPECT_EQ(FrameCountOf(hwnd), delivered + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Closes, CaptureStuckDriverTest,
                         ::testing::Values(StuckClose::kDestroy, StuckClose::kConnectAgain),
                         [](const auto& info) {
                           return info.param == StuckClose::kDestroy ? "Destroy" : "ConnectAgain";
                         });

TEST_F(CaptureLifetimeTest, AStuckCaptureHoldsUpNoLockStepAdvanceOnceAbandoned) {
  // Stuck in its first read, which a lock-step advance asked for: that advance cannot end
  // until the window gives up on the capture.
  auto gate = std::make_shared<ReadGate>();
  DriverScript stuck = FramesThen(0, vfw::ReadResult::kFrame);
  stuck.stall = gate;
  vfw::SetCaptureDrivers({ScriptedDriver(stuck)});
  HWND hwnd = 0;
  {
    const ScopedCaptureWindow window;
    hwnd = window.get();
    ASSERT_TRUE(Connect(hwnd));
    ASSERT_TRUE(StartStreaming(hwnd));
    TaskThread advancer;
    auto advanced = advancer.Run([] { vfw::AdvanceCaptureClock(); });
    ASSERT_TRUE(gate->AwaitReadBegun());
    testing::internal::CaptureStderr();
    EXPECT_TRUE(DestroyWindow(hwnd));
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ReadyInTime(advanced));
  }
  gate->Open();
  ASSERT_TRUE(vfw::WaitForAbandonedCaptures(kGenerousTimeout));
  EXPECT_EQ(FrameCountOf(hwnd), 0u);
}

}  // namespace
}  // namespace capture_test
