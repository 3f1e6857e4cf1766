// Points and rects with float coordinates: the host keeps the floats, and the Xtra, reading
// them through the value service, receives integers rounded half away from zero and clamped to
// the 32-bit range.
#include "host/values/coordinates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "host/values/value.h"
#include "tests/host/values/value_services_fixture.h"

namespace host::values_test {
namespace {

constexpr MoaLong kMin = std::numeric_limits<MoaLong>::min();
constexpr MoaLong kMax = std::numeric_limits<MoaLong>::max();

struct RoundedCase {
  const char* name;
  double number;
  MoaLong received;
};

const RoundedCase kRoundedCases[] = {
    {"HalfUp", 1.5, 2},
    {"MinusHalfDown", -1.5, -2},
    {"JustUnderHalf", 2.4999, 2},
    {"Whole", 7.0, 7},
    {"PastLargestClamped", 2147483647.5, kMax},
    {"HugeClamped", 1e20, kMax},
    {"MinusHugeClamped", -1e20, kMin},
    {"NaNAsZero", std::nan(""), 0},
};

class FloatCoordinates : public ValueServicesTest,
                         public ::testing::WithParamInterface<RoundedCase> {
 protected:
  Coordinate Float() const { return Coordinate{GetParam().number, true}; }
  static Coordinate Whole(std::int32_t n) { return Coordinate{static_cast<double>(n), false}; }
};

TEST_P(FloatCoordinates, PointReachesTheXtraRounded) {
  const Value point = Value::Adopt(MakePointOf({Float(), Whole(-4)}));
  ASSERT_EQ(point.kind(), ValueKind::kPoint);
  MoaPoint out{};
  ASSERT_EQ(values_->ValueToPoint(&point.get(), &out), kMoaErr_NoErr);
  EXPECT_EQ(out.h, GetParam().received);
  EXPECT_EQ(out.v, -4);
  // The host keeps the float itself.
  const PointCoordinates kept = CoordinatesOfPoint(point.get());
  EXPECT_TRUE(kept[0].is_float);
  EXPECT_FALSE(kept[1].is_float);
}

TEST_P(FloatCoordinates, EveryRectCoordinateReachesTheXtraRounded) {
  for (std::size_t slot = 0; slot < 4; ++slot) {
    RectCoordinates coordinates = {Whole(1), Whole(2), Whole(3), Whole(4)};
    coordinates[slot] = Float();
    const Value rect = Value::Adopt(MakeRectOf(coordinates));
    MoaRect out{};
    ASSERT_EQ(values_->ValueToRect(&rect.get(), &out), kMoaErr_NoErr);
    const MoaLong received[4] = {out.left, out.top, out.right, out.bottom};
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(received[i], i == slot ? GetParam().received : static_cast<MoaLong>(i + 1))
          << "slot " << slot << ", coordinate " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Values, FloatCoordinates, ::testing::ValuesIn(kRoundedCases),
                         [](const auto& info) { return std::string(info.param.name); });

using Coordinates = ValueServicesTest;

// A point of integers stays inside its record, as the Xtra's PointToValue makes it, so that
// points without floats never allocate.
TEST_F(Coordinates, IntegerPointIsTheRecordPointToValueMakes) {
  const MoaPoint point{-20, 35};
  MoaMmValue from_xtra{};
  ASSERT_EQ(values_->PointToValue(&point, &from_xtra), kMoaErr_NoErr);
  const Value made = Value::Adopt(MakePointOf({Coordinate{35, false}, Coordinate{-20, false}}));
  EXPECT_EQ(made.get().tag, from_xtra.tag);
  EXPECT_EQ(made.get().payload, from_xtra.payload);
  values_->ValueRelease(&from_xtra);
}

// A float point lives on the heap: a reference the Xtra adds keeps it after the first release
// (the sanitizer builds see a wrong count as a use after free or a leak).
TEST_F(Coordinates, FloatPointIsCountedLikeOtherHeapValues) {
  MoaMmValue point = MakePointOf({Coordinate{0.5, true}, Coordinate{1, false}});
  MoaMmValue copy = point;
  ASSERT_EQ(values_->ValueAddRef(&copy), kMoaErr_NoErr);
  ASSERT_EQ(values_->ValueRelease(&point), kMoaErr_NoErr);
  MoaPoint out{};
  ASSERT_EQ(values_->ValueToPoint(&copy, &out), kMoaErr_NoErr);
  EXPECT_EQ(out.h, 1);
  EXPECT_EQ(values_->ValueRelease(&copy), kMoaErr_NoErr);
}

}  // namespace
}  // namespace host::values_test
