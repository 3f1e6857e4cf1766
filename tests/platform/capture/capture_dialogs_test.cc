#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/capture/capture_test_support.h"

namespace capture_test {
namespace {

using Formats = vfw::SyntheticCameraOptions::Formats;

constexpr UINT kDialogs[] = {WM_CAP_DLG_VIDEOFORMAT, WM_CAP_DLG_VIDEOSOURCE,
                             WM_CAP_DLG_VIDEODISPLAY, WM_CAP_DLG_VIDEOCOMPRESSION};

// Installs a responder that keeps every request it sees, with its thread, and answers through
// `answer`.
class ResponderLog {
 public:
  explicit ResponderLog(std::function<bool(vfw::DialogRequest&)> answer) {
    vfw::SetDialogResponder([this, answer = std::move(answer)](vfw::DialogRequest& request) {
      {
        const std::lock_guard lock(mutex_);
        requests_.push_back(request);
        threads_.push_back(std::this_thread::get_id());
      }
      return answer(request);
    });
  }
  ~ResponderLog() { vfw::SetDialogResponder(nullptr); }
  ResponderLog(const ResponderLog&) = delete;
  ResponderLog& operator=(const ResponderLog&) = delete;

  std::vector<vfw::DialogRequest> requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
  }
  std::vector<std::thread::id> threads() const {
    const std::lock_guard lock(mutex_);
    return threads_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<vfw::DialogRequest> requests_;
  std::vector<std::thread::id> threads_;
};

// An answer that chooses the source dialog's input `input` and confirms.
std::function<bool(vfw::DialogRequest&)> ChooseInput(std::size_t input) {
  return [input](vfw::DialogRequest& request) {
    request.input = input;
    return true;
  };
}

using CaptureDialogsTest = CaptureTest;

TEST_F(CaptureDialogsTest, WithoutAResponderEveryDialogIsCancelledAndNothingChanges) {
  const ScopedCaptureWindow window;
  ASSERT_TRUE(Connect(window.get()));
  const vfw::FrameFormat before = GetFormat(window.get());
  for (const UINT dialog : kDialogs) {
    EXPECT_EQ(SendMessageA(window.get(), dialog, 0, 0), 0) << dialog;
  }
  EXPECT_EQ(GetFormat(window.get()), before);
}

struct FormatDialogCase {
  const char* name;
  Formats formats;
  vfw::FrameFormat chosen;
  bool answered;
  vfw::FrameFormat after;
};

class CaptureFormatDialogTest : public CaptureTest,
                                public ::testing::WithParamInterface<FormatDialogCase> {};

TEST_P(CaptureFormatDialogTest, NegotiatesTheChosenFormatWithTheDriver) {
  vfw::SetCaptureDrivers({SyntheticCamera({1, GetParam().formats})});
  const ResponderLog log([](vfw::DialogRequest& request) {
    request.format = GetParam().chosen;
    return true;
  });
  const ScopedCaptureWindow window;
  ASSERT_TRUE(Connect(window.get()));
  const vfw::FrameFormat before = GetFormat(window.get());
  EXPECT_EQ(SendMessageA(window.get(), WM_CAP_DLG_VIDEOFORMAT, 0, 0) != 0, GetParam().answered);
  EXPECT_EQ(GetFormat(window.get()), GetParam().after);
  ASSERT_EQ(log.requests().size(), 1u);
  EXPECT_EQ(log.requests()[0].kind, vfw::DialogKind::kVideoFormat);
  EXPECT_EQ(log.requests()[0].format, before) << "the dialog starts from the current format";
  EXPECT_EQ(log.threads()[0], std::this_thread::get_id());
}

INSTANTIATE_TEST_SUITE_P(
    Choices, CaptureFormatDialogTest,
    ::testing::Values(
        FormatDialogCase{"Accepted", Formats::kRgb24And32, {48, 36, 32, 0}, true, {48, 36, 32, 0}},
        FormatDialogCase{
            "Adjusted", Formats::kSizesInStepsOf16, {100, 75, 24, 0}, true, {96, 64, 24, 0}},
        FormatDialogCase{
            "Refused", Formats::kRgb24And32, {48, 36, 16, 0}, false, {320, 240, 24, 0}},
        FormatDialogCase{
            "EmptyRefused", Formats::kRgb24And32, {0, 36, 24, 0}, false, {320, 240, 24, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CaptureDialogsTest, SourceDialogOffersTheScenesAndChoosesOne) {
  const vfw::SyntheticCameraOptions camera{3};
  vfw::SetCaptureDrivers({SyntheticCamera(camera)});
  const ResponderLog log(ChooseInput(2));
  const ScopedCaptureWindow window;
  ASSERT_TRUE(Connect(window.get()));
  ASSERT_NE(SendMessageA(window.get(), WM_CAP_DLG_VIDEOSOURCE, 0, 0), 0);
  ASSERT_NE(SendMessageA(window.get(), WM_CAP_DLG_VIDEOSOURCE, 0, 0), 0);
  const auto requests = log.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].kind, vfw::DialogKind::kVideoSource);
  EXPECT_EQ(requests[0].inputs,
            (std::vector<std::string>{"ball and figure", "ball only", "empty background"}));
  EXPECT_EQ(requests[0].input, 0u);
  EXPECT_EQ(requests[1].input, 2u) << "the dialog shows the input chosen last";

  const vfw::FrameFormat format{12, 8, 24, 0};
  ASSERT_TRUE(SetFormat(window.get(), format));
  ASSERT_TRUE(StartStreaming(window.get()));
  ASSERT_TRUE(Advance(2));
  const auto frames = FramesOf(window.get());
  ASSERT_EQ(frames.size(), 2u);
  const auto expected = ReferenceFrames(camera, format, 2, /*input=*/2);
  EXPECT_EQ(frames[0].pixels, expected[0]);
  EXPECT_EQ(frames[1].pixels, expected[1]);
}

TEST_F(CaptureDialogsTest, SourceDialogChoosingNoSuchInputChangesNothing) {
  const ResponderLog log(ChooseInput(3));
  const ScopedCaptureWindow window;
  ASSERT_TRUE(Connect(window.get()));
  EXPECT_EQ(SendMessageA(window.get(), WM_CAP_DLG_VIDEOSOURCE, 0, 0), 0);
  EXPECT_EQ(SendMessageA(window.get(), WM_CAP_DLG_VIDEOSOURCE, 0, 0), 0);
  ASSERT_EQ(log.requests().size(), 2u);
  EXPECT_EQ(log.requests()[1].input, 0u);
}

TEST_F(CaptureDialogsTest, DisplayAndCompressionDialogsOnlyAsk) {
  bool answer = true;
  const ResponderLog log([&answer](vfw::DialogRequest&) { return answer; });
  const ScopedCaptureWindow window;
  ASSERT_TRUE(Connect(window.get()));
  EXPECT_NE(SendMessageA(window.get(), WM_CAP_DLG_VIDEODISPLAY, 0, 0), 0);
  EXPECT_NE(SendMessageA(window.get(), WM_CAP_DLG_VIDEOCOMPRESSION, 0, 0), 0);
  answer = false;
  EXPECT_EQ(SendMessageA(window.get(), WM_CAP_DLG_VIDEODISPLAY, 0, 0), 0);
  const auto requests = log.requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].kind, vfw::DialogKind::kVideoDisplay);
  EXPECT_EQ(requests[1].kind, vfw::DialogKind::kVideoCompression);
}

TEST_F(CaptureDialogsTest, NothingIsAskedWithoutADriver) {
  const ResponderLog log([](vfw::DialogRequest&) { return true; });
  const ScopedCaptureWindow window;
  for (const UINT dialog : kDialogs) {
    EXPECT_EQ(SendMessageA(window.get(), dialog, 0, 0), 0) << dialog;
  }
  EXPECT_TRUE(log.requests().empty());
}

TEST_F(CaptureDialogsTest, FormatAndSourceAreRefusedWithoutAskingWhileStreaming) {
  const ResponderLog log([](vfw::DialogRequest& request) {
    request.format = {16, 16, 24, 0};
    return true;
  });
  const ScopedCaptureWindow window;
  ASSERT_TRUE(Connect(window.get()));
  ASSERT_TRUE(StartStreaming(window.get()));
  EXPECT_EQ(SendMessageA(window.get(), WM_CAP_DLG_VIDEOFORMAT, 0, 0), 0);
  EXPECT_EQ(SendMessageA(window.get(), WM_CAP_DLG_VIDEOSOURCE, 0, 0), 0);
  EXPECT_NE(SendMessageA(window.get(), WM_CAP_DLG_VIDEODISPLAY, 0, 0), 0);
  ASSERT_EQ(log.requests().size(), 1u);
  EXPECT_EQ(log.requests()[0].kind, vfw::DialogKind::kVideoDisplay);
  EXPECT_EQ(GetFormat(window.get()).width, 320);
}

TEST_F(CaptureDialogsTest, DialogSentFromAnotherThreadIsAnsweredOnTheWindowThread) {
  const ResponderLog log([](vfw::DialogRequest&) { return true; });
  const ScopedCaptureWindow window;
  ASSERT_TRUE(Connect(window.get()));
  TaskThread other;
  auto answered =
      other.Run([&] { return SendMessageA(window.get(), WM_CAP_DLG_VIDEODISPLAY, 0, 0); });
  ASSERT_TRUE(PumpUntilReady(answered));
  EXPECT_NE(answered.get(), 0);
  ASSERT_EQ(log.threads().size(), 1u);
  EXPECT_EQ(log.threads()[0], std::this_thread::get_id());
}

class CaptureDestroyingDialogTest : public CaptureTest,
                                    public ::testing::WithParamInterface<UINT> {};

TEST_P(CaptureDestroyingDialogTest, AResponderMayDestroyTheWindowItIsAskedFor) {
  // A modal dialog runs host code on the window thread, which may close the window under it.
  vfw::SetCaptureDrivers({ScriptedDriver()});
  const HWND window = capCreateCaptureWindowA("capture", 0, 0, 0, 16, 16, 0, 0);
  ASSERT_TRUE(Connect(window));
  const bool streaming = GetParam() == WM_CAP_DLG_VIDEODISPLAY;
  if (streaming) {
    ASSERT_TRUE(StartStreaming(window));
  }
  const ResponderLog log([window](vfw::DialogRequest&) { return DestroyWindow(window) != 0; });
  EXPECT_EQ(SendMessageA(window, GetParam(), 0, 0), streaming ? 1 : 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(LiveScriptedDrivers(), 0);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, CaptureDestroyingDialogTest,
                         ::testing::Values(WM_CAP_DLG_VIDEOFORMAT, WM_CAP_DLG_VIDEOSOURCE,
                                           WM_CAP_DLG_VIDEODISPLAY));

}  // namespace
}  // namespace capture_test
