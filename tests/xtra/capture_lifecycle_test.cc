// Starting and stopping live video through the real capture window with drivers made for the
// test: negotiation, the run of alerts when things are missing, settings dialogs, previews,
// and shutdown while the capture thread runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "capture/capture_window.h"
#include "capture/frame_store.h"
#include "host/values/value_format.h"
#include "moa/moa_ids.h"
#include "tests/platform/capture/capture_problem_log.h"
#include "tests/xtra/capture_settings.h"
#include "tests/xtra/xtra_fixture.h"
#include "vfw/capture_drivers.h"
#include "vfw/media_driver.h"
#include "win/platform_control.h"
#include "win/win_window.h"

namespace velantor_test {
namespace {

using host::Value;
using vfw::FrameFormat;

// What a test driver does; shared with the test, which reads what was asked of it.
struct DriverScript {
  FrameFormat current{320, 240, 24, 0};
  bool connects = true;
  // Answers a request: accept as is, adjust, or refuse.
  enum class Rule {
    kAcceptUpTo640,
    kOnly16Bit,
    kRoundDownTo16,
    kAcceptAnything,
    // Settles on `adjusted` whatever is asked.
    kAdjustToFixed
  } rule = Rule::kAcceptUpTo640;
  FrameFormat adjusted;
  std::vector<FrameFormat> requests;
};

// Frame n: every byte of pixel (row, column) is derived from n, row and column.
std::uint8_t PixelByte(int n, int row, int column, int k) {
  return static_cast<std::uint8_t>(n * 13 + row * 7 + column * 3 + k);
}

class ScriptedDriver : public vfw::CaptureDriver {
 public:
  explicit ScriptedDriver(std::shared_ptr<DriverScript> script) : script_(std::move(script)) {}
  std::string Describe() const override { return "scripted driver"; }
  bool Connect(std::string* error) override {
    if (!script_->connects) *error = "scripted driver: refused";
    return script_->connects;
  }
  void Disconnect() override {}
  FrameFormat CurrentFormat() const override { return script_->current; }
  bool Negotiate(FrameFormat* format) override {
    script_->requests.push_back(*format);
    switch (script_->rule) {
      case DriverScript::Rule::kOnly16Bit:
        if (format->bitCount != 16) return false;
        break;
      case DriverScript::Rule::kRoundDownTo16:
        format->width = std::max(16, format->width / 16 * 16);
        format->height = std::max(16, format->height / 16 * 16);
        break;
      case DriverScript::Rule::kAcceptUpTo640:
        if (format->width > 640 || format->height > 480) return false;
        break;
      case DriverScript::Rule::kAcceptAnything:
        break;
      case DriverScript::Rule::kAdjustToFixed:
        *format = script_->adjusted;
        break;
    }
    script_->current = *format;
    return true;
  }
  double FramesPerSecond() const override { return 30; }
  vfw::ReadResult ReadFrame(std::uint8_t* frame, std::size_t bytes, std::string*) override {
    const FrameFormat f = script_->current;
    const int bpp = f.bitCount / 8;
    std::memset(frame, 0, bytes);
    for (int r = 0; r < f.height && bpp > 0; ++r) {
      for (int c = 0; c < f.width; ++c) {
        for (int k = 0; k < bpp; ++k)
          frame[r * f.RowBytes() + c * bpp + k] = PixelByte(n_, r, c, k);
      }
    }
    ++n_;
    return vfw::ReadResult::kFrame;
  }

 private:
  std::shared_ptr<DriverScript> script_;
  int n_ = 0;
};

class CaptureLifecycleTest : public XtraTest {
 protected:
  void SetUp() override {
    XtraTest::SetUp();
    vfw::SetCaptureClock(vfw::ClockMode::kLockStep);
    vfw::SetCaptureDrivers(
        {[script = script_] { return std::make_unique<ScriptedDriver>(script); }});
    vfw::SetDialogResponder(nullptr);
    cam_ = NewInstance();
  }
  void TearDown() override {
    cam_ = Value();
    RestoreCaptureSettings();
  }

  std::string InitVideo(int w, int h, int source, std::vector<std::string>* alerts = nullptr) {
    host_.alerts().Clear();
    host::CallResult r =
        CallMethod(cam_, velantor::kSelectorInitVideo, {Int(w), Int(h), Int(source)});
    EXPECT_EQ(r.code, kMoaErr_NoErr);
    if (alerts != nullptr) *alerts = host_.alerts().alerts();
    return host::FormatValue(r.result.get(), host_.symbols());
  }

