#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <future>
#include <limits>
#include <thread>
#include <vector>

#include "win/platform_control.h"
#include "win/win_memory.h"

namespace {

bool AllBytesAre(const void* data, std::size_t size, unsigned char value) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  return std::all_of(bytes, bytes + size, [value](unsigned char b) { return b == value; });
}

TEST(GlobalMemoryTest, ZeroInitFillsTheBlockWithZeros) {
  // Blocks of the same size dirtied and freed first, so that recycled memory shows through
  // when zeroing is missing.
  for (const UINT flags : {GHND, GPTR}) {
    for (const SIZE_T size : {SIZE_T{1}, SIZE_T{100}, SIZE_T{4096}, SIZE_T{1} << 20}) {
      const HGLOBAL dirty = GlobalAlloc(GMEM_MOVEABLE, size);
      ASSERT_NE(dirty, 0u);
      std::memset(GlobalLock(dirty), 0xAB, size);
      GlobalUnlock(dirty);
      ASSERT_EQ(GlobalFree(dirty), 0u);

      const HGLOBAL block = GlobalAlloc(flags, size);
      ASSERT_NE(block, 0u) << size;
      const void* data = GlobalLock(block);
      ASSERT_NE(data, nullptr);
      EXPECT_TRUE(AllBytesAre(data, size, 0)) << "flags " << flags << ", size " << size;
      GlobalUnlock(block);
      EXPECT_EQ(GlobalFree(block), 0u);
    }
  }
}

TEST(GlobalMemoryTest, LocksAreCountedAndAddressIsStable) {
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 64);
  ASSERT_NE(block, 0u);
  EXPECT_EQ(GlobalSize(block), 64u);

  void* first = GlobalLock(block);
  void* second = GlobalLock(block);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  std::memset(first, 0x5A, 64);  // The whole block is usable.

  EXPECT_TRUE(GlobalUnlock(block)) << "one lock remains";
  EXPECT_FALSE(GlobalUnlock(block)) << "none remains";
  EXPECT_FALSE(GlobalUnlock(block)) << "an unbalanced unlock";
  EXPECT_EQ(GlobalLock(block), first);
  EXPECT_EQ(GlobalLock(block), first);
  EXPECT_TRUE(GlobalUnlock(block)) << "counted from zero again, not from a wrapped count";
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_TRUE(AllBytesAre(first, 64, 0x5A));
  EXPECT_EQ(GlobalFree(block), 0u);
}

TEST(GlobalMemoryTest, FreedHandleNamesNoBlock) {
  const std::uint32_t blocks_before = VelLiveGlobalBlockCount();
  const HGLOBAL block = GlobalAlloc(GMEM_FIXED, 32);
  ASSERT_NE(block, 0u);
  EXPECT_EQ(VelLiveGlobalBlockCount(), blocks_before + 1);
  GlobalLock(block);

  EXPECT_EQ(GlobalFree(block), 0u) << "a locked block is freed too";
  EXPECT_EQ(VelLiveGlobalBlockCount(), blocks_before);
  EXPECT_EQ(GlobalLock(block), nullptr);
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_EQ(GlobalSize(block), 0u);
  EXPECT_EQ(GlobalFree(block), block) << "a second free answers the handle";

  const HGLOBAL successor = GlobalAlloc(GMEM_FIXED, 32);
  EXPECT_NE(successor, block) << "a freed handle is not issued again straight away";
  EXPECT_EQ(GlobalFree(successor), 0u);
}

TEST(GlobalMemoryTest, GlobalHandleFindsTheBlockOfALockedAddressOnly) {
  const HGLOBAL block = GlobalAlloc(GHND, 16);
  ASSERT_NE(block, 0u);
  auto* address = static_cast<std::uint8_t*>(GlobalLock(block));
  ASSERT_NE(address, nullptr);
  EXPECT_EQ(GlobalHandle(address), block);
  EXPECT_EQ(GlobalHandle(address + 1), 0u) << "an address inside the block names none";
  EXPECT_EQ(GlobalHandle(nullptr), 0u);
  ASSERT_EQ(GlobalFree(block), 0u);
  EXPECT_EQ(GlobalHandle(address), 0u) << "a freed block's address names none";
}

TEST(GlobalMemoryTest, HandlesThatNameNoBlockAreRejected) {
  for (const HGLOBAL bad : {HGLOBAL{0}, HGLOBAL{0xFFFFFFF0u}}) {
    EXPECT_EQ(GlobalLock(bad), nullptr) << bad;
    EXPECT_FALSE(GlobalUnlock(bad)) << bad;
    EXPECT_EQ(GlobalSize(bad), 0u) << bad;
    EXPECT_EQ(GlobalFree(bad), bad) << bad;
  }
}

