#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "host/values/value.h"
#include "tests/host/values/value_builders.h"
#include "tests/host/values/value_services_fixture.h"

namespace host::values_test {
namespace {

constexpr MoaLong kUntouchedInteger = -777;
constexpr MoaPoint kUntouchedPoint{-7, -8};
constexpr MoaRect kUntouchedRect{-1, -2, -3, -4};

// One sample of every kind; each convertible sample converts to 7, point(3, 4),
// rect(1, 2, 5, 6) or "seven".
struct KindSample {
  const char* name;
  ValueKind kind;
  std::function<Value(SymbolTable&, int*)> make;
};

const KindSample kEveryKind[] = {
    {"Void", ValueKind::kVoid, [](SymbolTable&, int*) { return Value(); }},
    {"Integer", ValueKind::kInteger, [](SymbolTable&, int*) { return Integer(7); }},
    {"Float", ValueKind::kFloat, [](SymbolTable&, int*) { return Float(7.25); }},
    {"Symbol", ValueKind::kSymbol, [](SymbolTable& s, int*) { return Symbol(s, "seven"); }},
    {"Point", ValueKind::kPoint, [](SymbolTable&, int*) { return Point(3, 4); }},
    {"String", ValueKind::kString, [](SymbolTable&, int*) { return Text("seven"); }},
    {"Rect", ValueKind::kRect, [](SymbolTable&, int*) { return Rect(1, 2, 5, 6); }},
    {"List", ValueKind::kList, [](SymbolTable&, int*) { return List({Integer(7)}); }},
    {"PropList", ValueKind::kPropList,
     [](SymbolTable& s, int*) {
       return Props({{Symbol(s, "a"), Integer(7)}});
     }},
    {"Object", ValueKind::kObject, [](SymbolTable&, int* d) { return Object("<probe>", d); }},
};

class ConversionFromEveryKind : public ValueServicesTest,
                                public ::testing::WithParamInterface<KindSample> {
 protected:
  void SetUp() override { value_ = GetParam().make(symbols_, &destroyed_); }
  bool Is(ValueKind kind) const { return GetParam().kind == kind; }

  int destroyed_ = 0;
  Value value_;
};

TEST_P(ConversionFromEveryKind, ReportsItsKind) { EXPECT_EQ(value_.kind(), GetParam().kind); }

TEST_P(ConversionFromEveryKind, ToIntegerOnlyFromNumbers) {
  MoaLong out = kUntouchedInteger;
  const MoaError error = values_->ValueToInteger(&value_.get(), &out);
  if (Is(ValueKind::kInteger) || Is(ValueKind::kFloat)) {
    EXPECT_EQ(error, kMoaErr_NoErr);
    EXPECT_EQ(out, 7);
  } else {
    EXPECT_EQ(error, kMoaMmErr_TypeMismatch);
    EXPECT_EQ(out, kUntouchedInteger);
  }
}

TEST_P(ConversionFromEveryKind, ToPointOnlyFromPoint) {
  MoaPoint out = kUntouchedPoint;
  const MoaError error = values_->ValueToPoint(&value_.get(), &out);
  if (Is(ValueKind::kPoint)) {
    EXPECT_EQ(error, kMoaErr_NoErr);
    EXPECT_EQ(out.h, 3);
    EXPECT_EQ(out.v, 4);
  } else {
    EXPECT_EQ(error, kMoaMmErr_TypeMismatch);
    EXPECT_EQ(out.h, kUntouchedPoint.h);
    EXPECT_EQ(out.v, kUntouchedPoint.v);
  }
}

TEST_P(ConversionFromEveryKind, ToRectOnlyFromRect) {
  MoaRect out = kUntouchedRect;
  const MoaError error = values_->ValueToRect(&value_.get(), &out);
  const MoaRect expected = Is(ValueKind::kRect) ? MoaRect{2, 1, 6, 5} : kUntouchedRect;
  EXPECT_EQ(error, Is(ValueKind::kRect) ? kMoaErr_NoErr : kMoaMmErr_TypeMismatch);
  EXPECT_EQ(out.left, expected.left);
  EXPECT_EQ(out.top, expected.top);
  EXPECT_EQ(out.right, expected.right);
  EXPECT_EQ(out.bottom, expected.bottom);
}

TEST_P(ConversionFromEveryKind, ToStringOnlyFromString) {
  char buf[16];
  std::memset(buf, 'x', sizeof buf);
  const MoaError error = values_->ValueToString(&value_.get(), buf, sizeof buf);
  if (Is(ValueKind::kString)) {
    EXPECT_EQ(error, kMoaErr_NoErr);
    EXPECT_STREQ(buf, "seven");
  } else {
    EXPECT_EQ(error, kMoaMmErr_TypeMismatch);
    EXPECT_EQ(std::string(buf, sizeof buf), std::string(sizeof buf, 'x'));
  }
}

TEST_P(ConversionFromEveryKind, ReleaseLeavesAnAllZeroVoid) {
  MoaMmValue record = value_.Detach();
  EXPECT_EQ(values_->ValueRelease(&record), kMoaErr_NoErr);
  EXPECT_TRUE(IsAllZero(record));
  EXPECT_EQ(destroyed_, Is(ValueKind::kObject) ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Values, ConversionFromEveryKind, ::testing::ValuesIn(kEveryKind),
                         [](const auto& info) { return std::string(info.param.name); });

struct RoundingCase {
  const char* name;
  double number;
  bool converts;
  MoaLong expected;
};

class FloatToInteger : public ValueServicesTest,
                       public ::testing::WithParamInterface<RoundingCase> {};

TEST_P(FloatToInteger, RoundsHalfAwayFromZeroWithinRange) {
  const RoundingCase& c = GetParam();
  const Value number = Float(c.number);
  MoaLong out = kUntouchedInteger;
  const MoaError error = values_->ValueToInteger(&number.get(), &out);
  EXPECT_EQ(error, c.converts ? kMoaErr_NoErr : kMoaMmErr_TypeMismatch);
  EXPECT_EQ(out, c.converts ? c.expected : kUntouchedInteger);
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr MoaLong kMin = std::numeric_limits<MoaLong>::min();
constexpr MoaLong kMax = std::numeric_limits<MoaLong>::max();

const RoundingCase kRoundingCases[] = {
    {"TwoAndAHalfUp", 2.5, true, 3},
    {"MinusTwoAndAHalfDown", -2.5, true, -3},
    {"JustUnderHalf", 2.4999, true, 2},
    {"MinusJustUnderHalf", -2.4999, true, -2},
    {"Half", 0.5, true, 1},
    {"MinusHalf", -0.5, true, -1},
    {"SmallNegativeToZero", -0.4, true, 0},
    {"LargestInteger", 2147483647.4, true, kMax},
    {"SmallestInteger", -2147483648.4, true, kMin},
    {"RoundsPastLargest", 2147483647.5, false, 0},
    {"PastLargest", 2147483648.0, false, 0},
    {"RoundsPastSmallest", -2147483648.5, false, 0},
    {"Huge", 1e300, false, 0},
    {"NaN", std::nan(""), false, 0},
    {"Infinity", kInfinity, false, 0},
    {"MinusInfinity", -kInfinity, false, 0},
};

INSTANTIATE_TEST_SUITE_P(Values, FloatToInteger, ::testing::ValuesIn(kRoundingCases),
                         [](const auto& info) { return std::string(info.param.name); });

using ValueMakers = ValueServicesTest;

TEST_F(ValueMakers, IntegersPointsAndRectsComeBackAsTheyWent) {
  for (const MoaLong number : {0, -3, kMin, kMax}) {
    MoaMmValue value{};
    ASSERT_EQ(values_->IntegerToValue(number, &value), kMoaErr_NoErr);
    MoaLong out = 0;
    EXPECT_EQ(values_->ValueToInteger(&value, &out), kMoaErr_NoErr);
    EXPECT_EQ(out, number);
    values_->ValueRelease(&value);
  }

  const MoaPoint point{-20, kMax};
  MoaMmValue point_value{};
  ASSERT_EQ(values_->PointToValue(&point, &point_value), kMoaErr_NoErr);
  MoaPoint point_out{};
  EXPECT_EQ(values_->ValueToPoint(&point_value, &point_out), kMoaErr_NoErr);
  EXPECT_EQ(point_out.v, -20);
  EXPECT_EQ(point_out.h, kMax);
  values_->ValueRelease(&point_value);

  const MoaRect rect{kMin, -1, 0, kMax};
  MoaMmValue rect_value{};
  ASSERT_EQ(values_->RectToValue(&rect, &rect_value), kMoaErr_NoErr);
  MoaRect rect_out{};
  EXPECT_EQ(values_->ValueToRect(&rect_value, &rect_out), kMoaErr_NoErr);
  EXPECT_EQ(rect_out.top, kMin);
  EXPECT_EQ(rect_out.left, -1);
  EXPECT_EQ(rect_out.bottom, 0);
  EXPECT_EQ(rect_out.right, kMax);
  values_->ValueRelease(&rect_value);
}

TEST_F(ValueMakers, NullArgumentsAreRefusedAndLeaveDestinationsAlone) {
  const MoaMmValue untouched = MakeInteger(-99);
  MoaMmValue out = untouched;
  const Value integer = Integer(5);
  MoaLong number = kUntouchedInteger;

  EXPECT_EQ(values_->IntegerToValue(1, nullptr), kMoaErr_BadParam);
  EXPECT_EQ(values_->PointToValue(nullptr, &out), kMoaErr_BadParam);
  EXPECT_EQ(values_->RectToValue(nullptr, &out), kMoaErr_BadParam);
  EXPECT_EQ(values_->StringToValue(nullptr, &out), kMoaErr_BadParam);
  EXPECT_EQ(values_->ValueToInteger(nullptr, &number), kMoaErr_BadParam);
  EXPECT_EQ(values_->ValueToInteger(&integer.get(), nullptr), kMoaErr_BadParam);
  EXPECT_EQ(values_->ValueAddRef(nullptr), kMoaErr_BadParam);
  EXPECT_EQ(values_->ValueRelease(nullptr), kMoaErr_BadParam);

  EXPECT_EQ(std::memcmp(&out, &untouched, sizeof out), 0);
  EXPECT_EQ(number, kUntouchedInteger);
}

TEST_F(ValueMakers, SymbolsGoBothWaysIgnoringCase) {
  MoaMmSymbol first = 0;
  MoaMmSymbol second = 0;
  ASSERT_EQ(values_->StringToSymbol("FrameColors", &first), kMoaErr_NoErr);
  ASSERT_EQ(values_->StringToSymbol("framecolors", &second), kMoaErr_NoErr);
  EXPECT_EQ(first, second);

  MoaMmValue value{};
  ASSERT_EQ(values_->SymbolToValue(first, &value), kMoaErr_NoErr);
  EXPECT_EQ(KindOf(value), ValueKind::kSymbol);
  EXPECT_EQ(SymbolOf(value), first);
  values_->ValueRelease(&value);
}

TEST_F(ValueMakers, SymbolsThatNameNothingAreRefused) {
  MoaMmSymbol symbol = -5;
  EXPECT_EQ(values_->StringToSymbol("", &symbol), kMoaErr_BadParam);
  EXPECT_EQ(values_->StringToSymbol(nullptr, &symbol), kMoaErr_BadParam);
  EXPECT_EQ(symbol, -5);

  const MoaMmValue untouched = MakeInteger(-99);
  MoaMmValue out = untouched;
  const MoaMmSymbol known = symbols_.Intern("known");
  for (const MoaMmSymbol unknown : {0, -1, known + 1}) {
    EXPECT_EQ(values_->SymbolToValue(unknown, &out), kMoaErr_BadParam) << unknown;
  }
  EXPECT_EQ(std::memcmp(&out, &untouched, sizeof out), 0);
}

}  // namespace
}  // namespace host::values_test
