// TrackPattern through the real dispatch path: frames delivered by the capture callback, the
// pattern taken with Remember, rects built by the host, and the answer as Lingo sees it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "capture/frame_store.h"
#include "host/values/value_format.h"
#include "tests/xtra/analysis/pattern_test_support.h"
#include "tests/xtra/xtra_fixture.h"

namespace velantor_test {
namespace {

using host::Value;

class TrackPatternTest : public XtraTest {
 protected:
  static Value Rect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    return Value::Adopt(host::MakeRect(RectLTRB(left, top, right, bottom)));
  }

  static std::vector<std::uint8_t> Bytes(const GuardedBuffer& frame) {
    return std::vector<std::uint8_t>(frame.data(), frame.data() + frame.size());
  }

  // Delivers and remembers the first frame, then delivers the second and tracks.
  std::string Track(const TestFrames& frames, const std::vector<Value>& args) {
    Value cam = NewInstance();
    std::vector<std::uint8_t> first = Bytes(frames.remembered);
    std::vector<std::uint8_t> second = Bytes(frames.current);
    Deliver(first);
    EXPECT_EQ(CallMethod(cam, velantor::kSelectorRemember).code, kMoaErr_NoErr);
    Deliver(second);
    const host::CallResult r = CallMethod(cam, velantor::kSelectorTrackPattern, args);
    EXPECT_EQ(r.code, kMoaErr_NoErr);
    // Tracking changes neither frame.
    const std::size_t bytes = static_cast<std::size_t>(velantor::LibraryFrameStore().frame_bytes);
    EXPECT_EQ(0, std::memcmp(velantor::LibraryFrameStore().remembered_pixels, first.data(), bytes));
    EXPECT_EQ(0, std::memcmp(velantor::LibraryFrameStore().current_pixels, second.data(), bytes));
    EXPECT_TRUE(host_.alerts().alerts().empty());
    return host::FormatValue(r.result.get(), host_.symbols());
  }
};

TEST_F(TrackPatternTest, FindsAMovedBlockAndCountsItsLineDownwards) {
  // The 16 x 12 block of stored rows 20 to 31 moves 3 columns right and 4 stored rows up. Its
  // middle line in place is 26 (27 when the frame has an odd number of lines); moved up 4 rows
  // it is 4 less.
  struct Case {
    int h, bpp, dx, dy;
    const char* expected;
  };
  const Case cases[] = {
      {60, 3, 0, 0, "[point(38, 26), 0]"},   {60, 3, 0, 4, "[point(38, 22), 0]"},
      {60, 4, 3, 4, "[point(41, 22), 0]"},   {61, 3, 3, 4, "[point(41, 23), 0]"},
      {61, 4, -6, -3, "[point(32, 30), 0]"},
  };
  std::mt19937 random(30);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.h << " lines, " << c.bpp << " bytes, moved " << c.dx << ", " << c.dy);
    PrepareFrameStore(80, c.h, c.bpp);
    TestFrames frames(80, c.h, c.bpp);
    FillRandom(frames.remembered, random);
    MoveRemembered(frames, c.dx, c.dy, random);
    // The look rect puts the moved block on the coarse grid.
    const int lookLeft = 30 + c.dx - 9;
    const int lookTop = 20 + c.dy - 6;
    EXPECT_EQ(
        Track(frames, {Rect(30, 20, 46, 32), Rect(lookLeft, lookTop, lookLeft + 40, lookTop + 30)}),
        c.expected);
  }
}

TEST_F(TrackPatternTest, ACoarseWinnerInColumnThreeAnswers52993) {
  std::mt19937 random(31);
  for (int bpp : {3, 4}) {
    SCOPED_TRACE(bpp);
    PrepareFrameStore(80, 60, bpp);
    TestFrames frames(80, 60, bpp);
    FillRandom(frames.remembered, random);
    FillRandom(frames.current, random);
    PlantBlock(frames, 30, 20, 16, 12, 3, 12);
    // x = 3 + 16 / 2; the block sits 8 stored rows below its place, so its line is 26 + 8.
    EXPECT_EQ(Track(frames, {Rect(30, 20, 46, 32), Rect(0, 0, 40, 40)}), "[point(11, 34), 52993]");
  }
}

