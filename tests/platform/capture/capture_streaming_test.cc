/*
 * Checks streaming capture from a capture window: frames arrive on one capture thread, one per
 * lock-step clock advance or freely in real time, with the expected size, timestamps and pixels.
 * Each test makes a ScopedCaptureWindow, connects a driver and often sets kSmallFormat through
 * Prepare, starts with StartStreaming, which installs RecordFrame, then drives the clock with
 * Advance and reads the record through FramesOf. Further cases cover buffer rotation, refused
 * starts, stopping, the source running out, restarting, swapping the callback mid-capture and
 * removing one while it runs. A capture counts as ended only once this thread handles the end, so
 * stops go through WaitForCaptureEnd.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "tests/platform/capture/capture_test_support.h"

namespace capture_test {
namespace {

// Each frame is therefore 48 × 10 = 480 bytes, the size the first streaming test checks.
constexpr vfw::FrameFormat kSmallFormat{15, 10, 24, 0};  // Rows of 45 bytes padded to 48.

class CaptureStreamingTest : public CaptureTest {
 protected:
  // A connected window in kSmallFormat.
  void Prepare(HWND window) {
    // An ASSERT in a void helper only returns from Prepare; the calling test carries on after a
    // failure here.
    ASSERT_TRUE(Connect(window));
    ASSERT_TRUE(SetFormat(window, kSmallFormat));
  }
};

TEST_F(CaptureStreamingTest, DeliversTheCamerasFramesOnACaptureThreadOnePerAdvance) {
  // ReferenceFrames is later built from these same options, so the delivered pixels must match a
  // separate camera made from them.
  const vfw::SyntheticCameraOptions camera{42};
  vfw::SetCaptureDrivers({SyntheticCamera(camera)});
  const ScopedCaptureWindow window;
  Prepare(window.get());
  ASSERT_TRUE(StartStreaming(window.get()));
  EXPECT_EQ(Status(window.get()).fCapturingNow, TRUE);
  EXPECT_EQ(FrameCountOf(window.get()), 0u) << "lock step: nothing before the first advance";
  // Each advance must add exactly one frame; the ASSERT stops at the first advance that adds none
  // or two.
  for (std::size_t advances = 1; advances <= 3; ++advances) {
    ASSERT_TRUE(Advance());
    ASSERT_EQ(FrameCountOf(window.get()), advances);
  }

  const auto frames = FramesOf(window.get());
  const auto expected = ReferenceFrames(camera, kSmallFormat, frames.size());
  for (std::size_t k = 0; k < frames.size(); ++k) {
    SCOPED_TRACE(k);
    // Every frame must come from one thread that is not the test thread, so the callback runs on
    // the capture thread.
    EXPECT_NE(frames[k].thread, std::this_thread::get_id());
    EXPECT_EQ(frames[k].thread, frames[0].thread);
    EXPECT_EQ(frames[k].bytes_used, 480u);
    EXPECT_EQ(frames[k].buffer_length, 480u);
    EXPECT_TRUE(frames[k].flags & VHDR_DONE);
    // At 30 frames per second frame k is stamped round(k × 33.33) ms: 0, 33, 67.
    EXPECT_EQ(frames[k].time_captured, std::lround(k * 1000.0 / 30)) << "k frame periods";
    EXPECT_EQ(frames[k].pixels, expected[k]);
  }
  const CAPSTATUS status = Status(window.get());
  EXPECT_EQ(status.fCapturingNow, TRUE);
  EXPECT_EQ(status.dwCurrentVideoFrame, 3u);
  // The elapsed time is the last frame's stamp, frame 2 at 67 ms, with three frames counted.
  EXPECT_EQ(status.dwCurrentTimeElapsedMS, 67u);
}

// requested goes into wNumVideoRequested; used is how many distinct buffers the frames are
// expected to cycle through.
struct BufferCase {
  UINT requested;
  std::size_t used;
};

class CaptureBufferTest : public CaptureStreamingTest,
                          public ::testing::WithParamInterface<BufferCase> {};

TEST_P(CaptureBufferTest, FramesRotateThroughTheRequestedBuffers) {
  const ScopedCaptureWindow window;
  Prepare(window.get());
  ASSERT_TRUE(StartStreaming(window.get(), GetParam().requested));
  const std::size_t used = GetParam().used;
  // One advance past the buffer count, so the last frame must land back in the first buffer.
  ASSERT_TRUE(Advance(static_cast<int>(used) + 1));
  const auto frames = FramesOf(window.get());
  ASSERT_EQ(frames.size(), used + 1);
  std::set<const BYTE*> buffers;
  // Only the first `used` frames go into the set; distinct addresses show each buffer served once
  // before any repeat.
  for (std::size_t k = 0; k < used; ++k) buffers.insert(frames[k].buffer);
  EXPECT_EQ(buffers.size(), used);
  EXPECT_EQ(frames[used].buffer, frames[0].buffer) << "then round again";
}

// Zero requested is expected to give one buffer, and 100 to be held at 16.
INSTANTIATE_TEST_SUITE_P(Counts, CaptureBufferTest,
                         ::testing::Values(BufferCase{2, 2}, BufferCase{3, 3}, BufferCase{1, 1},
                                           BufferCase{0, 1}, BufferCase{100, 16}));

TEST_F(CaptureStreamingTest, StartIsRefusedWithoutDriverWithoutYieldAndWhileCapturing) {
  const ScopedCaptureWindow window;
  // Before Prepare no driver is connected, so the start fails.
  EXPECT_FALSE(StartStreaming(window.get())) << "no driver";
  Prepare(window.get());
  CAPTUREPARMS setup = GetSetup(window.get());
  // Without fYield there is no capture thread, and the no-file sequence is refused.
  setup.fYield = FALSE;
  ASSERT_TRUE(SetSetup(window.get(), setup));
  EXPECT_EQ(SendMessageA(window.get(), WM_CAP_SEQUENCE_NOFILE, 0, 0), 0) << "no capture thread";
  EXPECT_EQ(Status(window.get()).fCapturingNow, FALSE);

  // StartStreaming sets fYield back to TRUE, so this start succeeds.
  ASSERT_TRUE(StartStreaming(window.get()));
  EXPECT_EQ(SendMessageA(window.get(), WM_CAP_SEQUENCE_NOFILE, 0, 0), 0) << "already capturing";
  EXPECT_FALSE(SetFormat(window.get(), {16, 16, 24, 0})) << "no reformatting mid-capture";
  ASSERT_TRUE(Advance());
  // One frame after one advance shows the refused second start added no second capture.
  EXPECT_EQ(FrameCountOf(window.get()), 1u) << "still one capture";
}

class CaptureStopTest : public CaptureStreamingTest,
                        public ::testing::WithParamInterface<vfw::ClockMode> {};

TEST_P(CaptureStopTest, StopEndsTheCaptureForTheAuthorsWaitLoop) {
  const ScopedCaptureWindow window;
  Prepare(window.get());
  // The parameter decides whether frames need advances or arrive on their own.
  vfw::SetCaptureClock(GetParam());
  ASSERT_TRUE(StartStreaming(window.get()));
  if (GetParam() == vfw::ClockMode::kLockStep) {
    ASSERT_TRUE(Advance());
  } else {
    // In real time a frame arrives unaided; waiting for one shows the capture ran before the stop.
    ASSERT_TRUE(AwaitFrames(window.get(), 1));
  }
  EXPECT_NE(SendMessageA(window.get(), WM_CAP_STOP, 0, 0), 0);
  // The stop is accepted at once, but the capture counts as running until WaitForCaptureEnd's peek
  // lets this thread handle the end.
  EXPECT_EQ(Status(window.get()).fCapturingNow, TRUE) << "until this thread handles the end";
  ASSERT_TRUE(WaitForCaptureEnd(window.get()));
  EXPECT_EQ(Status(window.get()).dwReturn, 0u);

  const std::size_t delivered = FrameCountOf(window.get());
  // Back in lock step so one more advance can be driven by hand; the ended capture must take
  // nothing from it.
  vfw::SetCaptureClock(vfw::ClockMode::kLockStep);
  ASSERT_TRUE(Advance());
  EXPECT_EQ(FrameCountOf(window.get()), delivered) << "no frame after the end";
}

INSTANTIATE_TEST_SUITE_P(Clocks, CaptureStopTest,
                         ::testing::Values(vfw::ClockMode::kLockStep, vfw::ClockMode::kRealTime),
                         [](const auto& info) {
                           return info.param == vfw::ClockMode::kLockStep ? "LockStep" : "RealTime";
                         });

// last_read is what the scripted read answers after its two frames, capture_return the dwReturn
// expected then, and error text expected in the latest driver problem.
struct SourceEndCase {
  const char* name;
  vfw::ReadResult last_read;
  DWORD capture_return;
  const char* error;
};

class CaptureSourceEndTest : public CaptureStreamingTest,
                             public ::testing::WithParamInterface<SourceEndCase> {};

TEST_P(CaptureSourceEndTest, EndOfSourceEndsTheCaptureOnceTheWindowThreadPeeks) {
  // Two frames, then last_read on every later read.
  vfw::SetCaptureDrivers({ScriptedDriver(FramesThen(2, GetParam().last_read))});
  const ScopedCaptureWindow window;
  // No SetFormat here: the scripted driver's own 8 × 4 × 24 format stands, 24-byte rows and 96
  // bytes per frame.
  ASSERT_TRUE(Connect(window.get()));
  ASSERT_TRUE(StartStreaming(window.get()));
  // The third advance finds the source over. Advancing from elsewhere, with this thread
  // handling nothing, keeps the end message waiting.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(AdvanceWithoutPumping());
  EXPECT_EQ(Status(window.get()).fCapturingNow, TRUE);
  ASSERT_TRUE(WaitForCaptureEnd(window.get()));

  const CAPSTATUS status = Status(window.get());
  EXPECT_EQ(status.dwReturn, GetParam().capture_return);
  // Only the two real frames count; the read that found the end adds none.
  EXPECT_EQ(status.dwCurrentVideoFrame, 2u);
  const auto frames = FramesOf(window.get());
  ASSERT_EQ(frames.size(), 2u);
  // Scripted frame k is all bytes k + 1, so all 1s, then all 2s.
  EXPECT_EQ(frames[0].pixels, std::vector<BYTE>(96, 1));
  EXPECT_EQ(frames[1].pixels, std::vector<BYTE>(96, 2));
  // Only the failing case names an error to look for.
  if (*GetParam().error != '\0') {
    EXPECT_NE(problems_.Latest(kDriverProblem).find(GetParam().error), std::string::npos)
        << problems_.Latest(kDriverProblem);
  }
}

INSTANTIATE_TEST_SUITE_P(Ends, CaptureSourceEndTest,
                         ::testing::Values(SourceEndCase{"Ended", vfw::ReadResult::kEnded, 0, ""},
                                           SourceEndCase{
                                               "Failed", vfw::ReadResult::kFailed,
                                               vfw::kCaptureReturnDriverFailed,
                                               "scripted driver: the scripted source broke"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The source ends at its first read, yet the status must show capturing straight after the start,
// before this thread handles the end.
TEST_F(CaptureStreamingTest, CapturingNowReadsOneFromTheStartEvenForAnEmptySource) {
  vfw::SetCaptureDrivers({ScriptedDriver(FramesThen(0))});
  // Real time, so the capture thread reaches the ending read with no advance.
  vfw::SetCaptureClock(vfw::ClockMode::kRealTime);
  const ScopedCaptureWindow window;
  ASSERT_TRUE(Connect(window.get()));
  ASSERT_TRUE(StartStreaming(window.get()));
  EXPECT_EQ(Status(window.get()).fCapturingNow, TRUE);
  ASSERT_TRUE(WaitForCaptureEnd(window.get()));
  EXPECT_EQ(FrameCountOf(window.get()), 0u);
}

TEST_F(CaptureStreamingTest, RestartsAfterAStopWithFreshCounts) {
  const vfw::SyntheticCameraOptions camera{9};
  vfw::SetCaptureDrivers({SyntheticCamera(camera)});
  const ScopedCaptureWindow window;
  Prepare(window.get());
  ASSERT_TRUE(StartStreaming(window.get()));
  ASSERT_TRUE(Advance(2));
  SendMessageA(window.get(), WM_CAP_STOP, 0, 0);
  ASSERT_TRUE(WaitForCaptureEnd(window.get()));

  // The same window and still-connected driver start again, with the record kept from the first
  // capture.
  ASSERT_TRUE(StartStreaming(window.get()));
  CAPSTATUS status = Status(window.get());
  EXPECT_EQ(status.fCapturingNow, TRUE);
  EXPECT_EQ(status.dwCurrentVideoFrame, 0u);
  ASSERT_TRUE(Advance(2));
  status = Status(window.get());
  EXPECT_EQ(status.dwCurrentVideoFrame, 2u);
  const auto frames = FramesOf(window.get());
  // The record is not cleared between captures, so it holds both runs' two frames.
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(frames[2].time_captured, 0u) << "times count from each capture's start";
  // The driver stayed connected, so its run goes on where the first capture left it.
  const auto expected = ReferenceFrames(camera, kSmallFormat, 4);
  EXPECT_EQ(frames[2].pixels, expected[2]);
  EXPECT_EQ(frames[3].pixels, expected[3]);
}

// Atomic because the capture thread increments it while the test thread reads it.
std::atomic<int> counted_calls{0};

LRESULT CountCall(HWND, VIDEOHDR*) {
  ++counted_calls;
  return TRUE;
}

TEST_F(CaptureStreamingTest, ACallbackChangedMidCaptureTakesTheNextFrame) {
  counted_calls = 0;
  const ScopedCaptureWindow window;
  Prepare(window.get());
  ASSERT_TRUE(StartStreaming(window.get()));
  ASSERT_TRUE(Advance());
  // From here frames go to CountCall, which records nothing, so the record stays at one.
  ASSERT_TRUE(SetVideoStreamCallback(window.get(), &CountCall));
  ASSERT_TRUE(Advance(2));
  EXPECT_EQ(counted_calls.load(), 2);
  EXPECT_EQ(FrameCountOf(window.get()), 1u);
  // The switch back must take effect at the next frame: it is recorded and the count stays at 2.
  ASSERT_TRUE(SetVideoStreamCallback(window.get(), &RecordFrame));
  ASSERT_TRUE(Advance());
  EXPECT_EQ(counted_calls.load(), 2);
  EXPECT_EQ(FrameCountOf(window.get()), 2u);
}

// A callback that announces its call and then holds the capture thread until the test opens
// the gate. The callback has no context, so the gate is shared.
struct Gate {
  std::mutex mutex;
  std::condition_variable changed;
  // calls, open and returned are touched only under mutex; changed wakes both the test waiting for
  // a call and the callback waiting for open.
  int calls = 0;
  bool open = false;
  bool returned = false;

  void Reset() {
    const std::lock_guard lock(mutex);
    calls = 0;
    open = false;
    returned = false;
  }
  bool AwaitCall() {
    std::unique_lock lock(mutex);
    // False if no call arrives within the timeout.
    return changed.wait_for(lock, kGenerousTimeout, [this] { return calls > 0; });
  }
  void Open() {
    {
      const std::lock_guard lock(mutex);
      open = true;
    }
    // Notifies outside the lock; the callback's predicate re-reads open under the mutex.
    changed.notify_all();
  }
  bool Returned() {
    const std::lock_guard lock(mutex);
    return returned;
  }
  int Calls() {
    const std::lock_guard lock(mutex);
    return calls;
  }
};

// Global because GatedCall gets only the window and header; each test using it must Reset it
// first.
Gate gate;

LRESULT GatedCall(HWND, VIDEOHDR*) {
  std::unique_lock lock(gate.mutex);
  ++gate.calls;
  gate.changed.notify_all();
  // Holds the capture thread until Open or the timeout, so a test that never opens still ends;
  // returned is set either way.
  gate.changed.wait_for(lock, kGenerousTimeout, [] { return gate.open; });
  gate.returned = true;
  return TRUE;
}

TEST_F(CaptureStreamingTest, RemovalWaitsForTheCallInProgressAndNoCallFollowsIt) {
  gate.Reset();
  const ScopedCaptureWindow window;
  Prepare(window.get());
  ASSERT_TRUE(StartStreaming(window.get()));
  ASSERT_TRUE(SetVideoStreamCallback(window.get(), &GatedCall));
  TaskThread advancer;
  // The advance stays pending while the capture thread's callback blocks in the gate, so it runs
  // on its own thread.
  auto advanced = advancer.Run([] { vfw::AdvanceCaptureClock(); });
  ASSERT_TRUE(gate.AwaitCall());

  // The probe is answered only while this thread waits inside the removal, and only then does
  // the gate open: a removal that returned at once would find the callback still running.
  TaskThread opener;
  auto opened = opener.Run([&] {
    CAPSTATUS status{};
    // A send from another thread blocks until the window thread handles sent messages.
    SendMessageA(window.get(), WM_CAP_GET_STATUS, sizeof status, reinterpret_cast<LPARAM>(&status));
    gate.Open();
  });
  // Removing the callback must wait for GatedCall to return before it succeeds.
  EXPECT_TRUE(SetVideoStreamCallback(window.get(), nullptr));
  EXPECT_TRUE(gate.Returned()) << "the removal returned while the removed callback ran";
  // Opens again in case the opener never got its answer, so no thread is left waiting in the gate.
  gate.Open();
  // Pumping lets a still-pending status request from the opener be answered.
  ASSERT_TRUE(PumpUntilReady(opened));
  ASSERT_TRUE(ReadyInTime(advanced));

  // Two more frames without a callback: the gate keeps its one call and the frames total 1 + 2 =
  // 3.
  ASSERT_TRUE(Advance(2));
  EXPECT_EQ(gate.Calls(), 1);
  EXPECT_EQ(Status(window.get()).dwCurrentVideoFrame, 3u) << "frames go on without a callback";
}

TEST_F(CaptureStreamingTest, RealTimeClockDeliversWithoutAdvances) {
  vfw::SetCaptureClock(vfw::ClockMode::kRealTime);
  const ScopedCaptureWindow window;
  Prepare(window.get());
  ASSERT_TRUE(StartStreaming(window.get()));
  ASSERT_TRUE(AwaitFrames(window.get(), 3));
  SendMessageA(window.get(), WM_CAP_STOP, 0, 0);
  ASSERT_TRUE(WaitForCaptureEnd(window.get()));
  const auto frames = FramesOf(window.get());
  // Stamps never go backwards and no frame comes from the test thread; more than three may arrive
  // before the stop ends the capture.
  for (std::size_t k = 1; k < frames.size(); ++k) {
    EXPECT_GE(frames[k].time_captured, frames[k - 1].time_captured);
    EXPECT_NE(frames[k].thread, std::this_thread::get_id());
  }
  // Frames delivered after AwaitFrames still count, so the record and the status must agree.
  EXPECT_EQ(Status(window.get()).dwCurrentVideoFrame, frames.size());
}

}  // namespace
}  // namespace capture_test
