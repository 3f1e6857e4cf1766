// Lists that hold only integers keep them bare until they get something else; these cases
// cross from bare integers to records at the points where that can go wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/values/value.h"
#include "host/values/value_format.h"
#include "tests/host/values/value_builders.h"
#include "tests/host/values/value_services_fixture.h"

namespace host::values_test {
namespace {

class IntegerList : public ValueServicesTest {
 protected:
  MoaMmValue NewIntegerList(MoaLong count, MoaLong first) {
    MoaMmValue list{};
    lists_->NewListValue(&list);
    for (MoaLong i = 0; i < count; ++i) {
      MoaMmValue number{};
      values_->IntegerToValue(first + i, &number);
      lists_->AppendValueToList(&list, &number);
    }
    return list;
  }

  // Element `index` through the list service, or -999999 when it is no integer.
  MoaLong IntegerAt(const MoaMmValue& list, MoaLong index) {
    MoaMmValue element{};
    if (lists_->GetValueByIndex(&list, index, &element) != kMoaErr_NoErr) return -999999;
    MoaLong number = -999999;
    values_->ValueToInteger(&element, &number);
    values_->ValueRelease(&element);
    return number;
  }

  void Append(MoaMmValue& list, Value element) {
    ASSERT_EQ(lists_->AppendValueToList(&list, &element.get()), kMoaErr_NoErr);
  }
};

TEST_F(IntegerList, FirstOtherValueKeepsEveryIntegerBeforeIt) {
  int destroyed = 0;
  MoaMmValue list = NewIntegerList(10000, -5000);
  Append(list, Object("late", &destroyed));
  Append(list, Integer(77));
  Append(list, Text("late text"));

  ASSERT_EQ(lists_->CountElements(&list), 10003);
  for (MoaLong i = 1; i <= 10000; ++i) ASSERT_EQ(IntegerAt(list, i), -5000 + i - 1) << i;
  MoaMmValue object{};
  ASSERT_EQ(lists_->GetValueByIndex(&list, 10001, &object), kMoaErr_NoErr);
  EXPECT_EQ(KindOf(object), ValueKind::kObject);
  values_->ValueRelease(&object);
  EXPECT_EQ(IntegerAt(list, 10002), 77);

  values_->ValueRelease(&list);
  EXPECT_EQ(destroyed, 1);
}

TEST_F(IntegerList, ListOfHandsOutTheIntegersAsRecordsThatStayInUse) {
  MoaMmValue list = NewIntegerList(5000, 1);
  std::vector<MoaMmValue>& records = ListOf(list);
  ASSERT_EQ(records.size(), 5000u);
  EXPECT_EQ(IntegerOf(records.front()), 1);
  EXPECT_EQ(IntegerOf(records.back()), 5000);

  records[0] = MakeInteger(-1);
  Append(list, Integer(5001));
  EXPECT_EQ(lists_->CountElements(&list), 5001);
  EXPECT_EQ(IntegerAt(list, 1), -1);
  EXPECT_EQ(IntegerAt(list, 5000), 5000);
  EXPECT_EQ(IntegerAt(list, 5001), 5001);
  EXPECT_EQ(records.size(), 5001u);
  values_->ValueRelease(&list);
}

// ListOf hands out the records themselves; whatever is put there must still be released.
TEST_F(IntegerList, ElementsStoredThroughListOfAreFreedWithTheList) {
  int destroyed = 0;
  MoaMmValue list = NewIntegerList(10, 0);
  ListOf(list).push_back(Object("stored directly", &destroyed).Detach());
  values_->ValueRelease(&list);
  EXPECT_EQ(destroyed, 1);
}

TEST_F(IntegerList, FormatsLikeAnyOtherList) {
  MoaMmValue list = NewIntegerList(3, -1);
  EXPECT_EQ(FormatValue(list, symbols_), "[-1, 0, 1]");
  values_->ValueRelease(&list);
}

}  // namespace
}  // namespace host::values_test
