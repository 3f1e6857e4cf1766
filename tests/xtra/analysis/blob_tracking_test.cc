// TrackChangeBlobs and TrackColorBlobs through Call, with host-built call records: the rects in
// Lingo coordinates, the argument presets, what each method leaves as the remembered frame, and
// arguments far outside any sensible range.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "capture/frame_store.h"
#include "host/values/value_format.h"
#include "tests/xtra/analysis/blob_test_support.h"
#include "tests/xtra/xtra_fixture.h"

namespace velantor_test {
namespace {

using host::Value;

class BlobTrackingTest : public XtraTest {
 protected:
  void SetUp() override {
    XtraTest::SetUp();
    cam_ = NewInstance();
  }

  // A black frame of the given format, not yet delivered.
  void Start(int w, int h, int bpp) {
    PrepareFrameStore(w, h, bpp);
    bpp_ = bpp;
    frame_.assign(static_cast<std::size_t>(velantor::LibraryFrameStore().frame_bytes), 0);
  }
  void Paint(int x, int storedRow, std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
    PaintPixel(frame_.data(), velantor::LibraryFrameStore().stride, bpp_, x, storedRow, blue, green,
               red);
  }
  void White(int x, int storedRow) { Paint(x, storedRow, 255, 255, 255); }
  // Makes the painted frame the newest; the next call works on it.
  void Show() { Deliver(frame_); }
  void RememberNow() {
    ASSERT_EQ(CallMethod(cam_, velantor::kSelectorRemember).code, kMoaErr_NoErr);
  }

  // The result as the message window shows it; the code must be 0.
  std::string Track(MoaLong selector, const std::vector<Value>& args) {
    const host::CallResult r = CallMethod(cam_, selector, args);
    EXPECT_EQ(r.code, kMoaErr_NoErr);
    return host::FormatValue(r.result.get(), host_.symbols());
  }
  std::string ChangeBlobs(const std::vector<Value>& args) {
    return Track(velantor::kSelectorTrackChangeBlobs, args);
  }
  std::string ColorBlobs(const std::vector<Value>& args) {
    return Track(velantor::kSelectorTrackColorBlobs, args);
  }

  bool RememberedFrameIsCurrent() const {
    return std::memcmp(velantor::LibraryFrameStore().remembered_pixels,
                       velantor::LibraryFrameStore().current_pixels,
                       static_cast<std::size_t>(velantor::LibraryFrameStore().frame_bytes)) == 0;
  }

