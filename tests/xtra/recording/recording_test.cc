// MovieCaptureStart and MovieCaptureStop through the real dispatch path and capture window, with
// the synthetic camera on the lock-step clock: the alerts, the recording switch, switching
// files, restarts, and the files read back through FFmpeg.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "capture/capture_window.h"
#include "capture/frame_store.h"
#include "host/values/value_format.h"
#include "tests/platform/capture/avi_reader.h"
#include "tests/platform/capture/read_gate.h"
#include "tests/platform/capture/temp_folder.h"
#include "tests/xtra/capture_settings.h"
#include "tests/xtra/xtra_fixture.h"
#include "vfw/capture_drivers.h"
#include "win/win_window.h"

namespace velantor_test {
namespace {

using capture_test::AviContents;
using capture_test::ReadAvi;
using host::Value;

class RecordingTest : public XtraTest {
 protected:
  void SetUp() override {
    XtraTest::SetUp();
    ASSERT_TRUE(folder_.ok());
    vfw::SetCaptureClock(vfw::ClockMode::kLockStep);
    vfw::SetCaptureDrivers({[] { return vfw::MakeSyntheticCamera(); }});
    vfw::SetDialogResponder(nullptr);
    cam_ = NewInstance();
  }
  void TearDown() override {
    cam_ = Value();
    RestoreCaptureSettings();
  }

  std::string Call(MoaLong selector, std::vector<Value> args = {}) {
    host_.alerts().Clear();
    host::CallResult r = CallMethod(cam_, selector, args);
    EXPECT_EQ(r.code, kMoaErr_NoErr);
    return host::FormatValue(r.result.get(), host_.symbols());
  }
  std::string Start(const std::string& path) {
    return Call(velantor::kSelectorMovieCaptureStart, {Value::Adopt(host::MakeString(path))});
  }
  std::vector<std::string> Alerts() { return host_.alerts().alerts(); }

  CAPSTATUS Status() {
    CAPSTATUS status{};
    if (velantor::LibraryFrameStore().capture_window != 0) {
      SendMessageA(velantor::LibraryFrameStore().capture_window, WM_CAP_GET_STATUS, sizeof status,
                   reinterpret_cast<LPARAM>(&status));
    }
    return status;
  }
  void DoStep() {
    void* found = nullptr;
    ASSERT_EQ(host::InstanceOf(cam_)->QueryInstance(IID_IMoaMmXScript, &found), kMoaErr_NoErr);
    auto* script = static_cast<CKorvaneScript_IMoaMmXScript*>(static_cast<IMoaMmXScript*>(found));
    script->DoStep(nullptr);
    script->Release();
  }
  // One frame, and the movie's copy of it.
  std::vector<std::uint8_t> NextFrame() {
    vfw::AdvanceCaptureClock();
    Call(velantor::kSelectorRemember);
    return std::vector<std::uint8_t>(velantor::LibraryFrameStore().remembered_pixels,
                                     velantor::LibraryFrameStore().remembered_pixels +
                                         velantor::LibraryFrameStore().frame_bytes);
  }

