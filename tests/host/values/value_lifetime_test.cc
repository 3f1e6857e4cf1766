#include <gtest/gtest.h>

#include <string>

#include "host/values/value.h"
#include "tests/host/values/value_builders.h"
#include "tests/host/values/value_services_fixture.h"

namespace host::values_test {
namespace {

using ValueLifetime = ValueServicesTest;

std::string TextOf(IMoaMmValue* values, const MoaMmValue& value) {
  char buf[32];
  if (values->ValueToString(&value, buf, sizeof buf) != kMoaErr_NoErr) return "<not a string>";
  return buf;
}

// A new list holding the string "shared", which `text` holds too.
void ListSharingAString(IMoaMmList* lists, IMoaMmValue* values, MoaMmValue* list,
                        MoaMmValue* text) {
  ASSERT_EQ(lists->NewListValue(list), kMoaErr_NoErr);
  ASSERT_EQ(values->StringToValue("shared", text), kMoaErr_NoErr);
  ASSERT_EQ(lists->AppendValueToList(list, text), kMoaErr_NoErr);
}

TEST_F(ValueLifetime, StringInAListOutlivesTheRecordThatMadeIt) {
  MoaMmValue list{};
  MoaMmValue text{};
  ASSERT_NO_FATAL_FAILURE(ListSharingAString(lists_, values_, &list, &text));

  values_->ValueRelease(&text);
  MoaMmValue element{};
  ASSERT_EQ(lists_->GetValueByIndex(&list, 1, &element), kMoaErr_NoErr);
  EXPECT_EQ(TextOf(values_, element), "shared");

  values_->ValueRelease(&element);
  values_->ValueRelease(&list);
}

TEST_F(ValueLifetime, StringOutlivesTheListItWasAppendedTo) {
  MoaMmValue list{};
  MoaMmValue text{};
  ASSERT_NO_FATAL_FAILURE(ListSharingAString(lists_, values_, &list, &text));

  values_->ValueRelease(&list);
  EXPECT_EQ(TextOf(values_, text), "shared");
  values_->ValueRelease(&text);
}

TEST_F(ValueLifetime, ReleasingAListFreesEverythingItHolds) {
  int destroyed = 0;
  MoaMmValue list = List({Object("a", &destroyed), List({Object("b", &destroyed), Text("t")}),
                          Props({{Symbol(symbols_, "c"), Object("c", &destroyed)}}), Integer(1)})
                        .Detach();
  EXPECT_EQ(destroyed, 0);
  values_->ValueRelease(&list);
  EXPECT_EQ(destroyed, 3);
  EXPECT_TRUE(IsAllZero(list));
}

// Properties are usually symbols, which hold nothing, but any value may be one.
TEST_F(ValueLifetime, ReleasingAPropertyListFreesPropertiesAndValues) {
  int destroyed = 0;
  MoaMmValue props =
      Props({{Object("key", &destroyed), Object("value", &destroyed)}, {Text("k"), Text("v")}})
          .Detach();
  values_->ValueRelease(&props);
  EXPECT_EQ(destroyed, 2);
}

TEST_F(ValueLifetime, ElementTakenOutOfAListSurvivesTheList) {
  int destroyed = 0;
  MoaMmValue outer = List({List({Object("inner", &destroyed)})}).Detach();
  MoaMmValue inner{};
  ASSERT_EQ(lists_->GetValueByIndex(&outer, 1, &inner), kMoaErr_NoErr);

  values_->ValueRelease(&outer);
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(lists_->CountElements(&inner), 1);
  values_->ValueRelease(&inner);
  EXPECT_EQ(destroyed, 1);
}

TEST_F(ValueLifetime, EveryAddRefNeedsItsOwnRelease) {
  int destroyed = 0;
  MoaMmValue object = Object("o", &destroyed).Detach();
  MoaMmValue second = object;
  ASSERT_EQ(values_->ValueAddRef(&second), kMoaErr_NoErr);

  values_->ValueRelease(&object);
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(ObjectOf(second)->refs(), 1u);
  values_->ValueRelease(&second);
  EXPECT_EQ(destroyed, 1);
}

TEST_F(ValueLifetime, CopiedListIsTheSameList) {
  Value first = List({});
  const Value second = first;
  ASSERT_EQ(lists_->AppendValueToList(first.ptr(), &Integer(9).get()), kMoaErr_NoErr);
  EXPECT_EQ(lists_->CountElements(&second.get()), 1);
}

TEST_F(ValueLifetime, ReleasingVoidOrAnInlineValueChangesNothingElse) {
  MoaMmValue nothing{};
  EXPECT_EQ(values_->ValueRelease(&nothing), kMoaErr_NoErr);
  EXPECT_EQ(values_->ValueAddRef(&nothing), kMoaErr_NoErr);
  EXPECT_TRUE(IsAllZero(nothing));

  MoaMmValue number{};
  ASSERT_EQ(values_->IntegerToValue(42, &number), kMoaErr_NoErr);
  MoaMmValue copy = number;
  values_->ValueRelease(&number);
  MoaLong out = 0;
  EXPECT_EQ(values_->ValueToInteger(&copy, &out), kMoaErr_NoErr);
  EXPECT_EQ(out, 42);
}

// Records with tags no maker writes come from memory an Xtra never set; they must not be
// taken for heap values.
TEST_F(ValueLifetime, RecordWithAnUnknownTagReadsAsVoid) {
  MoaMmValue garbage{0xFFFF, 0, 0xDEADBEEF};
  EXPECT_EQ(KindOf(garbage), ValueKind::kVoid);
  EXPECT_EQ(values_->ValueAddRef(&garbage), kMoaErr_NoErr);
  EXPECT_EQ(values_->ValueRelease(&garbage), kMoaErr_NoErr);
  EXPECT_TRUE(IsAllZero(garbage));
}

}  // namespace
}  // namespace host::values_test
