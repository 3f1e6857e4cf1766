// TrackColor through the host's dispatch: [point(x, y), red, green, blue] of the closest pixel,
// the first in scan order (bottom row of the picture first, left to right) among equals.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "host/values/value_format.h"
#include "shell/method_table.h"
#include "tests/xtra/analysis/pixel_query_test_support.h"

namespace velantor_test {
namespace {

using host::Value;
using velantor::PixelColor;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

class ColorTrackingTest : public AnalysisMethodTest {
 protected:
  std::string Track(const Value& cam, const std::vector<Value>& args) {
    host::CallResult r = CallMethod(cam, velantor::kSelectorTrackColor, args);
    EXPECT_EQ(r.code, kMoaErr_NoErr);
    return host::FormatValue(r.result.get(), host_.symbols());
  }
  std::string Track(const Value& cam, MoaLong red, MoaLong green, MoaLong blue) {
    return Track(cam, {Int(red), Int(green), Int(blue)});
  }
  static std::string Answer(std::int32_t x, std::int32_t y, const PixelColor& c) {
    return "[point(" + std::to_string(x) + ", " + std::to_string(y) + "), " +
           std::to_string(c.red) + ", " + std::to_string(c.green) + ", " + std::to_string(c.blue) +
           "]";
  }
};

TEST_F(ColorTrackingTest, UniformFrameAnswersTheBottomLeftPixel) {
  for (std::int32_t bpp : {3, 4}) {
    Value cam = NewInstance();
    StoreFrame(17, 9, bpp, [](std::int32_t, std::int32_t) { return PixelColor{40, 50, 60}; });
    for (MoaLong target : {0, 45, 255}) {
      EXPECT_EQ(Track(cam, target, target, target), Answer(0, 9, {40, 50, 60}));
    }
  }
}

TEST_F(ColorTrackingTest, AnswersThePixelAndItsOwnColor) {
  Value cam = NewInstance();
  // Dark everywhere except point(13, 4), which is (250, 10, 10).
  StoreFrame(20, 6, 3, [](std::int32_t x, std::int32_t y) {
    return x == 13 && y == 4 ? PixelColor{250, 10, 10} : PixelColor{x, y, 0};
  });
  EXPECT_EQ(Track(cam, 250, 10, 10), Answer(13, 4, {250, 10, 10}));
  // The color is read back from the frame, not the target.
  EXPECT_EQ(Track(cam, 255, 0, 0), Answer(13, 4, {250, 10, 10}));
  // The point reads back the same pixel through GetColors.
  EXPECT_EQ(CallForIntegers(cam, velantor::kSelectorGetColors, {List({Point(13, 4)})}),
            (std::vector<std::int32_t>{250, 10, 10, 13, 4}));
}

TEST_F(ColorTrackingTest, EqualMatchesGoToTheLowerThenTheLeftPixel) {
  struct Case {
    const char* what;
    std::int32_t xA, yA, xB, yB;
    std::int32_t x, y;
  };
  const Case cases[] = {
      {"lower in the picture wins", 2, 3, 15, 7, 15, 7},
      {"on one row the left wins", 11, 5, 3, 5, 3, 5},
      {"bottom row beats the top row", 0, 1, 19, 8, 19, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Value cam = NewInstance();
    StoreFrame(20, 8, 4, [&](std::int32_t x, std::int32_t y) {
      const bool planted = (x == c.xA && y == c.yA) || (x == c.xB && y == c.yB);
      return planted ? PixelColor{0, 200, 100} : PixelColor{255, 0, 0};
    });
    EXPECT_EQ(Track(cam, 0, 200, 100), Answer(c.x, c.y, {0, 200, 100}));
  }
}

TEST_F(ColorTrackingTest, TargetsNoPixelComesCloseToKeepTheStartPosition) {
  for (const PixelColor& fill : {PixelColor{255, 255, 255}, PixelColor{0, 0, 0}}) {
    Value cam = NewInstance();
    StoreFrame(8, 5, 3, [&](std::int32_t x, std::int32_t y) {
      return x == 0 && y == 5 ? PixelColor{fill.red, 1, fill.blue} : fill;
    });
    const PixelColor bottomLeft{fill.red, 1, fill.blue};
    EXPECT_EQ(Track(cam, 1000, 1000, 1000), Answer(0, 5, bottomLeft));
    // Squares and sums that leave 32 bits find nothing either, instead of wrapping around.
    EXPECT_EQ(Track(cam, kMax, kMax, kMax), Answer(0, 5, bottomLeft));
    EXPECT_EQ(Track(cam, kMin, 0, kMax), Answer(0, 5, bottomLeft));
    EXPECT_EQ(Track(cam, 46341, 46341, 46341), Answer(0, 5, bottomLeft));
  }
}

TEST_F(ColorTrackingTest, ArgumentsThatAreNoIntegersCountAsZero) {
  Value cam = NewInstance();
  // Only point(4, 2) is pure black.
  StoreFrame(8, 5, 4, [](std::int32_t x, std::int32_t y) {
    return x == 4 && y == 2 ? PixelColor{0, 0, 0} : PixelColor{9, 9, 9};
  });
  const std::string black = Answer(4, 2, {0, 0, 0});
  EXPECT_EQ(Track(cam, {}), black);
  EXPECT_EQ(Track(cam, {Value::Adopt(host::MakeString("red")), Point(1, 1), List({})}), black);
  // A float converts as Lingo's integer() does.
  EXPECT_EQ(Track(cam, {Value::Adopt(host::MakeFloat(8.6)), Int(9), Int(9)}),
            Answer(0, 5, {9, 9, 9}));
}

TEST_F(ColorTrackingTest, AnswerStaysInsideTheFrameOnRandomFrames) {
  std::mt19937 random(99);
  for (std::int32_t bpp : {3, 4}) {
    Value cam = NewInstance();
    StoreFrame(161, 40, bpp, [&](std::int32_t, std::int32_t) {
      return PixelColor{static_cast<std::int32_t>(random() & 0xFF),
                        static_cast<std::int32_t>(random() & 0xFF),
                        static_cast<std::int32_t>(random() & 0xFF)};
    });
    for (int k = 0; k < 20; ++k) {
      const std::int32_t r = static_cast<std::int32_t>(random() % 300),
                         g = static_cast<std::int32_t>(random() % 300),
                         b = static_cast<std::int32_t>(random() % 300);
      host::CallResult result =
          CallMethod(cam, velantor::kSelectorTrackColor, {Int(r), Int(g), Int(b)});
      const std::vector<MoaMmValue>& items = host::ListOf(result.result.get());
      ASSERT_EQ(items.size(), 4u);
      const MoaPoint p = host::PointOf(items[0]);
      EXPECT_GE(p.h, 0);
      EXPECT_LT(p.h, 161);
      EXPECT_GE(p.v, 1);
      EXPECT_LE(p.v, 40);
      const PixelColor c = StoredColor(p.h, p.v);
      EXPECT_EQ(host::IntegerOf(items[1]), c.red);
      EXPECT_EQ(host::IntegerOf(items[2]), c.green);
      EXPECT_EQ(host::IntegerOf(items[3]), c.blue);
    }
  }
}

}  // namespace
}  // namespace velantor_test