  std::string Call(MoaLong selector, std::vector<Value> args = {}) {
    host::CallResult r = CallMethod(cam_, selector, args);
    EXPECT_EQ(r.code, kMoaErr_NoErr);
    return host::FormatValue(r.result.get(), host_.symbols());
  }

  bool Capturing() {
    CAPSTATUS status{};
    if (velantor::LibraryFrameStore().capture_window == 0 ||
        SendMessageA(velantor::LibraryFrameStore().capture_window, WM_CAP_GET_STATUS, sizeof status,
                     reinterpret_cast<LPARAM>(&status)) == 0) {
      return false;
    }
    return status.fCapturingNow != 0;
  }

  std::shared_ptr<DriverScript> script_ = std::make_shared<DriverScript>();
  Value cam_;
};

TEST_F(CaptureLifecycleTest, StartsLiveVideoAndStoresDeliveredFrames) {
  std::vector<std::string> alerts;
  EXPECT_EQ(InitVideo(161, 120, 1, &alerts), "[161, 120, 24]");
  EXPECT_TRUE(alerts.empty()) << alerts.front();
  EXPECT_EQ(velantor::LibraryFrameStore().stride, 484);
  EXPECT_TRUE(Capturing());
  // The first request asks 24 bits at the requested size.
  ASSERT_FALSE(script_->requests.empty());
  EXPECT_EQ(script_->requests.front(), (FrameFormat{161, 120, 24, 0}));

  vfw::AdvanceCaptureClock();
  Call(velantor::kSelectorRemember);
  for (int r : {0, 60, 119}) {
    for (int c : {0, 80, 160}) {
      for (int k = 0; k < 3; ++k) {
        ASSERT_EQ(velantor::LibraryFrameStore().remembered_pixels[r * 484 + c * 3 + k],
                  PixelByte(0, r, c, k));
      }
    }
  }
}

TEST_F(CaptureLifecycleTest, VideoSourceZeroGivesTheRunOfAlertsAndStillAList) {
  std::vector<std::string> alerts;
  EXPECT_EQ(InitVideo(320, 240, 0, &alerts), "[320, 240, 24]");
  EXPECT_EQ(alerts, (std::vector<std::string>{"Couldn't connect to capture device",
                                              "Couldn't set requested size",
                                              "Couldn't start capture without file sequence"}));
  EXPECT_FALSE(Capturing());
}

TEST_F(CaptureLifecycleTest, WithoutAStageWindowEveryStepIsReported) {
  host_.Withhold(IID_IMoaDrStage);
  std::vector<std::string> alerts;
  EXPECT_EQ(InitVideo(320, 240, 1, &alerts), "[320, 240, 24]");
  EXPECT_EQ(alerts,
            (std::vector<std::string>{
                "Couldn't create capture window", "Couldn't connect to capture device",
                "Couldn't get capture settings structure",
                "Couldn't set capture settings structure", "Couldn't assign callback function",
                "Couldn't set requested size", "Couldn't start capture without file sequence"}));
  host_.Restore(IID_IMoaDrStage);
}

TEST_F(CaptureLifecycleTest, ASixteenBitDriverIsAskedFor24ThenFor32BitsRgb) {
  script_->current = FrameFormat{320, 240, 16, 3};
  script_->rule = DriverScript::Rule::kOnly16Bit;
  std::vector<std::string> alerts;
  EXPECT_EQ(InitVideo(320, 240, 1, &alerts), "[320, 240, 16]");
  ASSERT_EQ(script_->requests.size(), 2u);
  EXPECT_EQ(script_->requests[0], (FrameFormat{320, 240, 24, 3})) << "keeps the compression";
  EXPECT_EQ(script_->requests[1], (FrameFormat{320, 240, 32, 0}));
  ASSERT_EQ(alerts.size(), 2u);
  EXPECT_EQ(alerts[0], "Couldn't set requested size");
  EXPECT_EQ(alerts[1].rfind("The current capture format needs to be changed to 24 RGB", 0), 0u);
}

TEST_F(CaptureLifecycleTest, TheDriversAdjustedSizeWins) {
  script_->rule = DriverScript::Rule::kRoundDownTo16;
  EXPECT_EQ(InitVideo(321, 250, 1), "[320, 240, 24]");
  EXPECT_EQ(velantor::LibraryFrameStore().width, 320);
  EXPECT_EQ(velantor::LibraryFrameStore().height, 240);
  EXPECT_EQ(velantor::LibraryFrameStore().frame_bytes, 320 * 3 * 240);
}

TEST_F(CaptureLifecycleTest, AFormatBeyondTheFrameStoreIsRefusedAndReported) {
  script_->rule = DriverScript::Rule::kAcceptAnything;
  std::vector<std::string> alerts;
  EXPECT_EQ(InitVideo(800, 600, 1, &alerts), "[0, 0, 24]");
  EXPECT_EQ(alerts, (std::vector<std::string>{"The capture format is larger than 640 x 480 "
                                              "pixels, no video frames will be stored"}));
  EXPECT_EQ(velantor::LibraryFrameStore().frame_bytes, 0);
  vfw::AdvanceCaptureClock();
  Call(velantor::kSelectorRemember);
}

TEST_F(CaptureLifecycleTest, SettingsWithoutADialogStillStopWaitAndRestart) {
  InitVideo(320, 240, 1);
  int dialogs = 0;
  vfw::SetDialogResponder([&](vfw::DialogRequest&) {
    ++dialogs;
    return true;
  });
  for (int which : {0, 5, -1}) {
    SCOPED_TRACE(which);
    EXPECT_EQ(Call(velantor::kSelectorVideoSettings, {Int(which)}), "[320, 240, 24]");
    EXPECT_TRUE(Capturing());
  }
  EXPECT_EQ(dialogs, 0);
}

TEST_F(CaptureLifecycleTest, TheFormatDialogChangesTheGeometry) {
  InitVideo(320, 240, 1);
  vfw::SetDialogResponder([](vfw::DialogRequest& request) {
    if (request.kind != vfw::DialogKind::kVideoFormat) return false;
    request.format = FrameFormat{160, 120, 32, 0};
    return true;
  });
  EXPECT_EQ(Call(velantor::kSelectorVideoSettings, {Int(1)}), "[160, 120, 32]");
  EXPECT_EQ(velantor::LibraryFrameStore().stride, 640);
  EXPECT_TRUE(Capturing());
  vfw::AdvanceCaptureClock();
  Call(velantor::kSelectorRemember);
  EXPECT_EQ(velantor::LibraryFrameStore().remembered_pixels[119 * 640 + 159 * 4 + 3],
            PixelByte(0, 119, 159, 3));
}

TEST_F(CaptureLifecycleTest, StopPreviewBeepsAndTheFramePumpRestartsStreaming) {
  InitVideo(320, 240, 1);
  const std::uint32_t beeps = VelBeepCount();
  Call(velantor::kSelectorStopPreview);
  EXPECT_EQ(VelBeepCount(), beeps + 1);
  velantor::CaptureEndWait();
  EXPECT_FALSE(Capturing());

  void* found = nullptr;
  ASSERT_EQ(host::InstanceOf(cam_)->QueryInstance(IID_IMoaMmXScript, &found), kMoaErr_NoErr);
  auto* script = static_cast<CKorvaneScript_IMoaMmXScript*>(static_cast<IMoaMmXScript*>(found));
  EXPECT_EQ(script->DoStep(nullptr), kMoaErr_NoErr);
  EXPECT_TRUE(Capturing());
  EXPECT_EQ(script->DoStep(nullptr), kMoaErr_NoErr) << "refused while streaming, harmlessly";
  script->Release();

  Call(velantor::kSelectorStopPreview);
  velantor::CaptureEndWait();
  Call(velantor::kSelectorStartPreview);
  EXPECT_TRUE(Capturing());
}

TEST_F(CaptureLifecycleTest, CleanUpClosesTheWindowOnceAndKeepsTheFrames) {
  InitVideo(320, 240, 1);
  vfw::AdvanceCaptureClock();
  Call(velantor::kSelectorRemember);
  const HWND window = velantor::LibraryFrameStore().capture_window;
  Call(velantor::kSelectorCleanUp);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(velantor::LibraryFrameStore().capture_window, 0u);
  EXPECT_EQ(velantor::LibraryFrameStore().draw_dib, 0u);
  Call(velantor::kSelectorCleanUp);
  // The frames stay for a later start.
  Call(velantor::kSelectorMaskSetBackground);
  EXPECT_EQ(velantor::LibraryFrameStore().background_pixels[0], PixelByte(0, 0, 0, 0));
}

TEST_F(CaptureLifecycleTest, ASecondStartKeepsTheReferenceFramesAndReplacesTheWindow) {
  InitVideo(320, 240, 1);
  vfw::AdvanceCaptureClock();
  Call(velantor::kSelectorRemember);
  Call(velantor::kSelectorMaskSetBackground);
  const std::uint8_t* remembered = velantor::LibraryFrameStore().remembered_pixels;
  const HWND first = velantor::LibraryFrameStore().capture_window;

  InitVideo(320, 240, 1);
  EXPECT_FALSE(IsWindow(first)) << "the first capture window would go on streaming";
  EXPECT_EQ(velantor::LibraryFrameStore().remembered_pixels, remembered);
  EXPECT_EQ(velantor::LibraryFrameStore().remembered_pixels[5], PixelByte(0, 0, 1, 2));
  EXPECT_EQ(velantor::LibraryFrameStore().background_pixels[5], PixelByte(0, 0, 1, 2));
  Call(velantor::kSelectorRemember);
  EXPECT_EQ(velantor::LibraryFrameStore().remembered_pixels[5], 0)
      << "a fresh current frame until one is delivered";
}

TEST_F(CaptureLifecycleTest, DestroyingTheInstanceWhileFramesFlowEndsTheCaptureSafely) {
  vfw::SetCaptureClock(vfw::ClockMode::kRealTime);
  InitVideo(640, 480, 1);
  const HWND window = velantor::LibraryFrameStore().capture_window;
  for (int i = 0; i < 20; ++i) Call(velantor::kSelectorRemember);
  cam_ = Value();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(velantor::LibraryFrameStore().capture_window, 0u);
}

TEST_F(CaptureLifecycleTest, AMediaSourceFlowsIntoTheFrameStoreFrameByFrame) {
  // A filter graph whose pixels are exact: no conversion through YUV on the way.
  vfw::SetCaptureDrivers({[] {
    return vfw::MakeMediaDriver("lavfi:color=c=0x3366CC:size=9x6:rate=10,format=rgb24");
  }});
  std::vector<std::string> alerts;
  EXPECT_EQ(InitVideo(9, 6, 1, &alerts), "[9, 6, 24]");
  EXPECT_TRUE(alerts.empty()) << alerts.front();
  vfw::AdvanceCaptureClock();
  Call(velantor::kSelectorRemember);
  ASSERT_EQ(velantor::LibraryFrameStore().stride, 28);
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 9; ++c) {
      const std::uint8_t* pixel = velantor::LibraryFrameStore().remembered_pixels + r * 28 + c * 3;
      ASSERT_EQ(pixel[0], 0xCC);
      ASSERT_EQ(pixel[1], 0x66);
      ASSERT_EQ(pixel[2], 0x33);
    }
  }
  Call(velantor::kSelectorCleanUp);
}