  Value cam_;
  int bpp_ = 3;
  std::vector<std::uint8_t> frame_;
};

TEST_F(BlobTrackingTest, OneMarkedPixelGivesARectWithTheLowerEdgeOnTop) {
  for (int bpp : {3, 4}) {
    SCOPED_TRACE(bpp);
    Start(40, 30, bpp);
    Show();
    RememberNow();
    White(10, 5);  // y = 30 - 5 = 25
    Show();
    EXPECT_EQ(ChangeBlobs({Int(10), Int(1), Int(2)}), "[rect(8, 27, 12, 23)]");
    EXPECT_EQ(ColorBlobs({Int(255), Int(255), Int(255), Int(10), Int(2)}), "[rect(8, 27, 12, 23)]");
    // Two marked pixels in one column: the candidates overlap and make one blob.
    White(10, 6);
    Show();
    EXPECT_EQ(ColorBlobs({Int(255), Int(255), Int(255), Int(10), Int(1)}), "[rect(9, 26, 11, 23)]");
  }
}

TEST_F(BlobTrackingTest, NothingMarkedGivesTheEmptyList) {
  Start(16, 8, 3);
  for (int x = 0; x < 16; ++x) Paint(x, 3, 40, 90, static_cast<std::uint8_t>(x * 16));
  Show();
  RememberNow();
  EXPECT_EQ(ChangeBlobs({Int(0), Int(1), Int(2)}), "[]");
  // No distance is below 0, even for the exact color.
  EXPECT_EQ(ColorBlobs({Int(0), Int(90), Int(40), Int(0), Int(2)}), "[]");
  EXPECT_EQ(ColorBlobs({Int(0), Int(90), Int(40), Int(1), Int(0)}), "[rect(0, 5, 0, 5)]");
}

TEST_F(BlobTrackingTest, ZeroPaddingGivesZeroHeightRectsInScanOrder) {
  Start(32, 20, 4);
  for (int x : {2, 3, 4, 9, 20, 21}) White(x, 7);
  White(30, 1);
  Show();
  EXPECT_EQ(ColorBlobs({Int(255), Int(255), Int(255), Int(1), Int(0)}),
            "[rect(30, 19, 30, 19), rect(2, 13, 4, 13), rect(9, 13, 9, 13), "
            "rect(20, 13, 21, 13)]");
}

TEST_F(BlobTrackingTest, ARowContributesItsFirstHundredRunsOnly) {
  Start(640, 4, 3);
  for (int run = 0; run < 150; ++run) {
    for (int k = 0; k < 3; ++k) White(run * 4 + k, 2);
  }
  Show();
  const host::CallResult r = CallMethod(cam_, velantor::kSelectorTrackColorBlobs,
                                        {Int(255), Int(255), Int(255), Int(1), Int(0)});
  ASSERT_EQ(host::KindOf(r.result.get()), host::ValueKind::kList);
  const std::vector<MoaMmValue>& rects = host::ListOf(r.result.get());
  ASSERT_EQ(rects.size(), 100u);
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const MoaRect rect = host::RectOf(rects[i]);
    const MoaLong end = i == 99 ? 396 : static_cast<MoaLong>(i * 4 + 2);
    EXPECT_EQ(rect.left, static_cast<MoaLong>(i * 4)) << i;
    EXPECT_EQ(rect.right, end) << i;
    EXPECT_EQ(rect.top, 2) << i;
    EXPECT_EQ(rect.bottom, 2) << i;
  }
}

TEST_F(BlobTrackingTest, ArgumentsThatDoNotConvertKeepThePresets) {
  Start(12, 6, 3);
  Show();
  RememberNow();
  // Distances 40,000 (the preset error squared, not more) and 40,402.
  Paint(2, 1, 0, 0, 200);
  Paint(8, 4, 0, 1, 201);
  Show();
  const Value text = Value::Adopt(host::MakeString("ten"));
  struct Case {
    const char* name;
    std::vector<Value> args;
    const char* expected;
  };
  const Case cases[] = {
      // error 200, fromreference 0 (so the reference moves on: keep it with 1 below), padding 0
      {"presets", {Value(), Int(1)}, "[rect(8, 2, 8, 2)]"},
      {"texts", {text, Int(1), text}, "[rect(8, 2, 8, 2)]"},
      {"float error rounds", {Value::Adopt(host::MakeFloat(199.6)), Int(1)}, "[rect(8, 2, 8, 2)]"},
      {"smaller error", {Int(199), Int(1), Int(1)}, "[rect(1, 6, 3, 4), rect(7, 3, 9, 1)]"},
  };
  for (const Case& c : cases) EXPECT_EQ(ChangeBlobs(c.args), c.expected) << c.name;

  // Color: red, green and blue default to 0; error 200, padding 0.
  Start(12, 6, 4);
  Paint(5, 2, 0, 0, 199);  // 39,601 from black: close enough
  Paint(6, 2, 0, 0, 200);  // 40,000: not less than the preset error squared
  Show();
  EXPECT_EQ(ColorBlobs({}), std::string("[") + "rect(0, 6, 11, 6), rect(0, 5, 11, 5), " +
                                "rect(0, 4, 5, 4), rect(7, 4, 11, 4), rect(0, 3, 11, 3), " +
                                "rect(0, 2, 11, 2), rect(0, 1, 11, 1)]");
}

TEST_F(BlobTrackingTest, EachMethodLeavesTheRememberedFrameAsDocumented) {
  Start(20, 10, 3);
  Show();
  RememberNow();
  White(4, 4);
  Show();
  // With a reference kept, the change is found every time and the reference stays.
  EXPECT_EQ(ChangeBlobs({Int(10), Int(1), Int(1)}), "[rect(3, 7, 5, 5)]");
  EXPECT_EQ(ChangeBlobs({Int(10), Int(7), Int(1)}), "[rect(3, 7, 5, 5)]");
  EXPECT_FALSE(RememberedFrameIsCurrent());
  // Without one, the call compares with the frame of the previous call and then stores its own.
  EXPECT_EQ(ChangeBlobs({Int(10), Int(0), Int(1)}), "[rect(3, 7, 5, 5)]");
  EXPECT_TRUE(RememberedFrameIsCurrent());
  EXPECT_EQ(ChangeBlobs({Int(10), Int(0), Int(1)}), "[]");

  // Color tracking always replaces the reference, even when it finds nothing.
  White(15, 8);
  Show();
  EXPECT_EQ(ColorBlobs({Int(0), Int(255), Int(0), Int(10), Int(1)}), "[]");
  EXPECT_TRUE(RememberedFrameIsCurrent());
  EXPECT_EQ(ChangeBlobs({Int(10), Int(1), Int(1)}), "[]");
}

TEST_F(BlobTrackingTest, ArgumentsBeyondAnySquareIn32BitsStayDefined) {
  Start(40, 30, 4);
  Show();
  RememberNow();
  White(10, 5);
  Show();
  struct Case {
    const char* name;
    MoaLong selector;
    std::vector<Value> args;
    const char* expected;
  };
  const MoaLong change = velantor::kSelectorTrackChangeBlobs;
  const MoaLong color = velantor::kSelectorTrackColorBlobs;
  const Case cases[] = {
      // 65536 squared is 2^32, which no distance reaches.
      {"change, error 65536", change, {Int(65536), Int(1), Int(2)}, "[]"},
      {"change, error INT_MIN", change, {Int(INT_MIN), Int(1), Int(2)}, "[]"},
      {"change, error -10", change, {Int(-10), Int(1), Int(2)}, "[rect(8, 27, 12, 23)]"},
      {"change, padding INT_MAX", change, {Int(10), Int(1), Int(INT_MAX)}, "[rect(0, 30, 39, 1)]"},
      {"change, padding INT_MIN",
       change,
       {Int(10), Int(1), Int(INT_MIN)},
       "[rect(2147483647, -2147483617, -2147483638, 2147483647)]"},
      {"color, every color within INT_MAX",
       color,
       {Int(INT_MIN), Int(INT_MAX), Int(INT_MIN), Int(INT_MAX), Int(INT_MAX)},
       "[]"},
      {"color far outside, within 1291",
       color,
       {Int(1000), Int(1000), Int(1000), Int(1291), Int(2)},
       "[rect(8, 27, 12, 23)]"},
      {"color far outside, not within 1290",
       color,
       {Int(1000), Int(1000), Int(1000), Int(1290), Int(2)},
       "[]"},
      {"color, error 65536 takes every pixel",
       color,
       {Int(-5000), Int(300), Int(7), Int(65536), Int(INT_MAX)},
       "[rect(0, 30, 39, 1)]"},
  };
  for (const Case& c : cases) EXPECT_EQ(Track(c.selector, c.args), c.expected) << c.name;
}

TEST_F(BlobTrackingTest, TheFourthByteNeverCounts) {
  Start(8, 3, 4);
  Show();
  RememberNow();
  for (std::size_t i = 3; i < frame_.size(); i += 4) frame_[i] = 0xFF;
  Show();
  EXPECT_EQ(ChangeBlobs({Int(0), Int(1), Int(1)}), "[]");
  EXPECT_EQ(ColorBlobs({Int(0), Int(0), Int(0), Int(1), Int(0)}),
            "[rect(0, 3, 7, 3), rect(0, 2, 7, 2), rect(0, 1, 7, 1)]");
}

TEST_F(BlobTrackingTest, FramesOfFewerThanThreeBytesPerPixelHaveNothingToMark) {
  for (int bpp : {1, 2}) {
    Start(8, 3, bpp);
    std::memset(velantor::LibraryFrameStore().remembered_pixels, 0x7F, velantor::kFrameBufferBytes);
    Show();
    EXPECT_EQ(ChangeBlobs({Int(0), Int(0), Int(1)}), "[]");
    EXPECT_EQ(ColorBlobs({Int(0), Int(0), Int(0), Int(100), Int(1)}), "[]");
    // The reference is still replaced, as Remember replaces it.
    EXPECT_TRUE(RememberedFrameIsCurrent());
  }
}

// The blob trackers before any capture: no geometry, no buffers.
TEST_F(XtraTest, BlobTrackersBeforeAnyCaptureAnswerTheEmptyList) {
  ASSERT_EQ(velantor::LibraryFrameStore().frame_bytes, 0);
  ASSERT_EQ(velantor::LibraryFrameStore().current_pixels, nullptr);
  host::Value cam = NewInstance();
  const host::Value text = host::Value::Adopt(host::MakeString("x"));
  struct Case {
    MoaLong selector;
    std::vector<host::Value> args;
  };
  const Case cases[] = {
      {velantor::kSelectorTrackChangeBlobs, {}},
      {velantor::kSelectorTrackChangeBlobs, {Int(0), Int(0), Int(5)}},
      {velantor::kSelectorTrackChangeBlobs, {Int(INT_MIN), text, Int(INT_MAX)}},
      {velantor::kSelectorTrackColorBlobs, {}},
      {velantor::kSelectorTrackColorBlobs, {Int(0), Int(0), Int(0), Int(INT_MAX), Int(3)}},
      {velantor::kSelectorTrackColorBlobs, {text, Int(INT_MIN), Int(9), text, Int(INT_MIN)}},
  };
  for (const Case& c : cases) {
    host::CallResult r = CallMethod(cam, c.selector, c.args);
    EXPECT_EQ(r.code, kMoaErr_NoErr);
    EXPECT_EQ(host::FormatValue(r.result.get(), host_.symbols()), "[]");
  }
  EXPECT_EQ(velantor::LibraryFrameStore().remembered_pixels, nullptr);
  EXPECT_TRUE(host_.alerts().alerts().empty());
}

}  // namespace
}  // namespace velantor_test
