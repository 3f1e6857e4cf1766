// Helpers for the capture window tests: windows that go with their scope, the capture messages
// as calls, the record of delivered frames, a driver whose behaviour a test scripts, and the
// fixture that puts the process-wide capture settings back after each test.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/capture/capture_problem_log.h"
#include "tests/platform/capture/read_gate.h"
#include "tests/platform/task_thread.h"
#include "vfw/capture_drivers.h"
#include "vfw/vfw_bitmap.h"
#include "vfw/vfw_capture.h"
#include "win/win_window.h"

namespace capture_test {

using platform_test::kGenerousTimeout;
using platform_test::ReadyInTime;
using platform_test::TaskThread;

// A capture window owned by the constructing thread and destroyed, on that thread, with the
// object unless something destroyed it first.
class ScopedCaptureWindow {
 public:
  explicit ScopedCaptureWindow(HWND parent = 0);
  ~ScopedCaptureWindow();
  ScopedCaptureWindow(const ScopedCaptureWindow&) = delete;
  ScopedCaptureWindow& operator=(const ScopedCaptureWindow&) = delete;

  HWND get() const { return hwnd_; }

 private:
  HWND hwnd_;
};

bool Connect(HWND window, WPARAM index = 0);
// The format as WM_CAP_GET_VIDEOFORMAT reports it.
vfw::FrameFormat GetFormat(HWND window);
bool SetFormat(HWND window, const vfw::FrameFormat& format);
CAPTUREPARMS GetSetup(HWND window);
bool SetSetup(HWND window, const CAPTUREPARMS& setup);
CAPSTATUS Status(HWND window);
// Installs RecordFrame, asks for a capture thread and `buffers` frame buffers, and starts.
bool StartStreaming(HWND window, UINT buffers = 2);
bool SetVideoStreamCallback(HWND window, CAPVIDEOCALLBACK callback);
// Handles what other threads send to this thread until `future` is ready; false if it is not
// ready in a generous time.
template <class Future>
bool PumpUntilReady(const Future& future) {
  const auto deadline = std::chrono::steady_clock::now() + kGenerousTimeout;
  MSG msg{};
  while (future.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    PeekMessageA(&msg, 0, 0, 0, PM_NOREMOVE);
  }
  return true;
}

// The capture-end wait an author writes: peek, read the status, until the capture is over.
// False if it is not over in a generous time.
bool WaitForCaptureEnd(HWND window);

// One frame as RecordFrame saw it.
struct DeliveredFrame {
  std::thread::id thread;
  const BYTE* buffer = nullptr;
  DWORD buffer_length = 0;
  DWORD bytes_used = 0;
  DWORD time_captured = 0;
  DWORD flags = 0;
  std::vector<BYTE> pixels;
};

// The video-stream callback the tests install: records each frame under its window.
LRESULT RecordFrame(HWND window, VIDEOHDR* header);
std::vector<DeliveredFrame> FramesOf(HWND window);
std::size_t FrameCountOf(HWND window);
// Whether `window` has had at least `count` frames within a generous time.
bool AwaitFrames(HWND window, std::size_t count);

// The first `count` frames a synthetic camera makes in `format`, showing input `input`.
std::vector<std::vector<BYTE>> ReferenceFrames(const vfw::SyntheticCameraOptions& options,
                                               vfw::FrameFormat format, std::size_t count,
                                               std::size_t input = 0);

// What a scripted driver does. Frame k (from 0) is all bytes k + 1.
struct DriverScript {
  vfw::FrameFormat format{8, 4, 24, 0};
  // Frames it delivers before `last_read`; negative for no end.
  int frames = -1;
  vfw::ReadResult last_read = vfw::ReadResult::kEnded;
  // Connect fails with this when it is not empty.
  std::string connect_error;
  // When set, the read after the `frames` frames waits at this gate before it answers
  // `last_read`.
  std::shared_ptr<ReadGate> stall;
};
// A source of `frames` frames, followed by `last_read`.
DriverScript FramesThen(int frames, vfw::ReadResult last_read = vfw::ReadResult::kEnded);
// A driver whose Connect fails with `error`.
DriverScript FailsToConnect(std::string error);
vfw::CaptureDriverFactory ScriptedDriver(DriverScript script = {});
// Scripted drivers alive now, and connected now.
int LiveScriptedDrivers();
int ConnectedScriptedDrivers();

vfw::CaptureDriverFactory SyntheticCamera(vfw::SyntheticCameraOptions options = {});

// Starts every test in lock step with a fresh frame record, and puts back the default drivers,
// clock and responder afterwards, checking that the test left no window or driver behind.
class CaptureTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Advances the clock from a helper thread while this thread handles what is sent to it, as
  // a window thread calling AdvanceCaptureClock itself would. False if it never returns.
  bool Advance(int times = 1);
  // Advances from a helper thread without this thread handling anything. False if it never
  // returns.
  bool AdvanceWithoutPumping();

  // What the capture told of its problems during the test.
  CaptureProblemLog problems_;

 private:
  std::uint32_t windows_before_ = 0;
  TaskThread clock_thread_;
};

}  // namespace capture_test
