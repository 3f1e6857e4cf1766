// How methods read Lingo arguments and build results: point and rect records in their host
// order, conversions that fail keeping presets, list arguments, and flat result lists.
#include "shell/lingo_values.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host/values/value_format.h"
#include "tests/xtra/xtra_fixture.h"

namespace velantor_test {
namespace {

using host::Value;

class LingoValuesTest : public HandMadeInstanceTest {
 protected:
  // A call record with `me` (VOID here: nothing reads it) and the given arguments.
  MoaMmCallInfo CallWith(std::vector<Value>& args) {
    argv_.assign(1, MoaMmValue{});
    for (Value& arg : args) argv_.push_back(arg.get());
    MoaMmCallInfo call{};
    call.methodSelector = velantor::kSelectorGetColors;
    call.nargs = static_cast<MoaLong>(argv_.size());
    call.pArgs = argv_.data();
    return call;
  }

  std::vector<MoaMmValue> argv_;
};

TEST_F(LingoValuesTest, ArgumentsConvertInTheHostsRecordOrder) {
  std::vector<Value> args = {Value::Adopt(host::MakePoint(MoaPoint{20, 10})),    // point(10, 20)
                             Value::Adopt(host::MakeRect(MoaRect{2, 1, 4, 3})),  // rect(1, 2, 3, 4)
                             Int(-7), Value::Adopt(host::MakeString("take1.avi"))};
  MoaMmCallInfo call = CallWith(args);

  MoaPoint point{};
  EXPECT_EQ(velantor::ArgToPoint(&record_, &call, 1, &point), kMoaErr_NoErr);
  EXPECT_EQ(point.h, 10);
  EXPECT_EQ(point.v, 20);
  MoaRect rect{};
  EXPECT_EQ(velantor::ArgToRect(&record_, &call, 2, &rect), kMoaErr_NoErr);
  EXPECT_EQ(rect.left, 1);
  EXPECT_EQ(rect.top, 2);
  EXPECT_EQ(rect.right, 3);
  EXPECT_EQ(rect.bottom, 4);
  MoaLong number = 0;
  EXPECT_EQ(velantor::ArgToInteger(&record_, &call, 3, &number), kMoaErr_NoErr);
  EXPECT_EQ(number, -7);
  char text[256];
  EXPECT_EQ(velantor::ArgToText(&record_, &call, 4, text, 255), kMoaErr_NoErr);
  EXPECT_STREQ(text, "take1.avi");
}

TEST_F(LingoValuesTest, ArgumentsThatDoNotConvertOrAreMissingKeepThePreset) {
  std::vector<Value> args = {Value::Adopt(host::MakeString("five")), Int(3)};
  MoaMmCallInfo call = CallWith(args);
  MoaLong number = 99;
  EXPECT_NE(velantor::ArgToInteger(&record_, &call, 1, &number), kMoaErr_NoErr);
  EXPECT_EQ(number, 99);
  MoaPoint point{5, 6};
  EXPECT_NE(velantor::ArgToPoint(&record_, &call, 2, &point), kMoaErr_NoErr);
  EXPECT_EQ(point.v, 5);
  EXPECT_EQ(point.h, 6);
  // Past the argument array: read as VOID, never from memory beyond it.
  for (int index : {3, 4, 100, -1}) {
    SCOPED_TRACE(index);
    EXPECT_NE(velantor::ArgToInteger(&record_, &call, index, &number), kMoaErr_NoErr);
    EXPECT_EQ(number, 99);
  }
}

TEST_F(LingoValuesTest, ListArgumentsAreCountedAndFetchedElementByElement) {
  Value list = Value::Adopt(host::MakeList());
  Value first = Value::Adopt(host::MakePoint(MoaPoint{2, 1}));
  Value second = Value::Adopt(host::MakeString("not a point"));
  host::ListAppend(list.get(), first.get());
  host::ListAppend(list.get(), second.get());
  std::vector<Value> args = {list, Int(4)};
  MoaMmCallInfo call = CallWith(args);

  EXPECT_EQ(velantor::ArgListCount(&record_, &call, 1), 2);
  EXPECT_EQ(velantor::ArgListCount(&record_, &call, 2), 0) << "an integer is no list";
  EXPECT_EQ(velantor::ArgListCount(&record_, &call, 3), 0) << "a missing argument is no list";

  ASSERT_EQ(velantor::ArgListElement(&record_, &call, 1, 1), kMoaErr_NoErr);
  MoaPoint point{};
  EXPECT_EQ(record_.pMmValue->ValueToPoint(&velantor::elementScratch, &point), kMoaErr_NoErr);
  EXPECT_EQ(point.h, 1);
  EXPECT_EQ(point.v, 2);
  ASSERT_EQ(velantor::ArgListElement(&record_, &call, 1, 2), kMoaErr_NoErr);
  EXPECT_NE(record_.pMmValue->ValueToPoint(&velantor::elementScratch, &point), kMoaErr_NoErr);
  // Past the end: the element fetched before is released and nothing takes its place.
  EXPECT_NE(velantor::ArgListElement(&record_, &call, 1, 3), kMoaErr_NoErr);
  EXPECT_EQ(host::KindOf(velantor::elementScratch), host::ValueKind::kVoid);
}

TEST_F(LingoValuesTest, ResultListsAreFlatAndInAppendOrder) {
  std::vector<Value> args;
  MoaMmCallInfo call = CallWith(args);
  {
    velantor::ResultList result(&record_, &call);
    result.AppendPoint(MoaPoint{20, 10});
    result.AppendInteger(255);
    result.AppendInteger(0);
    result.AppendInteger(-1000);
    EXPECT_EQ(result.AppendRect(MoaRect{2, 1, 4, 3}), kMoaErr_NoErr);
  }
  Value made = Value::Adopt(call.resultValue);
  EXPECT_EQ(host::FormatValue(made.get(), host_.symbols()),
            "[point(10, 20), 255, 0, -1000, rect(1, 2, 3, 4)]");
  // The scratch copies were released: the list holds the only references.
  EXPECT_EQ(host::KindOf(velantor::argScratch), host::ValueKind::kVoid);

  MoaMmCallInfo empty = CallWith(args);
  { velantor::ResultList none(&record_, &empty); }
  Value nothing = Value::Adopt(empty.resultValue);
  EXPECT_EQ(host::FormatValue(nothing.get(), host_.symbols()), "[]");
}

}  // namespace
}  // namespace velantor_test
