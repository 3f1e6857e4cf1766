// GetColors, GetGrays, GetAllColors and GetAllGrays through the host's dispatch, on frames
// stored by the video-stream callback.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "capture/frame_store.h"
#include "host/values/value_format.h"
#include "host/values/value_records.h"
#include "shell/lingo_values.h"
#include "shell/method_table.h"
#include "tests/xtra/analysis/pixel_query_test_support.h"

namespace velantor_test {
namespace {

using host::Value;
using velantor::PixelColor;
using Integers = std::vector<std::int32_t>;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

class PixelQueriesTest : public AnalysisMethodTest {
 protected:
  Integers GetColors(const Value& cam, const Value& points) {
    return CallForIntegers(cam, velantor::kSelectorGetColors, {points});
  }
  Integers GetGrays(const Value& cam, const Value& points) {
    return CallForIntegers(cam, velantor::kSelectorGetGrays, {points});
  }
  Integers GetAllColors(const Value& cam, const Value& rect) {
    return CallForIntegers(cam, velantor::kSelectorGetAllColors, {rect});
  }
  Integers GetAllGrays(const Value& cam, const Value& rect) {
    return CallForIntegers(cam, velantor::kSelectorGetAllGrays, {rect});
  }

  // What GetAllColors or GetAllGrays must answer for the pixels left <= x < right,
  // top <= y < bottom, all inside the frame.
  Integers Expected(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                    bool grays) const {
    Integers out;
    for (std::int32_t y = top; y < bottom; ++y) {
      for (std::int32_t x = left; x < right; ++x) {
        const PixelColor c = StoredColor(x, y);
        if (grays) {
          out.push_back((c.red + c.green + c.blue) / 3);
        } else {
          out.insert(out.end(), {c.red, c.green, c.blue});
        }
      }
    }
    return out;
  }
};

TEST_F(PixelQueriesTest, PointsReadTheirPixelTopRowFirstForBothPixelSizes) {
  for (std::int32_t bpp : {3, 4}) {
    SCOPED_TRACE(bpp);
    Value cam = NewInstance();
    StorePatternFrame(7, 5, bpp);
    const PixelColor topLeft = StoredColor(0, 1), bottomLeft = StoredColor(0, 5),
                     inner = StoredColor(6, 3);
    // point(0, 1) is the top-left pixel of the picture, stored last.
    EXPECT_EQ(topLeft.red, frame_[LineLength(7, bpp) * 4 + 2]);
    EXPECT_EQ(GetColors(cam, List({Point(0, 1), Point(0, 5), Point(6, 3)})),
              (Integers{topLeft.red, topLeft.green, topLeft.blue, 0, 1,           //
                        bottomLeft.red, bottomLeft.green, bottomLeft.blue, 0, 5,  //
                        inner.red, inner.green, inner.blue, 6, 3}));
    EXPECT_EQ(GetGrays(cam, List({Point(6, 3), Point(0, 1)})),
              (Integers{(inner.red + inner.green + inner.blue) / 3, 6, 3,
                        (topLeft.red + topLeft.green + topLeft.blue) / 3, 0, 1}));
  }
}

TEST_F(PixelQueriesTest, GrayDropsTheFraction) {
  Value cam = NewInstance();
  StoreFrame(2, 1, 3, [](std::int32_t x, std::int32_t) {
    return x == 0 ? PixelColor{255, 255, 254} : PixelColor{1, 0, 0};
  });
  EXPECT_EQ(GetGrays(cam, List({Point(0, 1), Point(1, 1)})), (Integers{254, 0, 1, 0, 1, 1}));
}

TEST_F(PixelQueriesTest, PointsOutsideTheFrameReadMinusOneAndKeepTheirCoordinates) {
  Value cam = NewInstance();
  StorePatternFrame(6, 4, 4);
  struct Case {
    MoaLong x, y;
  };
  const Case outside[] = {{0, 0},    {-1, 1},   {6, 1},       {0, 5},      {5, -1},
                          {kMax, 1}, {0, kMax}, {kMin, kMin}, {kMax, kMin}};
  for (const Case& c : outside) {
    SCOPED_TRACE(::testing::Message() << "point(" << c.x << ", " << c.y << ")");
    EXPECT_EQ(GetColors(cam, List({Point(c.x, c.y)})), (Integers{-1, -1, -1, c.x, c.y}));
    EXPECT_EQ(GetGrays(cam, List({Point(c.x, c.y)})), (Integers{-1, c.x, c.y}));
  }
  // The corners just inside still read.
  const PixelColor corner = StoredColor(5, 4);
  EXPECT_EQ(GetColors(cam, List({Point(5, 4)})),
            (Integers{corner.red, corner.green, corner.blue, 5, 4}));
}

TEST_F(PixelQueriesTest, ElementsThatAreNoPointCountAsPointZeroZero) {
  Value cam = NewInstance();
  StorePatternFrame(6, 4, 3);
  const PixelColor c = StoredColor(2, 2);
  Value text = Value::Adopt(host::MakeString("point(2, 2)"));
  Value number = Int(7);
  EXPECT_EQ(GetColors(cam, List({text, Point(2, 2), number, List({})})),
            (Integers{-1, -1, -1, 0, 0, c.red, c.green, c.blue, 2, 2,
                      -1, -1, -1, 0, 0, -1,    -1,      -1,     0, 0}));
  EXPECT_EQ(GetGrays(cam, List({number})), (Integers{-1, 0, 0}));
}

TEST_F(PixelQueriesTest, ArgumentsThatAreNoListOrRectGiveEmptyLists) {
  Value cam = NewInstance();
  StorePatternFrame(6, 4, 3);
  const std::vector<Value> notLists = {Int(3), Point(1, 1), Rect(0, 1, 6, 5),
                                       Value::Adopt(host::MakeString("x")), Value()};
  for (const Value& arg : notLists) {
    EXPECT_TRUE(GetColors(cam, arg).empty());
    EXPECT_TRUE(GetGrays(cam, arg).empty());
  }
  const std::vector<Value> notRects = {Int(3), Point(1, 1), List({Int(0), Int(1), Int(6), Int(5)}),
                                       Value()};
  for (const Value& arg : notRects) {
    EXPECT_TRUE(GetAllColors(cam, arg).empty());
    EXPECT_TRUE(GetAllGrays(cam, arg).empty());
  }
  EXPECT_TRUE(GetColors(cam, List({})).empty());
  // A missing argument too.
  EXPECT_TRUE(IntegersOf(CallMethod(cam, velantor::kSelectorGetAllColors).result).empty());
  EXPECT_TRUE(IntegersOf(CallMethod(cam, velantor::kSelectorGetColors).result).empty());
}

TEST_F(PixelQueriesTest, WholeFrameRectGivesEveryPixelTopRowFirst) {
  for (std::int32_t bpp : {3, 4}) {
    for (std::int32_t w : {1, 5, 9, 161}) {
      SCOPED_TRACE(::testing::Message() << w << " wide at " << bpp);
      Value cam = NewInstance();
      StorePatternFrame(w, 6, bpp);
      const Integers colors = GetAllColors(cam, Rect(0, 1, w, 7));
      ASSERT_EQ(colors.size(), static_cast<std::size_t>(3 * w * 6));
      EXPECT_EQ(colors, Expected(0, 1, w, 7, false));
      EXPECT_EQ(GetAllGrays(cam, Rect(0, 1, w, 7)), Expected(0, 1, w, 7, true));
      EXPECT_EQ(colors[0], StoredColor(0, 1).red);
    }
  }
}

TEST_F(PixelQueriesTest, LargestFrameAnswersStayApartWhenListsAreKeptOrDropped) {
  Value cam = NewInstance();
  StorePatternFrame(640, 480, 4);
  const Value whole = Rect(0, 1, 640, 481);
  const Integers expected = Expected(0, 1, 640, 481, false);
  // Two answers alive at once, then a third made after both were dropped: the host reuses
  // list storage, and no answer may show another's integers.
  host::CallResult first = CallMethod(cam, velantor::kSelectorGetAllColors, {whole});
  host::CallResult second = CallMethod(cam, velantor::kSelectorGetAllGrays, {whole});
  EXPECT_EQ(IntegersOf(first.result), expected);
  EXPECT_EQ(IntegersOf(second.result), Expected(0, 1, 640, 481, true));
  first = host::CallResult{};
  second = host::CallResult{};
  EXPECT_EQ(GetAllColors(cam, whole), expected);
}

TEST_F(PixelQueriesTest, RectsNameLeftToRightMinusOneAndTopToBottomMinusOne) {
  Value cam = NewInstance();
  StorePatternFrame(30, 25, 3);
  EXPECT_EQ(GetAllGrays(cam, Rect(10, 20, 12, 21)), Expected(10, 20, 12, 21, true));
  EXPECT_EQ(GetAllGrays(cam, Rect(10, 20, 12, 21)).size(), 2u);
  EXPECT_EQ(GetAllColors(cam, Rect(3, 4, 21, 9)), Expected(3, 4, 21, 9, false));
}

TEST_F(PixelQueriesTest, RectsReachingOutsideGiveTheirPartInsideTheFrame) {
  Value cam = NewInstance();
  StorePatternFrame(12, 8, 4);
  struct Case {
    const char* what;
    MoaLong left, top, right, bottom;
    std::int32_t inLeft, inTop, inRight, inBottom;  // the part inside; empty when none
  };
  const Case cases[] = {
      {"names no pixel: right = left", 5, 5, 5, 9, 0, 0, 0, 0},
      {"names no pixel: bottom < top", 5, 9, 8, 5, 0, 0, 0, 0},
      {"negative left is a huge bound", -1, 1, 4, 3, 0, 0, 0, 0},
      {"negative top is a huge bound", 0, -2, 4, 3, 0, 0, 0, 0},
      {"top 0 starts at the top row", 2, 0, 4, 2, 2, 1, 4, 2},
      {"right past the frame", 10, 3, 20, 4, 10, 3, 12, 4},
      {"bottom past the frame", 0, 7, 2, 100, 0, 7, 2, 9},
      {"negative right and bottom are huge bounds", 9, 6, -1, -1, 9, 6, 12, 9},
      {"largest bounds", 0, 1, kMax, kMax, 0, 1, 12, 9},
      {"wholly right of the frame", 12, 1, 14, 3, 0, 0, 0, 0},
      {"wholly below the frame", 0, 9, 4, 12, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Value rect = Rect(c.left, c.top, c.right, c.bottom);
    EXPECT_EQ(GetAllColors(cam, rect), Expected(c.inLeft, c.inTop, c.inRight, c.inBottom, false));
    EXPECT_EQ(GetAllGrays(cam, rect), Expected(c.inLeft, c.inTop, c.inRight, c.inBottom, true));
  }
}

TEST_F(PixelQueriesTest, ThePixelSizeDoesNotChangeWhichPixelsAreNamed) {
  Integers answers[2][3];
  for (std::int32_t bpp : {3, 4}) {
    Value cam = NewInstance();
    StorePatternFrame(9, 7, bpp);
    answers[bpp - 3][0] = GetColors(cam, List({Point(8, 1), Point(3, 7), Point(4, 4)}));
    answers[bpp - 3][1] = GetAllColors(cam, Rect(2, 3, 9, 6));
    answers[bpp - 3][2] = GetAllGrays(cam, Rect(0, 1, 9, 8));
  }
  for (int k = 0; k < 3; ++k) {
    EXPECT_FALSE(answers[0][k].empty());
    EXPECT_EQ(answers[0][k], answers[1][k]) << k;
  }
}

TEST_F(PixelQueriesTest, TheLastElementStaysHeldUntilTheNextPointQuery) {
  Value cam = NewInstance();
  StorePatternFrame(4, 4, 3);
  // A rect is a heap value, so its reference count shows who holds it.
  Value rect = Rect(0, 0, 1, 1);
  Value points = List({Point(1, 1), rect});
  const host::HeapValue* heap = host::values_detail::HeapOf(rect.get());
  ASSERT_EQ(heap->refs(), 2u);
  EXPECT_EQ(GetColors(cam, points).size(), 10u);
  EXPECT_EQ(heap->refs(), 3u);
  EXPECT_EQ(velantor::elementScratch.tag, rect.get().tag);
  EXPECT_EQ(velantor::elementScratch.payload, rect.get().payload);
  // The next point query, of either kind, gives it back.
  EXPECT_EQ(GetGrays(cam, List({Point(2, 2)})).size(), 3u);
  EXPECT_EQ(heap->refs(), 2u);
}

// The pixel queries and TrackColor before any capture: no geometry and no buffers.
TEST_F(AnalysisMethodTest, QueriesWithoutAnyFrameReadNothingAndKeepTheirShape) {
  ASSERT_EQ(velantor::LibraryFrameStore().current_pixels, nullptr);
  ASSERT_EQ(velantor::LibraryFrameStore().height, 0);
  host::Value cam = NewInstance();
  auto format = [&](MoaLong selector, const std::vector<host::Value>& args) {
    host::CallResult r = CallMethod(cam, selector, args);
    EXPECT_EQ(r.code, kMoaErr_NoErr);
    return host::FormatValue(r.result.get(), host_.symbols());
  };
  EXPECT_EQ(format(velantor::kSelectorGetColors, {List({Point(0, 1), Point(3, 0)})}),
            "[-1, -1, -1, 0, 1, -1, -1, -1, 3, 0]");
  EXPECT_EQ(format(velantor::kSelectorGetGrays, {List({Point(0, 1)})}), "[-1, 0, 1]");
  EXPECT_EQ(format(velantor::kSelectorGetAllColors, {Rect(0, 0, 640, 481)}), "[]");
  EXPECT_EQ(format(velantor::kSelectorGetAllGrays, {Rect(0, 1, 1, 2)}), "[]");
  // No pixel to find: the start position point(0, height) with height 0, and no color.
  EXPECT_EQ(format(velantor::kSelectorTrackColor, {Int(1), Int(2), Int(3)}),
            "[point(0, 0), -1, -1, -1]");
  EXPECT_TRUE(host_.alerts().alerts().empty());
}

}  // namespace
}  // namespace velantor_test