TEST(GlobalMemoryTest, SizesBeyondTheLimitFailCleanly) {
  const std::uint32_t blocks_before = VelLiveGlobalBlockCount();
  const SIZE_T huge_sizes[] = {
      std::numeric_limits<SIZE_T>::max(),
      std::numeric_limits<SIZE_T>::max() / 2,
      static_cast<SIZE_T>(-1024),  // a negative size gone through SIZE_T
      SIZE_T{INT32_MAX} + 1,
  };
  for (const SIZE_T size : huge_sizes) {
    EXPECT_EQ(GlobalAlloc(GHND, size), 0u) << size;
    EXPECT_EQ(GlobalAlloc(GMEM_FIXED, size), 0u) << size;
  }
  EXPECT_EQ(VelLiveGlobalBlockCount(), blocks_before);
}

TEST(GlobalMemoryTest, SizeZeroBlockIsARealBlockWithNoBytes) {
  const HGLOBAL block = GlobalAlloc(GHND, 0);
  ASSERT_NE(block, 0u);
  const HGLOBAL other = GlobalAlloc(GHND, 0);
  ASSERT_NE(other, 0u);
  EXPECT_EQ(GlobalSize(block), 0u);
  void* data = GlobalLock(block);
  EXPECT_NE(data, nullptr) << "a null lock would read as a bad handle";
  EXPECT_NE(data, GlobalLock(other)) << "each block has its own address";
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_FALSE(GlobalUnlock(other));
  EXPECT_EQ(GlobalFree(block), 0u);
  EXPECT_EQ(GlobalFree(other), 0u);
}

TEST(GlobalMemoryTest, BlocksCanBeUsedFromManyThreads) {
  const std::uint32_t blocks_before = VelLiveGlobalBlockCount();
  const HGLOBAL shared = GlobalAlloc(GHND, 8);
  ASSERT_NE(shared, 0u);
  constexpr int kThreads = 4;
  constexpr int kRounds = 200;
  std::vector<std::future<bool>> all_right;
  for (int t = 0; t < kThreads; ++t) {
    all_right.push_back(std::async(std::launch::async, [shared, t] {
      bool right = true;
      for (int round = 0; round < kRounds; ++round) {
        const SIZE_T size = static_cast<SIZE_T>(t * kRounds + round + 1);
        const HGLOBAL own = GlobalAlloc(GMEM_MOVEABLE, size);
        auto* bytes = static_cast<unsigned char*>(GlobalLock(own));
        right = right && bytes != nullptr && GlobalSize(own) == size;
        if (bytes != nullptr) std::memset(bytes, t, size);
        right = right && AllBytesAre(bytes, size, static_cast<unsigned char>(t));
        GlobalUnlock(own);
        right = right && GlobalFree(own) == 0;
        right = right && GlobalLock(shared) != nullptr;
        GlobalUnlock(shared);
      }
      return right;
    }));
  }
  for (auto& right : all_right) EXPECT_TRUE(right.get());
  EXPECT_FALSE(GlobalUnlock(shared)) << "every lock was matched by an unlock";
  EXPECT_EQ(GlobalFree(shared), 0u);
  EXPECT_EQ(VelLiveGlobalBlockCount(), blocks_before);
}

// The test switch fails exactly the nth allocation from the call, once, and 0 disarms it.
TEST(GlobalMemoryTest, TheFaultSwitchFailsTheNthAllocationOnce) {
  const std::uint32_t blocks_before = VelLiveGlobalBlockCount();
  for (std::uint32_t nth : {1u, 3u}) {
    SCOPED_TRACE(nth);
    VelFailGlobalAlloc(nth);
    std::vector<HGLOBAL> made;
    for (std::uint32_t call = 1; call <= 4; ++call) {
      const HGLOBAL block = GlobalAlloc(GMEM_FIXED, 16);
      EXPECT_EQ(block == 0, call == nth) << "call " << call;
      if (block != 0) made.push_back(block);
    }
    for (HGLOBAL block : made) EXPECT_EQ(GlobalFree(block), 0u);
  }
  VelFailGlobalAlloc(2);
  VelFailGlobalAlloc(0);
  for (int call = 0; call < 3; ++call) {
    const HGLOBAL block = GlobalAlloc(GMEM_FIXED, 16);
    EXPECT_NE(block, 0u);
    GlobalFree(block);
  }
  EXPECT_EQ(VelLiveGlobalBlockCount(), blocks_before);
}

}  // namespace