  capture_test::TempFolder folder_;
  Value cam_;
};

TEST_F(RecordingTest, WithoutACaptureWindowTheFileCannotBeAssignedAndTheSwitchStays) {
  for (const int before : {0, 1}) {
    velantor::LibraryFrameStore().recording = before;
    EXPECT_EQ(Start(folder_.File("a.avi")), std::to_string(before));
    EXPECT_EQ(Alerts(), (std::vector<std::string>{"Couldn't assign the capture file"}));
    EXPECT_EQ(velantor::LibraryFrameStore().recording, before);
  }
  EXPECT_FALSE(std::filesystem::exists(folder_.File("a.avi")));
}

TEST_F(RecordingTest, RecordsTheFramesTheMovieAnalyses) {
  Call(velantor::kSelectorInitVideo, {Int(161), Int(120), Int(1)});
  const std::string path = folder_.File("take1.avi");
  EXPECT_EQ(Start(path), "1");
  EXPECT_TRUE(Alerts().empty()) << Alerts().front();
  EXPECT_NE(Status().fCapturingToFile, 0);
  std::vector<std::vector<std::uint8_t>> seen;
  for (int k = 0; k < 3; ++k) seen.push_back(NextFrame());
  Call(velantor::kSelectorMovieCaptureStop);
  EXPECT_EQ(velantor::LibraryFrameStore().recording, 0);
  velantor::CaptureEndWait();
  DoStep();
  EXPECT_NE(Status().fCapturingNow, 0) << "the live video goes on";
  EXPECT_EQ(Status().fCapturingToFile, 0);

  const AviContents file = ReadAvi(path, 24);
  ASSERT_EQ(file.error, "");
  EXPECT_EQ(file.width, 161);
  EXPECT_EQ(file.declared_frames, 3);
  ASSERT_EQ(file.frames.size(), 3u);
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(file.frames[k] == seen[k]) << "frame " << k;
}

TEST_F(RecordingTest, StartingWhileRecordingEndsTheFirstFileAndSwitchesToTheNew) {
  Call(velantor::kSelectorInitVideo, {Int(32), Int(24), Int(1)});
  const std::string first = folder_.File("first.avi");
  const std::string second = folder_.File("second.avi");
  ASSERT_EQ(Start(first), "1");
  NextFrame();
  NextFrame();
  ASSERT_EQ(Start(second), "1");
  EXPECT_TRUE(Alerts().empty()) << Alerts().front();
  const AviContents ended = ReadAvi(first, 24);
  EXPECT_EQ(ended.declared_frames, 2) << "the first file is complete once the start returns";
  EXPECT_EQ(ended.frames.size(), 2u);
  for (int k = 0; k < 3; ++k) NextFrame();
  Call(velantor::kSelectorMovieCaptureStop);
  velantor::CaptureEndWait();
  EXPECT_EQ(ReadAvi(second, 24).frames.size(), 3u);
}

TEST_F(RecordingTest, StoppingWithoutARecordingStillSwitchesOffAndTheVideoGoesOn) {
  Call(velantor::kSelectorInitVideo, {Int(32), Int(24), Int(1)});
  velantor::LibraryFrameStore().recording = 1;
  Call(velantor::kSelectorMovieCaptureStop);
  EXPECT_EQ(velantor::LibraryFrameStore().recording, 0);
  velantor::CaptureEndWait();
  DoStep();
  EXPECT_NE(Status().fCapturingNow, 0);
  EXPECT_EQ(Status().fCapturingToFile, 0);
}

TEST_F(RecordingTest, VideoSettingsDuringARecordingRestartsItAsTheNextTakeOfTheSameFile) {
  Call(velantor::kSelectorInitVideo, {Int(32), Int(24), Int(1)});
  const std::string path = folder_.File("take.avi");
  ASSERT_EQ(Start(path), "1");
  const auto before = NextFrame();
  EXPECT_EQ(Call(velantor::kSelectorVideoSettings, {Int(0)}), "[32, 24, 24]");
  EXPECT_NE(Status().fCapturingToFile, 0);
  const auto after = NextFrame();
  Call(velantor::kSelectorMovieCaptureStop);
  velantor::CaptureEndWait();

  const AviContents first = ReadAvi(path, 24);
  ASSERT_EQ(first.frames.size(), 1u) << first.error;
  EXPECT_TRUE(first.frames[0] == before);
  const AviContents next = ReadAvi(folder_.File("take-2.avi"), 24);
  ASSERT_EQ(next.frames.size(), 1u) << next.error;
  EXPECT_TRUE(next.frames[0] == after);
}

TEST_F(RecordingTest, VideoSettingsFourChoosesMotionJpeg) {
  vfw::SetDialogResponder([](vfw::DialogRequest& request) {
    request.compression = {vfw::RecordingCompression::Codec::kMjpeg, 80};
    return request.kind == vfw::DialogKind::kVideoCompression;
  });
  Call(velantor::kSelectorInitVideo, {Int(64), Int(48), Int(1)});
  EXPECT_EQ(Call(velantor::kSelectorVideoSettings, {Int(4)}), "[64, 48, 24]");
  const std::string path = folder_.File("small.avi");
  ASSERT_EQ(Start(path), "1");
  NextFrame();
  NextFrame();
  Call(velantor::kSelectorMovieCaptureStop);
  velantor::CaptureEndWait();
  const AviContents file = ReadAvi(path, 24);
  EXPECT_EQ(file.codec, "mjpeg");
  EXPECT_EQ(file.frames.size(), 2u);
}

TEST_F(RecordingTest, APathThatCannotBeWrittenGivesTheFirstAlertAndKeepsTheSwitch) {
  Call(velantor::kSelectorInitVideo, {Int(32), Int(24), Int(1)});
  for (const std::string& bad : {folder_.File("no/such/folder.avi"), std::string()}) {
    EXPECT_EQ(Start(bad), "0") << bad;
    EXPECT_EQ(Alerts(), (std::vector<std::string>{"Couldn't assign the capture file"}));
    EXPECT_EQ(Status().fCapturingNow, 0) << "stopped until the next frame pump";
    DoStep();
    EXPECT_NE(Status().fCapturingNow, 0);
  }
}

TEST_F(RecordingTest, StartPreviewDuringARecordingEndsItWithAnAlertAndTheSwitchOff) {
  Call(velantor::kSelectorInitVideo, {Int(32), Int(24), Int(1)});
  const std::string path = folder_.File("previewed.avi");
  ASSERT_EQ(Start(path), "1");
  NextFrame();
  Call(velantor::kSelectorStartPreview);
  EXPECT_EQ(Alerts(), (std::vector<std::string>{
                          "StartPreview stopped the recording, use MovieCaptureStart to record "
                          "again"}));
  EXPECT_EQ(velantor::LibraryFrameStore().recording, 0);
  EXPECT_NE(Status().fCapturingNow, 0) << "the live video goes on";
  EXPECT_EQ(Status().fCapturingToFile, 0);
  const AviContents file = ReadAvi(path, 24);
  EXPECT_EQ(file.error, "");
  EXPECT_EQ(file.declared_frames, 1);
  // Without a recording, StartPreview has nothing to say.
  Call(velantor::kSelectorStartPreview);
  EXPECT_TRUE(Alerts().empty()) << Alerts().front();
}

// A driver whose first frame never comes until the test lets it.
class StuckDriver : public vfw::CaptureDriver {
 public:
  explicit StuckDriver(std::shared_ptr<capture_test::ReadGate> gate) : gate_(std::move(gate)) {}
  std::string Describe() const override { return "stuck driver"; }
  bool Connect(std::string*) override { return true; }
  void Disconnect() override {}
  vfw::FrameFormat CurrentFormat() const override { return format_; }
  bool Negotiate(vfw::FrameFormat* format) override {
    format_ = *format;
    return true;
  }
  double FramesPerSecond() const override { return 30; }
  vfw::ReadResult ReadFrame(std::uint8_t*, std::size_t, std::string*) override {
    gate_->Pass();
    return vfw::ReadResult::kEnded;
  }

