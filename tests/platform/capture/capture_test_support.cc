/*
 * Test helpers for capture windows: thin wrappers that send the capture messages, a process-wide
 * frame record that RecordFrame fills from capture threads, a scripted driver, and the CaptureTest
 * fixture. The record and the scripted-driver counters are shared by every window and test; SetUp
 * clears the record and sets drivers and clock, and TearDown restores defaults and checks that no
 * window or scripted driver outlived the test. Advance runs the clock on a helper thread while
 * this thread peeks, so messages the capture sends to the window thread are handled meanwhile.
 */
#include "tests/platform/capture/capture_test_support.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "win/platform_control.h"

namespace capture_test {
namespace {

// Process-wide record of delivered frames keyed by window, filled from capture threads and read
// from the test thread; SetUp clears it so a reused handle starts empty.
class FrameRecord {
 public:
  static FrameRecord& Instance() {
    static FrameRecord record;
    return record;
  }

  void Add(HWND window, DeliveredFrame frame) {
    {
      const std::lock_guard lock(mutex_);
      frames_[window].push_back(std::move(frame));
    }
    // Wakes every Await once the frame is in and the lock released.
    added_.notify_all();
  }

  std::vector<DeliveredFrame> Of(HWND window) {
    const std::lock_guard lock(mutex_);
    const auto found = frames_.find(window);
    // A copy, so callers can read it while the capture thread keeps adding.
    return found == frames_.end() ? std::vector<DeliveredFrame>{} : found->second;
  }

  std::size_t CountOf(HWND window) {
    const std::lock_guard lock(mutex_);
    const auto found = frames_.find(window);
    return found == frames_.end() ? 0 : found->second.size();
  }

  bool Await(HWND window, std::size_t count) {
    std::unique_lock lock(mutex_);
    // operator[] inserts an empty list for a window never seen; the predicate is checked under the
    // lock on each wake.
    return added_.wait_for(lock, kGenerousTimeout, [&] { return frames_[window].size() >= count; });
  }

  void Clear() {
    const std::lock_guard lock(mutex_);
    frames_.clear();
  }

 private:
  std::mutex mutex_;
  std::condition_variable added_;
  std::map<HWND, std::vector<DeliveredFrame>> frames_;
};

// Counted across all Scripted drivers so TearDown can spot one that outlived its window.
std::atomic<int> live_scripted_drivers{0};
std::atomic<int> connected_scripted_drivers{0};

class Scripted final : public vfw::CaptureDriver {
 public:
  explicit Scripted(DriverScript script) : script_(std::move(script)) { ++live_scripted_drivers; }
  ~Scripted() override {
    // A driver destroyed while connected still leaves the connected count balanced.
    if (connected_) --connected_scripted_drivers;
    --live_scripted_drivers;
  }
  Scripted(const Scripted&) = delete;
  Scripted& operator=(const Scripted&) = delete;

  std::string Describe() const override { return "scripted driver"; }
  bool Connect(std::string* error) override {
    // A non-empty connect_error fails every Connect and leaves the counts alone.
    if (!script_.connect_error.empty()) {
      *error = script_.connect_error;
      return false;
    }
    // Repeated connects count once.
    if (!connected_) ++connected_scripted_drivers;
    connected_ = true;
    return true;
  }
  void Disconnect() override {
    if (connected_) --connected_scripted_drivers;
    connected_ = false;
  }
  vfw::FrameFormat CurrentFormat() const override { return script_.format; }
  bool Negotiate(vfw::FrameFormat* format) override {
    // Accepts any format unchanged and reports it back through CurrentFormat.
    script_.format = *format;
    return true;
  }
  // 30 frames per second gives the 33.33 ms frame period the tests' timestamps use.
  double FramesPerSecond() const override { return 30; }
  vfw::ReadResult ReadFrame(std::uint8_t* frame, std::size_t bytes, std::string* error) override {
    // A negative count never ends; once the script's frames are read, every later call answers
    // last_read again, since frames_read_ stops growing.
    if (script_.frames >= 0 && frames_read_ >= script_.frames) {
      // The stall gate is passed on each ending read, before the answer.
      if (script_.stall) script_.stall->Pass();
      if (script_.last_read == vfw::ReadResult::kFailed) *error = "the scripted source broke";
      return script_.last_read;
    }
    // Frame 0 is all 1s and frame 1 all 2s; the value wraps, so frame 255 is all 0s.
    std::memset(frame, (frames_read_ + 1) & 0xff, bytes);
    ++frames_read_;
    return vfw::ReadResult::kFrame;
  }

