#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "host/values/value.h"
#include "tests/host/values/value_builders.h"
#include "tests/host/values/value_services_fixture.h"

namespace host::values_test {
namespace {

bool SameBits(const MoaMmValue& a, const MoaMmValue& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

struct IndexCase {
  const char* name;
  MoaLong index;
  MoaError error;
  MoaLong expected;
};

class ListIndex : public ValueServicesTest, public ::testing::WithParamInterface<IndexCase> {
 protected:
  // The same three values, as a linear list and as a property list's values.
  Value LinearList() { return List({Integer(10), Integer(20), Integer(30)}); }
  Value PropertyList() {
    return Props({{Symbol(symbols_, "a"), Integer(10)},
                  {Symbol(symbols_, "b"), Integer(20)},
                  {Symbol(symbols_, "c"), Integer(30)}});
  }

  void ExpectElement(const Value& list) {
    const IndexCase& c = GetParam();
    const MoaMmValue untouched = MakeInteger(-99);
    MoaMmValue out = untouched;
    ASSERT_EQ(lists_->GetValueByIndex(&list.get(), c.index, &out), c.error);
    if (c.error != kMoaErr_NoErr) {
      EXPECT_TRUE(SameBits(out, untouched));
      return;
    }
    ASSERT_EQ(KindOf(out), ValueKind::kInteger);
    EXPECT_EQ(IntegerOf(out), c.expected);
    values_->ValueRelease(&out);
  }
};

TEST_P(ListIndex, LinearListCountsFromOne) { ExpectElement(LinearList()); }

TEST_P(ListIndex, PropertyListAnswersItsValues) { ExpectElement(PropertyList()); }

INSTANTIATE_TEST_SUITE_P(
    Values, ListIndex,
    ::testing::Values(
        IndexCase{"First", 1, kMoaErr_NoErr, 10}, IndexCase{"Middle", 2, kMoaErr_NoErr, 20},
        IndexCase{"Last", 3, kMoaErr_NoErr, 30}, IndexCase{"Zero", 0, kMoaMmErr_IndexOutOfRange, 0},
        IndexCase{"CountPlusOne", 4, kMoaMmErr_IndexOutOfRange, 0},
        IndexCase{"MinusOne", -1, kMoaMmErr_IndexOutOfRange, 0},
        IndexCase{"Smallest", std::numeric_limits<MoaLong>::min(), kMoaMmErr_IndexOutOfRange, 0},
        IndexCase{"Largest", std::numeric_limits<MoaLong>::max(), kMoaMmErr_IndexOutOfRange, 0}),
    [](const auto& info) { return std::string(info.param.name); });

using ListServiceTest = ValueServicesTest;

TEST_F(ListServiceTest, NewListIsEmptyAndGrowsInOrder) {
  MoaMmValue list{};
  ASSERT_EQ(lists_->NewListValue(&list), kMoaErr_NoErr);
  EXPECT_EQ(lists_->CountElements(&list), 0);
  const MoaMmValue untouched = MakeInteger(-99);
  MoaMmValue out = untouched;
  EXPECT_EQ(lists_->GetValueByIndex(&list, 1, &out), kMoaMmErr_IndexOutOfRange);
  EXPECT_TRUE(SameBits(out, untouched));

  for (MoaLong i = 1; i <= 100; ++i) {
    MoaMmValue number{};
    values_->IntegerToValue(i * i, &number);
    ASSERT_EQ(lists_->AppendValueToList(&list, &number), kMoaErr_NoErr);
    values_->ValueRelease(&number);
  }
  ASSERT_EQ(lists_->CountElements(&list), 100);
  for (MoaLong i = 1; i <= 100; ++i) {
    ASSERT_EQ(lists_->GetValueByIndex(&list, i, &out), kMoaErr_NoErr);
    EXPECT_EQ(IntegerOf(out), i * i);
    values_->ValueRelease(&out);
  }
  values_->ValueRelease(&list);
}

TEST_F(ListServiceTest, ListAppendedToAListIsSharedNotCopied) {
  Value outer = List({});
  Value inner = List({Integer(1)});
  ASSERT_EQ(lists_->AppendValueToList(outer.ptr(), &inner.get()), kMoaErr_NoErr);
  ASSERT_EQ(lists_->AppendValueToList(inner.ptr(), &Integer(2).get()), kMoaErr_NoErr);

  MoaMmValue element{};
  ASSERT_EQ(lists_->GetValueByIndex(&outer.get(), 1, &element), kMoaErr_NoErr);
  EXPECT_EQ(lists_->CountElements(&element), 2);
  values_->ValueRelease(&element);
}

TEST_F(ListServiceTest, PropertyListCountsItsEntriesButTakesNoAppends) {
  Value props = Props({{Symbol(symbols_, "a"), Integer(1)}, {Symbol(symbols_, "b"), Text("x")}});
  EXPECT_EQ(lists_->CountElements(&props.get()), 2);
  EXPECT_EQ(lists_->AppendValueToList(props.ptr(), &Integer(3).get()), kMoaMmErr_TypeMismatch);
  EXPECT_EQ(lists_->CountElements(&props.get()), 2);

  MoaMmValue second{};
  ASSERT_EQ(lists_->GetValueByIndex(&props.get(), 2, &second), kMoaErr_NoErr);
  char buf[4];
  EXPECT_EQ(values_->ValueToString(&second, buf, sizeof buf), kMoaErr_NoErr);
  EXPECT_STREQ(buf, "x");
  values_->ValueRelease(&second);
}

TEST_F(ListServiceTest, ValuesThatAreNoListsHaveNoElements) {
  int destroyed = 0;
  const Value samples[] = {Value(),     Integer(3),  Float(1.5),       Symbol(symbols_, "s"),
                           Point(1, 2), Text("abc"), Rect(1, 2, 3, 4), Object("o", &destroyed)};
  const Value element = Text("element");
  for (const Value& sample : samples) {
    Value target = sample;
    const MoaMmValue before = target.get();
    EXPECT_EQ(lists_->CountElements(&sample.get()), 0);
    MoaMmValue out = MakeInteger(-99);
    EXPECT_EQ(lists_->GetValueByIndex(&sample.get(), 1, &out), kMoaMmErr_TypeMismatch);
    EXPECT_EQ(IntegerOf(out), -99);
    EXPECT_EQ(lists_->AppendValueToList(target.ptr(), &element.get()), kMoaMmErr_TypeMismatch);
    EXPECT_TRUE(SameBits(target.get(), before));
  }
}

TEST_F(ListServiceTest, NullArgumentsAreRefused) {
  Value list = List({});
  const Value number = Integer(1);
  MoaMmValue out{};
  EXPECT_EQ(lists_->NewListValue(nullptr), kMoaErr_BadParam);
  EXPECT_EQ(lists_->AppendValueToList(nullptr, &number.get()), kMoaErr_BadParam);
  EXPECT_EQ(lists_->AppendValueToList(list.ptr(), nullptr), kMoaErr_BadParam);
  EXPECT_EQ(lists_->CountElements(nullptr), 0);
  EXPECT_EQ(lists_->GetValueByIndex(nullptr, 1, &out), kMoaErr_BadParam);
  EXPECT_EQ(lists_->GetValueByIndex(&list.get(), 1, nullptr), kMoaErr_BadParam);
  EXPECT_EQ(lists_->CountElements(&list.get()), 0);
}

}  // namespace
}  // namespace host::values_test
