// ShowVideo and maskShowMask through the real dispatch, the real capture window and the
// stage's pixels: where the frame lands, that the format is read afresh, what the frame pump
// does, and what bad rects and oversized formats draw (nothing).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "capture/capture_window.h"
#include "capture/frame_store.h"
#include "tests/xtra/output/stage_test_support.h"
#include "tests/xtra/xtra_fixture.h"
#include "vfw/vfw_capture.h"
#include "win/win_window.h"

namespace velantor_test {
namespace {

using host::Value;

class StageDisplayTest : public LockStepCaptureTest {
 protected:
  // Starts a capture of the named picture and lets one frame arrive.
  void StartCapture(int width, int height, int bitCount) {
    vfw::SetCaptureDrivers({[bitCount] {
      return std::make_unique<NamedPictureDriver>(vfw::FrameFormat{320, 240, bitCount, 0});
    }});
    ASSERT_EQ(
        CallMethod(cam_, velantor::kSelectorInitVideo, {Int(width), Int(height), Int(1)}).code,
        kMoaErr_NoErr);
    vfw::AdvanceCaptureClock();
  }

  static Value Rect(MoaLong left, MoaLong top, MoaLong right, MoaLong bottom) {
    return Value::Adopt(host::MakeRect(MoaRect{top, left, bottom, right}));
  }

  void Show(MoaLong selector, const Value& source, const Value& destination) {
    const host::CallResult r = CallMethod(cam_, selector, {source, destination});
    EXPECT_EQ(r.code, kMoaErr_NoErr);
    EXPECT_EQ(r.result.kind(), host::ValueKind::kVoid);
  }

  bool Capturing() {
    CAPSTATUS status{};
    return velantor::LibraryFrameStore().capture_window != 0 &&
           SendMessageA(velantor::LibraryFrameStore().capture_window, WM_CAP_GET_STATUS,
                        sizeof status, reinterpret_cast<LPARAM>(&status)) != 0 &&
           status.fCapturingNow != 0;
  }