TEST_F(CaptureLifecycleTest, AMissingMediaFileCannotConnect) {
  vfw::SetCaptureDrivers({[] { return vfw::MakeMediaDriver("/nonexistent/clip.mp4"); }});
  const capture_test::CaptureProblemLog problems;
  std::vector<std::string> alerts;
  InitVideo(320, 240, 1, &alerts);
  ASSERT_FALSE(alerts.empty());
  EXPECT_EQ(alerts.front(), "Couldn't connect to capture device");
  const std::string reason = problems.Latest(capture_test::kDriverProblem);
  EXPECT_NE(reason.find("/nonexistent/clip.mp4"), std::string::npos) << reason;
}

// Formats the frame store refuses each get the alert that names why, and nothing is stored.
struct RefusedFormatCase {
  const char* name;
  FrameFormat settled;
  const char* result;
  std::vector<std::string> alerts;
};

class CaptureRefusedFormatTest : public CaptureLifecycleTest,
                                 public ::testing::WithParamInterface<RefusedFormatCase> {};

TEST_P(CaptureRefusedFormatTest, TheAlertNamesWhyTheFormatCannotBeStored) {
  const RefusedFormatCase& c = GetParam();
  script_->rule = DriverScript::Rule::kAdjustToFixed;
  script_->adjusted = c.settled;
  std::vector<std::string> alerts;
  EXPECT_EQ(InitVideo(32, 24, 1, &alerts), c.result);
  EXPECT_EQ(alerts, c.alerts);
  EXPECT_EQ(velantor::LibraryFrameStore().frame_bytes, 0);
  vfw::AdvanceCaptureClock();
  Call(velantor::kSelectorRemember);
}