 private:
  DriverScript script_;
  bool connected_ = false;
  int frames_read_ = 0;
};

}  // namespace

ScopedCaptureWindow::ScopedCaptureWindow(HWND parent)
    : hwnd_(capCreateCaptureWindowA("capture", parent != 0 ? WS_CHILD : 0, 0, 0, 160, 120, parent,
                                    0)) {}

ScopedCaptureWindow::~ScopedCaptureWindow() {
  // IsWindow covers a window the test already destroyed.
  if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

bool Connect(HWND window, WPARAM index) {
  return SendMessageA(window, WM_CAP_DRIVER_CONNECT, index, 0) != 0;
}

vfw::FrameFormat GetFormat(HWND window) {
  BITMAPINFOHEADER header{};
  if (SendMessageA(window, WM_CAP_GET_VIDEOFORMAT, sizeof header,
                   reinterpret_cast<LPARAM>(&header)) != sizeof header) {
    return {0, 0, 0, 0};
  }
  return {header.biWidth, header.biHeight, header.biBitCount, header.biCompression};
}

bool SetFormat(HWND window, const vfw::FrameFormat& format) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = format.width;
  header.biHeight = format.height;
  header.biPlanes = 1;
  header.biBitCount = static_cast<WORD>(format.bitCount);
  header.biCompression = format.compression;
  return SendMessageA(window, WM_CAP_SET_VIDEOFORMAT, sizeof header,
                      reinterpret_cast<LPARAM>(&header)) != 0;
}

CAPTUREPARMS GetSetup(HWND window) {
  CAPTUREPARMS setup{};
  // A failed request is recorded as a test failure and the zeroed setup is still returned.
  EXPECT_NE(SendMessageA(window, WM_CAP_GET_SEQUENCE_SETUP, sizeof setup,
                         reinterpret_cast<LPARAM>(&setup)),
            0);
  return setup;
}

bool SetSetup(HWND window, const CAPTUREPARMS& setup) {
  return SendMessageA(window, WM_CAP_SET_SEQUENCE_SETUP, sizeof setup,
                      reinterpret_cast<LPARAM>(&setup)) != 0;
}

CAPSTATUS Status(HWND window) {
  CAPSTATUS status{};
  EXPECT_NE(
      SendMessageA(window, WM_CAP_GET_STATUS, sizeof status, reinterpret_cast<LPARAM>(&status)), 0);
  return status;
}

bool SetVideoStreamCallback(HWND window, CAPVIDEOCALLBACK callback) {
  return SendMessageA(window, WM_CAP_SET_CALLBACK_VIDEOSTREAM, 0,
                      reinterpret_cast<LPARAM>(callback)) != 0;
}

bool StartStreaming(HWND window, UINT buffers) {
  CAPTUREPARMS setup = GetSetup(window);
  // fYield asks for a capture thread; without it the start is refused.
  setup.fYield = TRUE;
  setup.wNumVideoRequested = buffers;
  // Setup, then RecordFrame, then the start; the first failure stops the chain and returns false.
  return SetSetup(window, setup) && SetVideoStreamCallback(window, &RecordFrame) &&
         SendMessageA(window, WM_CAP_SEQUENCE_NOFILE, 0, 0) != 0;
}

bool WaitForCaptureEnd(HWND window) {
  const auto deadline = std::chrono::steady_clock::now() + kGenerousTimeout;
  MSG msg{};
  CAPSTATUS status{};
  do {
    if (std::chrono::steady_clock::now() > deadline) return false;
    // Peeking without removing lets this thread handle what other threads sent it, which is how
    // the capture's end reaches the window.
    PeekMessageA(&msg, 0, 0, 0, PM_NOREMOVE);
    if (SendMessageA(window, WM_CAP_GET_STATUS, sizeof status, reinterpret_cast<LPARAM>(&status)) ==
        0) {
      return false;
    }
  } while (status.fCapturingNow);
  return true;
}

LRESULT RecordFrame(HWND window, VIDEOHDR* header) {
  DeliveredFrame frame;
  frame.thread = std::this_thread::get_id();
  // The buffer pointer is kept for comparing buffer identity; the pixels are copied because the
  // buffer is reused for later frames.
  frame.buffer = header->lpData;
  frame.buffer_length = header->dwBufferLength;
  frame.bytes_used = header->dwBytesUsed;
  frame.time_captured = header->dwTimeCaptured;
  frame.flags = header->dwFlags;
  // Copies dwBytesUsed bytes, not the whole buffer length.
  frame.pixels.assign(header->lpData, header->lpData + header->dwBytesUsed);
  FrameRecord::Instance().Add(window, std::move(frame));
  return TRUE;
}

std::vector<DeliveredFrame> FramesOf(HWND window) { return FrameRecord::Instance().Of(window); }

std::size_t FrameCountOf(HWND window) { return FrameRecord::Instance().CountOf(window); }

bool AwaitFrames(HWND window, std::size_t count) {
  return FrameRecord::Instance().Await(window, count);
}

std::vector<std::vector<BYTE>> ReferenceFrames(const vfw::SyntheticCameraOptions& options,
                                               vfw::FrameFormat format, std::size_t count,
                                               std::size_t input) {
  // A separate camera from the same options, so from its start it makes the same frames as the
  // captured one.
  const auto camera = vfw::MakeSyntheticCamera(options);
  std::string error;
  EXPECT_TRUE(camera->Connect(&error));
  // Negotiate may alter this copy of format, and the frames are sized from the result.
  EXPECT_TRUE(camera->Negotiate(&format));
  EXPECT_TRUE(camera->ChooseInput(input));
  std::vector<std::vector<BYTE>> frames(
      count, std::vector<BYTE>(static_cast<std::size_t>(format.ImageBytes())));
  for (auto& frame : frames) {
    EXPECT_EQ(camera->ReadFrame(frame.data(), frame.size(), &error), vfw::ReadResult::kFrame);
  }
  return frames;
}

DriverScript FramesThen(int frames, vfw::ReadResult last_read) {
  DriverScript script;
  script.frames = frames;
  script.last_read = last_read;
  return script;
}

DriverScript FailsToConnect(std::string error) {
  DriverScript script;
  script.connect_error = std::move(error);
  return script;
}

vfw::CaptureDriverFactory ScriptedDriver(DriverScript script) {
  // Each driver made gets its own copy of the script, while a stall gate is shared through its
  // shared_ptr.
  return [script] { return std::make_unique<Scripted>(script); };
}

int LiveScriptedDrivers() { return live_scripted_drivers.load(); }
int ConnectedScriptedDrivers() { return connected_scripted_drivers.load(); }

vfw::CaptureDriverFactory SyntheticCamera(vfw::SyntheticCameraOptions options) {
  return [options] { return vfw::MakeSyntheticCamera(options); };
}

void CaptureTest::SetUp() {
  windows_before_ = VelLiveWindowCount();
  FrameRecord::Instance().Clear();
  // Every test starts with one default synthetic camera, the lock-step clock and no dialog
  // responder.
  vfw::SetCaptureDrivers({SyntheticCamera()});
  vfw::SetCaptureClock(vfw::ClockMode::kLockStep);
  vfw::SetDialogResponder(nullptr);
}

void CaptureTest::TearDown() {
  vfw::SetCaptureDrivers({SyntheticCamera()});
  // TearDown leaves the clock in real time, not the lock step SetUp sets.
  vfw::SetCaptureClock(vfw::ClockMode::kRealTime);
  vfw::SetDialogResponder(nullptr);
  EXPECT_EQ(VelLiveWindowCount(), windows_before_) << "a window outlived its test";
  EXPECT_EQ(LiveScriptedDrivers(), 0) << "a driver outlived its window";
}

bool CaptureTest::Advance(int times) {
  for (int i = 0; i < times; ++i) {
    // Pumping while the advance runs lets it finish when it waits on messages sent to this thread;
    // the first advance that times out returns false and skips the rest.
    if (!PumpUntilReady(clock_thread_.Run([] { vfw::AdvanceCaptureClock(); }))) return false;
  }
  return true;
}

bool CaptureTest::AdvanceWithoutPumping() {
  // Nothing is handled here, so messages sent to this thread stay waiting until a later peek.
  return ReadyInTime(clock_thread_.Run([] { vfw::AdvanceCaptureClock(); }));
}

}  // namespace capture_test
