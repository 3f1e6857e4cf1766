// Bare integer storage: large buffers hand their storage on to the next large buffer of the
// same thread, and that reuse never mixes up two buffers' integers.
#include "host/values/integer_buffer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>

namespace host::values_detail {
namespace {

constexpr std::size_t kLarge = IntegerBuffer::kSpareFrom;

void Fill(IntegerBuffer& buffer, std::size_t count, std::int32_t first) {
  for (std::size_t i = 0; i < count; ++i) buffer.Push(first + static_cast<std::int32_t>(i));
}

void ExpectHolds(const IntegerBuffer& buffer, std::size_t count, std::int32_t first) {
  ASSERT_EQ(buffer.size(), count);
  for (std::size_t i = 0; i < count; ++i) {
    ASSERT_EQ(buffer[i], first + static_cast<std::int32_t>(i)) << i;
  }
}

class IntegerBufferTest : public ::testing::Test {
 protected:
  void SetUp() override { IntegerBuffer::DropSpare(); }
  void TearDown() override { IntegerBuffer::DropSpare(); }
};

TEST_F(IntegerBufferTest, ALargeBufferReusesTheStorageOfOneFreedBefore) {
  const std::int32_t* storage = nullptr;
  {
    IntegerBuffer first;
    Fill(first, 3 * kLarge, 1000);
    storage = first.begin();
  }
  IntegerBuffer second;
  Fill(second, 2 * kLarge + 5, -7);
  EXPECT_EQ(second.begin(), storage);
  // Only its own integers, none left over from the first.
  ExpectHolds(second, 2 * kLarge + 5, -7);
}

TEST_F(IntegerBufferTest, BuffersAliveTogetherNeverShareStorage) {
  auto spareMaker = std::make_unique<IntegerBuffer>();
  Fill(*spareMaker, 4 * kLarge, 0);
  spareMaker.reset();
  IntegerBuffer a, b;
  // Grown in turns, so both want the spare at the same time.
  for (std::size_t i = 0; i < 2 * kLarge; ++i) {
    a.Push(static_cast<std::int32_t>(i));
    b.Push(-static_cast<std::int32_t>(i));
  }
  EXPECT_NE(a.begin(), b.begin());
  for (std::size_t i = 0; i < 2 * kLarge; ++i) {
    ASSERT_EQ(a[i], static_cast<std::int32_t>(i));
    ASSERT_EQ(b[i], -static_cast<std::int32_t>(i));
  }
}

TEST_F(IntegerBufferTest, TheSpareIsTheLargestStorageFreedAndOnlyLargeBuffersTakeIt) {
  auto big = std::make_unique<IntegerBuffer>();
  auto smaller = std::make_unique<IntegerBuffer>();
  Fill(*big, 4 * kLarge, 0);      // capacity 4 * kLarge
  Fill(*smaller, kLarge + 1, 0);  // capacity 2 * kLarge
  big.reset();
  smaller.reset();  // freed last, but smaller: not kept
  IntegerBuffer small;
  Fill(small, 100, 0);
  EXPECT_LT(small.capacity(), kLarge);
  IntegerBuffer growing;
  Fill(growing, kLarge, 3);
  EXPECT_EQ(growing.capacity(), 4 * kLarge);
  ExpectHolds(growing, kLarge, 3);
}

TEST_F(IntegerBufferTest, ClearGivesStorageBackAndLeavesAnEmptyBuffer) {
  IntegerBuffer buffer;
  Fill(buffer, kLarge, 9);
  const std::int32_t* storage = buffer.begin();
  buffer.Clear();
  EXPECT_EQ(buffer.size(), 0u);
  EXPECT_EQ(buffer.begin(), buffer.end());
  Fill(buffer, kLarge, 4);
  EXPECT_EQ(buffer.begin(), storage);
  ExpectHolds(buffer, kLarge, 4);
}

TEST_F(IntegerBufferTest, ThreadsKeepSparesOfTheirOwn) {
  const std::int32_t* storage = nullptr;
  {
    IntegerBuffer freedHere;
    Fill(freedHere, 2 * kLarge, 0);
    storage = freedHere.begin();
  }
  const std::int32_t* elsewhere = nullptr;
  std::thread other([&] {
    IntegerBuffer there;
    Fill(there, 2 * kLarge, 5);
    elsewhere = there.begin();
    ExpectHolds(there, 2 * kLarge, 5);
  });
  other.join();
  EXPECT_NE(elsewhere, storage);
  IntegerBuffer here;
  Fill(here, 2 * kLarge, 1);
  EXPECT_EQ(here.begin(), storage);
}

}  // namespace
}  // namespace host::values_detail