constexpr char kDepthAlert[] =
    "The capture format does not have 8, 16, 24 or 32 bits per pixel, no video frames will be "
    "stored";
constexpr char kNeedsChanging[] =
    "The current capture format needs to be changed to 24 RGB or 32 RGBA in order for the Xtra "
    "to work, you can change that using the VideoSettings()";

// A window cannot stream rows it has no room for, so a top-down format never starts.
constexpr char kNoStreaming[] = "Couldn't start capture without file sequence";

INSTANTIATE_TEST_SUITE_P(
    Formats, CaptureRefusedFormatTest,
    ::testing::Values(
        RefusedFormatCase{"FourBits", {32, 24, 4, 0}, "[0, 0, 0]", {kDepthAlert, kNeedsChanging}},
        RefusedFormatCase{"FortyBits", {32, 24, 40, 0}, "[0, 0, 40]", {kDepthAlert}},
        RefusedFormatCase{"TopDown",
                          {32, -24, 24, 0},
                          "[0, 0, 24]",
                          {kNoStreaming,
                           "The capture format stores its rows top-down, no video frames will be "
                           "stored"}},
        RefusedFormatCase{"TopDownAndFourBits",
                          {32, -24, 4, 0},
                          "[0, 0, 0]",
                          {kNoStreaming,
                           "The capture format stores its rows top-down, no video frames will be "
                           "stored",
                           kNeedsChanging}},
        RefusedFormatCase{"TooWide",
                          {641, 24, 24, 0},
                          "[0, 0, 24]",
                          {"The capture format is larger than 640 x 480 pixels, no video frames "
                           "will be stored"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CaptureLifecycleTest, WithoutADriverFormatTheDepthIs24BitsNotTheLastCapturesDepth) {
  script_->current = FrameFormat{320, 240, 32, 0};
  EXPECT_EQ(InitVideo(160, 120, 1), "[160, 120, 32]");
  std::vector<std::string> alerts;
  EXPECT_EQ(InitVideo(160, 120, 0, &alerts), "[160, 120, 24]");
  EXPECT_EQ(velantor::LibraryFrameStore().bytes_per_pixel, 3);
  EXPECT_EQ(velantor::LibraryFrameStore().stride, 480);
  EXPECT_EQ(alerts.at(1), "Couldn't set requested size");
}

// A camera that stops at 640 x 480 gives its largest size for a larger request, and says so.
struct OversizeCase {
  const char* name;
  int width, height;
  const char* result;
};

class CaptureOversizeTest : public CaptureLifecycleTest,
                            public ::testing::WithParamInterface<OversizeCase> {};

TEST_P(CaptureOversizeTest, ARequestBeyond640By480GetsTheLargestSizeAndAnAlert) {
  vfw::SetCaptureDrivers({[] { return vfw::MakeSyntheticCamera(); }});
  const OversizeCase& c = GetParam();
  std::vector<std::string> alerts;
  EXPECT_EQ(InitVideo(c.width, c.height, 1, &alerts), c.result);
  EXPECT_EQ(alerts, (std::vector<std::string>{"The requested size is larger than 640 x 480 "
                                              "pixels, the capture uses at most 640 x 480"}));
  EXPECT_TRUE(Capturing());
}

INSTANTIATE_TEST_SUITE_P(Sizes, CaptureOversizeTest,
                         ::testing::Values(OversizeCase{"PalSize", 768, 576, "[640, 480, 24]"},
                                           OversizeCase{"TooWide", 1000, 100, "[640, 100, 24]"},
                                           OversizeCase{"TooTall", 100, 2000, "[100, 480, 24]"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Arguments at the 32-bit limits are worked out without overflow and named plainly.
struct LimitCase {
  const char* name;
  std::int32_t width, height, source;
  const char* result;
  std::vector<std::string> first_alerts;
};

class CaptureArgumentLimitTest : public CaptureLifecycleTest,
                                 public ::testing::WithParamInterface<LimitCase> {};

constexpr std::int32_t kMost = INT32_MAX;
constexpr std::int32_t kLeast = INT32_MIN;

TEST_P(CaptureArgumentLimitTest, InitVideoAndVideoSettingsAnswerPlainly) {
  const LimitCase& c = GetParam();
  std::vector<std::string> alerts;
  EXPECT_EQ(InitVideo(c.width, c.height, c.source, &alerts), c.result);
  alerts.resize(std::min(alerts.size(), c.first_alerts.size()));
  EXPECT_EQ(alerts, c.first_alerts);
  for (const std::int32_t which : {kLeast, kMost}) {
    EXPECT_EQ(Call(velantor::kSelectorVideoSettings, {Int(which)}), c.result);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, CaptureArgumentLimitTest,
    ::testing::Values(
        LimitCase{"LeastSource",
                  320,
                  240,
                  kLeast,
                  "[320, 240, 24]",
                  {"Couldn't connect to capture device"}},
        LimitCase{"MostSource",
                  320,
                  240,
                  kMost,
                  "[320, 240, 24]",
                  {"Couldn't connect to capture device"}},
        LimitCase{
            "LeastSizes", kLeast, kLeast, 1, "[320, 240, 24]", {"Couldn't set requested size"}},
        LimitCase{"MostSizes",
                  kMost,
                  kMost,
                  1,
                  "[640, 480, 24]",
                  {"The requested size is larger than 640 x 480 pixels, the capture "
                   "uses at most 640 x 480"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CaptureLifecycleTest, AGrabRightAfterAFormatChangeReadsAFreshFrameNotTheOldOne) {
  InitVideo(320, 240, 1);
  vfw::AdvanceCaptureClock();
  Call(velantor::kSelectorRemember);
  ASSERT_EQ(velantor::LibraryFrameStore().remembered_pixels[5], PixelByte(0, 0, 1, 2));
  vfw::SetDialogResponder([](vfw::DialogRequest& request) {
    request.format = FrameFormat{160, 120, 32, 0};
    return request.kind == vfw::DialogKind::kVideoFormat;
  });
  EXPECT_EQ(Call(velantor::kSelectorVideoSettings, {Int(1)}), "[160, 120, 32]");
  // No frame of the new format yet: the current frame is black in the new geometry.
  Call(velantor::kSelectorRemember);
  EXPECT_TRUE(std::all_of(
      velantor::LibraryFrameStore().remembered_pixels,
      velantor::LibraryFrameStore().remembered_pixels + velantor::LibraryFrameStore().frame_bytes,
      [](std::uint8_t byte) { return byte == 0; }));
  vfw::AdvanceCaptureClock();
  Call(velantor::kSelectorRemember);
  EXPECT_EQ(velantor::LibraryFrameStore().remembered_pixels[119 * 640 + 159 * 4 + 3],
            PixelByte(1, 119, 159, 3));
}

TEST_F(CaptureLifecycleTest, AFormatThatCannotBeRecordedEndsTheRecordingWithAnAlert) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("velantor-unrecordable-" + std::to_string(::getpid()) + ".avi"))
                               .string();
  script_->rule = DriverScript::Rule::kAcceptAnything;
  InitVideo(32, 24, 1);
  ASSERT_EQ(Call(velantor::kSelectorMovieCaptureStart, {Value::Adopt(host::MakeString(path))}),
            "1");
  vfw::SetDialogResponder([](vfw::DialogRequest& request) {
    request.format = FrameFormat{32, 24, 16, 0};
    return request.kind == vfw::DialogKind::kVideoFormat;
  });
  host_.alerts().Clear();
  EXPECT_EQ(Call(velantor::kSelectorVideoSettings, {Int(1)}), "[32, 24, 16]");
  const std::vector<std::string> alerts = host_.alerts().alerts();
  EXPECT_NE(std::find(alerts.begin(), alerts.end(),
                      "The recording has stopped: this capture format cannot be recorded, or the "
                      "capture file cannot be written"),
            alerts.end());
  EXPECT_EQ(velantor::LibraryFrameStore().recording, 0);
  EXPECT_TRUE(Capturing()) << "the live video goes on";
  Call(velantor::kSelectorCleanUp);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace velantor_test
