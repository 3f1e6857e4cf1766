// Counts every operator new in this test program, to show which value operations touch the
// heap. Built as a program of its own so the counting replaces no other test's allocator.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "host/values/value.h"
#include "tests/host/values/value_services_fixture.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Kept out of line: once inlined next to a new-expression, GCC takes the free() below for a
// mismatched deallocation.
[[gnu::noinline]] void* operator new(std::size_t bytes) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* block = std::malloc(bytes == 0 ? 1 : bytes)) return block;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* block) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace host::values_test {
namespace {

long Allocations() { return g_allocations.load(std::memory_order_relaxed); }

using ValueAllocation = ValueServicesTest;

TEST_F(ValueAllocation, InlineKindsNeverTouchTheHeap) {
  const MoaMmSymbol symbol = symbols_.Intern("inline");
  const MoaPoint point{1, 2};
  const long before = Allocations();

  MoaMmValue made[5] = {};
  values_->IntegerToValue(7, &made[0]);
  values_->SymbolToValue(symbol, &made[1]);
  values_->PointToValue(&point, &made[2]);
  made[3] = MakeFloat(0.5);
  for (MoaMmValue& value : made) {
    values_->ValueAddRef(&value);
    values_->ValueRelease(&value);
    values_->ValueRelease(&value);
  }

  EXPECT_EQ(Allocations() - before, 0);
}

// Growth of the list's storage is the only allocation appending integers may cost: a
// geometric growth of 10,000 elements takes about 15 steps, one allocation per integer
// would take 10,000.
TEST_F(ValueAllocation, AppendingIntegersAllocatesOnlyToGrowTheList) {
  MoaMmValue list{};
  ASSERT_EQ(lists_->NewListValue(&list), kMoaErr_NoErr);
  const long before = Allocations();

  for (MoaLong i = 0; i < 10000; ++i) {
    MoaMmValue number{};
    values_->IntegerToValue(i, &number);
    lists_->AppendValueToList(&list, &number);
    values_->ValueRelease(&number);
  }

  EXPECT_LE(Allocations() - before, 20);
  EXPECT_EQ(lists_->CountElements(&list), 10000);
  values_->ValueRelease(&list);
}

}  // namespace
}  // namespace host::values_test