 private:
  std::shared_ptr<capture_test::ReadGate> gate_;
  vfw::FrameFormat format_{320, 240, 24, 0};
};

TEST_F(RecordingTest, TheCaptureEndWaitGivesUpOnADriverThatDeliversNothing) {
  vfw::SetCaptureClock(vfw::ClockMode::kRealTime);
  auto gate = std::make_shared<capture_test::ReadGate>();
  vfw::SetCaptureDrivers({[gate] { return std::make_unique<StuckDriver>(gate); }});
  Call(velantor::kSelectorInitVideo, {Int(32), Int(24), Int(1)});
  ASSERT_NE(Status().fCapturingNow, 0);
  // A stop asked for before the capture thread reads would end the capture at once.
  ASSERT_TRUE(gate->AwaitReadBegun());
  // The capture cannot end while the driver holds its frame: the start gives up waiting, and
  // the window refuses to change files under a running capture.
  EXPECT_EQ(Start(folder_.File("never.avi")), "1");
  EXPECT_EQ(Alerts(), (std::vector<std::string>{"Couldn't start capturing tne AVI file"}));
  gate->Open();
  velantor::CaptureEndWait();
  EXPECT_EQ(Status().fCapturingNow, 0);
}

// The ways a capture window closes: CleanUp, another InitVideo, the instance going.
enum class WindowClose { kCleanUp, kInitVideoAgain, kDestroyInstance };

std::string CloseName(const ::testing::TestParamInfo<WindowClose>& info) {
  switch (info.param) {
    case WindowClose::kCleanUp:
      return "CleanUp";
    case WindowClose::kInitVideoAgain:
      return "InitVideoAgain";
    case WindowClose::kDestroyInstance:
      return "DestroyInstance";
  }
  return "";
}

class RecordingCloseTest : public RecordingTest, public ::testing::WithParamInterface<WindowClose> {
 protected:
  // Closes the capture window the way the parameter says; afterwards there is an instance, and
  // after kInitVideoAgain a new capture.
  void CloseWindow(MoaLong source = 1) {
    switch (GetParam()) {
      case WindowClose::kCleanUp:
        Call(velantor::kSelectorCleanUp);
        break;
      case WindowClose::kInitVideoAgain:
        Call(velantor::kSelectorInitVideo, {Int(32), Int(24), Int(source)});
        break;
      case WindowClose::kDestroyInstance:
        cam_ = Value();
        cam_ = NewInstance();
        break;
    }
  }
};

TEST_P(RecordingCloseTest, ClosingTheWindowFinishesTheFileAndSwitchesRecordingOff) {
  Call(velantor::kSelectorInitVideo, {Int(32), Int(24), Int(1)});
  const std::string path = folder_.File("closed.avi");
  ASSERT_EQ(Start(path), "1");
  NextFrame();
  NextFrame();
  CloseWindow();
  EXPECT_EQ(velantor::LibraryFrameStore().recording, 0);
  const AviContents file = ReadAvi(path, 24);
  EXPECT_EQ(file.error, "");
  EXPECT_EQ(file.declared_frames, 2);
  EXPECT_EQ(file.frames.size(), 2u);

  // The next capture's live video survives a settings dialog and a stop without any
  // MovieCaptureStop.
  if (GetParam() != WindowClose::kInitVideoAgain) {
    Call(velantor::kSelectorInitVideo, {Int(32), Int(24), Int(1)});
  }
  EXPECT_EQ(Call(velantor::kSelectorVideoSettings, {Int(0)}), "[32, 24, 24]");
  EXPECT_TRUE(Alerts().empty()) << Alerts().front();
  EXPECT_NE(Status().fCapturingNow, 0) << "frozen by a recording switch left on";
  Call(velantor::kSelectorStopPreview);
  velantor::CaptureEndWait();
  DoStep();
  EXPECT_NE(Status().fCapturingNow, 0);
  EXPECT_EQ(Status().fCapturingToFile, 0);
}

INSTANTIATE_TEST_SUITE_P(Closes, RecordingCloseTest,
                         ::testing::Values(WindowClose::kCleanUp, WindowClose::kInitVideoAgain,
                                           WindowClose::kDestroyInstance),
                         CloseName);

// A driver stuck in its read until its gate opens, which then delivers a frame of 0xEE bytes.
class GatedDriver : public StuckDriver {
 public:
  using StuckDriver::StuckDriver;
  vfw::ReadResult ReadFrame(std::uint8_t* frame, std::size_t bytes, std::string* error) override {
    StuckDriver::ReadFrame(frame, bytes, error);
    std::memset(frame, 0xEE, bytes);
    return vfw::ReadResult::kFrame;
  }
};

// A source with no frames at all.
class EmptyDriver : public StuckDriver {
 public:
  EmptyDriver() : StuckDriver(nullptr) {}
  vfw::ReadResult ReadFrame(std::uint8_t*, std::size_t, std::string*) override {
    return vfw::ReadResult::kEnded;
  }
};

using StuckCloseTest = RecordingCloseTest;

TEST_P(StuckCloseTest, EveryCloseReturnsInTimeAndTheAbandonedCaptureStoresNothing) {
  vfw::SetCaptureClock(vfw::ClockMode::kRealTime);
  auto gate = std::make_shared<capture_test::ReadGate>();
  vfw::SetCaptureDrivers({[gate] { return std::make_unique<GatedDriver>(gate); },
                          [] { return std::make_unique<EmptyDriver>(); }});
  Call(velantor::kSelectorInitVideo, {Int(32), Int(24), Int(1)});
  ASSERT_TRUE(gate->AwaitReadBegun());

  testing::internal::CaptureStderr();
  const auto start = std::chrono::steady_clock::now();
  CloseWindow(/*source=*/2);
  const auto took = std::chrono::steady_clock::now() - start;
  const std::string said = testing::internal::GetCapturedStderr();
  // The capture-end wait and the window share 3 s; the rest is room for a loaded machine.
  EXPECT_LT(took, std::chrono::seconds(10));
  EXPECT_NE(said.find("stuck driver: stopped answering; the capture was abandoned"),
            std::string::npos)
      << said;

  gate->Open();
  ASSERT_TRUE(vfw::WaitForAbandonedCaptures(std::chrono::seconds(30)));
  velantor::LibraryFrameStore().LatchNewestFrame();
  ASSERT_NE(velantor::LibraryFrameStore().current_pixels, nullptr);
  EXPECT_NE(velantor::LibraryFrameStore().current_pixels[0], 0xEE)
      << "the abandoned capture reached the frame store";
}

INSTANTIATE_TEST_SUITE_P(Closes, StuckCloseTest,
                         ::testing::Values(WindowClose::kCleanUp, WindowClose::kInitVideoAgain,
                                           WindowClose::kDestroyInstance),
                         CloseName);

}  // namespace
}  // namespace velantor_test
