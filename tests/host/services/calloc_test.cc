// The allocator of the instance header.
#include <gtest/gtest.h>

#include <cstring>

#include "host/services/director_host.h"

namespace {

TEST(CallocTest, BlocksAreSeparateAndWritableToTheirEnd) {
  host::DirectorHost host;
  IMoaCalloc* calloc = host.calloc();
  auto* first = static_cast<unsigned char*>(calloc->NRAlloc(100));
  auto* second = static_cast<unsigned char*>(calloc->NRAlloc(100));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Under AddressSanitizer a block shorter than asked for fails here.
  std::memset(first, 0xAA, 100);
  std::memset(second, 0x55, 100);
  EXPECT_EQ(first[99], 0xAA);
  EXPECT_EQ(second[0], 0x55);
  calloc->NRFree(first);
  calloc->NRFree(second);
}

TEST(CallocTest, EmptyRequestsStillAnswerBlocksOfTheirOwn) {
  host::DirectorHost host;
  void* first = host.calloc()->NRAlloc(0);
  void* second = host.calloc()->NRAlloc(0);
  EXPECT_NE(first, nullptr);
  EXPECT_NE(first, second);
  host.calloc()->NRFree(first);
  host.calloc()->NRFree(second);
}

}  // namespace