  // Every stage pixel inside [left, right) x [top, bottom) shows picture pixel
  // (x0 + (x - left) * scale, y0 + (y - top) * scale), every other one is black.
  void ExpectStageShows(int left, int top, int right, int bottom, int x0, int y0, int scale) {
    const host::Image stage = host_.StageImage();
    ASSERT_EQ(stage.width, 640);
    ASSERT_EQ(stage.height, 480);
    for (int y = 0; y < stage.height; ++y) {
      for (int x = 0; x < stage.width; ++x) {
        const bool inside = x >= left && x < right && y >= top && y < bottom;
        const Rgb want =
            inside ? ColourOf(x0 + (x - left) * scale, y0 + (y - top) * scale) : Rgb{0, 0, 0};
        ASSERT_EQ(PixelAt(stage, x, y), want) << "stage pixel " << x << "," << y;
      }
    }
  }
};

TEST_F(StageDisplayTest, ShowsTheWholeFrameAtHalfSizeAt24And32Bits) {
  for (int bitCount : {24, 32}) {
    SCOPED_TRACE(bitCount);
    StartCapture(320, 240, bitCount);
    ASSERT_EQ(velantor::LibraryFrameStore().bytes_per_pixel * 8, bitCount);
    Show(velantor::kSelectorShowVideo, Rect(0, 0, 320, 240), Rect(10, 10, 170, 130));
    ExpectStageShows(10, 10, 170, 130, 0, 0, 2);
    EXPECT_TRUE(host_.alerts().alerts().empty());
    CallMethod(cam_, velantor::kSelectorCleanUp);
    // The next round draws over the same stage pixels.
  }
}

TEST_F(StageDisplayTest, EqualSizesCopyPixelForPixelAtAnOddWidth) {
  StartCapture(161, 121, 24);
  ASSERT_EQ(velantor::LibraryFrameStore().stride, 484);
  Show(velantor::kSelectorShowVideo, Rect(0, 0, 161, 121), Rect(5, 7, 166, 128));
  ExpectStageShows(5, 7, 166, 128, 0, 0, 1);
}

TEST_F(StageDisplayTest, TheFormatIsReadAfreshBeforeEachDraw) {
  StartCapture(320, 240, 24);
  // A header gone stale (here: scribbled over) would draw a different picture; the driver's
  // format comes back before the draw.
  velantor::LibraryFrameStore().format_block->biWidth = 16;
  velantor::LibraryFrameStore().format_block->biHeight = 8;
  Show(velantor::kSelectorShowVideo, Rect(0, 0, 320, 240), Rect(0, 0, 320, 240));
  ExpectStageShows(0, 0, 320, 240, 0, 0, 1);
  EXPECT_EQ(velantor::LibraryFrameStore().format_block->biWidth, 320);
}

TEST_F(StageDisplayTest, ASourceBeyondTheFrameIsPassedOnAndClippedByDrawing) {
  StartCapture(320, 240, 24);
  // The rect's right and bottom halves lie outside the frame: only its top-left quarter shows.
  Show(velantor::kSelectorShowVideo, Rect(300, 220, 340, 260), Rect(0, 0, 40, 40));
  ExpectStageShows(0, 0, 20, 20, 300, 220, 1);
}

TEST_F(StageDisplayTest, RectsThatDoNotConvertOrAreInvertedDrawNothing) {
  StartCapture(320, 240, 24);
  const Value whole = Rect(0, 0, 320, 240);
  const Value text = Value::Adopt(host::MakeString("rect"));
  for (MoaLong selector : {velantor::kSelectorShowVideo, velantor::kSelectorMaskShowMask}) {
    Show(selector, text, whole);
    Show(selector, whole, text);
    Show(selector, whole, Value());
    Show(selector, Rect(320, 0, 0, 240), whole);
    Show(selector, whole, Rect(0, 240, 320, 0));
    Show(selector, whole, Rect(0, 0, 0, 240));
    // right - left does not fit in 32 bits: it wraps to a negative width.
    Show(selector, whole, Rect(-2147483647 - 1, 0, 2147483647, 240));
  }
  ExpectStageShows(0, 0, 0, 0, 0, 0, 1);
  EXPECT_TRUE(host_.alerts().alerts().empty());
}

TEST_F(StageDisplayTest, MaskShowMaskShowsTheComposedFrameWithoutRunningThePump) {
  StartCapture(64, 48, 24);
  PaintNamedPicture(velantor::LibraryFrameStore().masked_output, 64, 48, 3);
  SendMessageA(velantor::LibraryFrameStore().capture_window, WM_CAP_STOP, 0, 0);
  velantor::CaptureEndWait();
  ASSERT_FALSE(Capturing());

  Show(velantor::kSelectorMaskShowMask, Rect(0, 0, 64, 48), Rect(100, 50, 132, 74));
  ExpectStageShows(100, 50, 132, 74, 0, 0, 2);
  EXPECT_FALSE(Capturing()) << "maskShowMask restarted the capture";

  // The same composed frame, however old, shows again on every call.
  Show(velantor::kSelectorMaskShowMask, Rect(0, 0, 64, 48), Rect(100, 50, 132, 74));
  ExpectStageShows(100, 50, 132, 74, 0, 0, 2);

  // ShowVideo runs the pump first.
  Show(velantor::kSelectorShowVideo, Rect(0, 0, 1, 1), Rect(0, 0, 1, 1));
  EXPECT_TRUE(Capturing());
}

TEST_F(StageDisplayTest, AfterCleanUpNothingIsDrawn) {
  StartCapture(64, 48, 24);
  CallMethod(cam_, velantor::kSelectorCleanUp);
  Show(velantor::kSelectorShowVideo, Rect(0, 0, 64, 48), Rect(0, 0, 64, 48));
  Show(velantor::kSelectorMaskShowMask, Rect(0, 0, 64, 48), Rect(0, 0, 64, 48));
  ExpectStageShows(0, 0, 0, 0, 0, 0, 1);
}

// The driver settles on a format larger than the frame buffers hold: its header describes more
// bytes than the buffer has, so nothing may be drawn from it (the address sanitizer would
// catch a read past the buffer).
TEST_F(StageDisplayTest, AFormatTooLargeForTheFrameBufferDrawsNothing) {
  StartCapture(800, 600, 32);
  ASSERT_EQ(velantor::LibraryFrameStore().FormatHeader()->biWidth, 800);
  ASSERT_EQ(velantor::LibraryFrameStore().width, 0) << "the frame store refuses the format";
  Show(velantor::kSelectorShowVideo, Rect(0, 0, 800, 600), Rect(0, 0, 640, 480));
  ExpectStageShows(0, 0, 0, 0, 0, 0, 1);
}

// The stage methods before any capture: no drawing handle, no format, no frame.
TEST_F(XtraTest, StageMethodsBeforeAnyCaptureDrawNothing) {
  ASSERT_EQ(velantor::LibraryFrameStore().draw_dib, 0u);
  ASSERT_EQ(velantor::LibraryFrameStore().stage_dc, 0u);
  ASSERT_EQ(velantor::LibraryFrameStore().current_pixels, nullptr);
  host::Value cam = NewInstance();
  const host::Value source = host::Value::Adopt(host::MakeRect(MoaRect{0, 0, 240, 320}));
  const host::Value destination = host::Value::Adopt(host::MakeRect(MoaRect{0, 0, 480, 640}));
  for (MoaLong selector : {velantor::kSelectorShowVideo, velantor::kSelectorMaskShowMask}) {
    const host::CallResult r = CallMethod(cam, selector, {source, destination});
    EXPECT_EQ(r.code, kMoaErr_NoErr);
    EXPECT_EQ(r.result.kind(), host::ValueKind::kVoid);
  }
  const host::Image stage = host_.StageImage();
  ASSERT_EQ(stage.rgb.size(), 640u * 480 * 3);
  EXPECT_EQ(stage.rgb, std::vector<std::uint8_t>(stage.rgb.size(), 0));
  EXPECT_TRUE(host_.alerts().alerts().empty());
}

}  // namespace
}  // namespace velantor_test