TEST_F(TrackPatternTest, ArgumentsThatLeaveNothingToSearchKeepTheBlockInPlace) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  struct Case {
    const char* what;
    std::vector<Value> args;
    const char* expected;
  };
  const Value text = Value::Adopt(host::MakeString("rect"));
  const Case cases[] = {
      // Missing or non-rect arguments read as rect(0, 0, 0, 0).
      {"no arguments", {}, "[point(0, 0), 52993]"},
      {"text for the find rect", {text, Rect(0, 0, 80, 60)}, "[point(0, 0), 52993]"},
      {"integer for the look rect", {Rect(30, 20, 46, 32), Int(5)}, "[point(38, 26), 52993]"},
      {"look rect no wider than the block",
       {Rect(30, 20, 46, 32), Rect(10, 0, 26, 59)},
       "[point(38, 26), 52993]"},
      // Limited to the whole frame, the block fills the look rect: no coarse position.
      {"widest rects",
       {Rect(kMin, kMin, kMax, kMax), Rect(kMin, kMin, kMax, kMax)},
       "[point(40, 29), 52993]"},
      {"inverted extreme rects",
       {Rect(kMax, kMax, kMin, kMin), Rect(kMax, kMax, kMin, kMin)},
       "[point(0, 0), 52993]"},
  };
  std::mt19937 random(32);
  PrepareFrameStore(80, 60, 3);
  TestFrames frames(80, 60, 3);
  FillRandom(frames.remembered, random);
  FillRandom(frames.current, random);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Track(frames, c.args), c.expected);
  }
}

TEST_F(TrackPatternTest, ExtremeLookRectsAroundAValidBlockStillFindIt) {
  // The look rect is limited to the frame, so the whole frame is searched.
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  std::mt19937 random(33);
  PrepareFrameStore(80, 60, 4);
  TestFrames frames(80, 60, 4);
  FillRandom(frames.remembered, random);
  FillRandom(frames.current, random);
  PlantBlock(frames, 30, 20, 16, 12, 33, 24);
  EXPECT_EQ(Track(frames, {Rect(30, 20, 46, 32), Rect(kMin, kMin, kMax, kMax)}),
            "[point(41, 22), 0]");
}

// TrackPattern before any capture: a 0 x 0 frame and no buffers.
TEST_F(XtraTest, TrackPatternBeforeAnyCaptureFindsNothingAndReadsNothing) {
  ASSERT_EQ(velantor::LibraryFrameStore().current_pixels, nullptr);
  ASSERT_EQ(velantor::LibraryFrameStore().remembered_pixels, nullptr);
  ASSERT_EQ(velantor::LibraryFrameStore().width, 0);
  ASSERT_EQ(velantor::LibraryFrameStore().height, 0);
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  struct Case {
    MoaRect find, look;
    const char* expected;
  };
  // Every block is empty in a 0 x 0 frame; the answer is the limited find rect's own place:
  // rect(10, 20, 50, 60) becomes left 10, top 20, right 0, bottom -1.
  const Case cases[] = {
      {RectLTRB(0, 0, 0, 0), RectLTRB(0, 0, 0, 0), "[point(0, 0), 52993]"},
      {RectLTRB(10, 20, 50, 60), RectLTRB(0, 0, 640, 480), "[point(5, 8), 52993]"},
      {RectLTRB(-kMax, -kMax, kMax, kMax), RectLTRB(-kMax, -kMax, kMax, kMax),
       "[point(0, 0), 52993]"},
  };
  host::Value cam = NewInstance();
  for (const Case& c : cases) {
    host::CallResult r = CallMethod(
        cam, velantor::kSelectorTrackPattern,
        {host::Value::Adopt(host::MakeRect(c.find)), host::Value::Adopt(host::MakeRect(c.look))});
    EXPECT_EQ(r.code, kMoaErr_NoErr);
    EXPECT_EQ(host::FormatValue(r.result.get(), host_.symbols()), c.expected);
  }
  EXPECT_TRUE(host_.alerts().alerts().empty());
}

}  // namespace
}  // namespace velantor_test
