#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/values/value.h"
#include "tests/host/values/value_builders.h"
#include "tests/host/values/value_services_fixture.h"

namespace host::values_test {
namespace {

constexpr char kFill = '#';
constexpr int kBufferBytes = 8;

struct BufferCase {
  const char* name;
  const char* text;
  MoaLong buf_size;
  MoaError error;
};

class StringIntoBuffer : public ValueServicesTest,
                         public ::testing::WithParamInterface<BufferCase> {};

// Every case gets an 8-byte buffer but claims only buf_size of it, so a copy that goes past
// what the caller allowed shows up as a changed fill byte.
TEST_P(StringIntoBuffer, CopiesTextAndZeroOnlyWhenBothFit) {
  const BufferCase& c = GetParam();
  const Value text = Text(c.text);
  char buf[kBufferBytes];
  std::memset(buf, kFill, sizeof buf);

  EXPECT_EQ(values_->ValueToString(&text.get(), buf, c.buf_size), c.error);

  const std::size_t length = std::strlen(c.text);
  const std::size_t written = c.error == kMoaErr_NoErr ? length + 1 : 0;
  if (written > 0) {
    EXPECT_EQ(std::string(buf, length), c.text);
    EXPECT_EQ(buf[length], '\0');
  }
  for (std::size_t i = written; i < sizeof buf; ++i) {
    EXPECT_EQ(buf[i], kFill) << "byte " << i << " changed";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, StringIntoBuffer,
    ::testing::Values(BufferCase{"ExactFit", "abc", 4, kMoaErr_NoErr},
                      BufferCase{"OneShort", "abc", 3, kMoaMmErr_StringTooLong},
                      BufferCase{"Roomy", "abc", 8, kMoaErr_NoErr},
                      BufferCase{"EmptyInOneByte", "", 1, kMoaErr_NoErr},
                      BufferCase{"ZeroSize", "", 0, kMoaErr_BadParam},
                      BufferCase{"NegativeSize", "abc", -1, kMoaErr_BadParam},
                      BufferCase{"SevenCharsInSeven", "abcdefg", 7, kMoaMmErr_StringTooLong}),
    [](const auto& info) { return std::string(info.param.name); });

using StringValues = ValueServicesTest;

TEST_F(StringValues, NullBufferIsRefused) {
  const Value text = Text("abc");
  EXPECT_EQ(values_->ValueToString(&text.get(), nullptr, 16), kMoaErr_BadParam);
}

TEST_F(StringValues, MadeFromTextKeepsItWhole) {
  MoaMmValue value{};
  ASSERT_EQ(values_->StringToValue("with \"quotes\" and spaces", &value), kMoaErr_NoErr);
  char buf[64];
  EXPECT_EQ(values_->ValueToString(&value, buf, sizeof buf), kMoaErr_NoErr);
  EXPECT_STREQ(buf, "with \"quotes\" and spaces");
  values_->ValueRelease(&value);
}

TEST_F(StringValues, EachMadeStringIsItsOwnValue) {
  MoaMmValue first{};
  MoaMmValue second{};
  ASSERT_EQ(values_->StringToValue("same", &first), kMoaErr_NoErr);
  ASSERT_EQ(values_->StringToValue("same", &second), kMoaErr_NoErr);
  values_->ValueRelease(&first);
  char buf[8];
  EXPECT_EQ(values_->ValueToString(&second, buf, sizeof buf), kMoaErr_NoErr);
  EXPECT_STREQ(buf, "same");
  values_->ValueRelease(&second);
}

}  // namespace
}  // namespace host::values_test
