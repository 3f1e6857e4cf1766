// A capture thread delivers frames as fast as it can while the host thread runs Lingo calls
// that copy the current frame. Every 32-bit pixel of frame n holds n, so a frame seen half
// replaced shows two numbers, and numbers show that frames only move forward. Run under
// ThreadSanitizer this also proves the hand-over race free.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "capture/frame_store.h"
#include "tests/xtra/xtra_fixture.h"

namespace velantor_test {
namespace {

TEST_F(XtraTest, NoCallEverSeesAHalfWrittenFrame) {
  PrepareFrameStore(640, 480, 4);
  host::Value cam = NewInstance();
  const std::size_t pixels =
      static_cast<std::size_t>(velantor::LibraryFrameStore().frame_bytes) / 4;

  std::atomic<bool> stop{false};
  std::atomic<std::uint32_t> delivered{0};
  std::thread capture([&] {
    std::vector<std::uint32_t> numbers(pixels);
    std::vector<std::uint8_t> frame(pixels * 4);
    for (std::uint32_t n = 1; !stop.load(std::memory_order_relaxed); ++n) {
      std::fill(numbers.begin(), numbers.end(), n);
      std::memcpy(frame.data(), numbers.data(), frame.size());
      Deliver(frame);
      delivered.store(n, std::memory_order_relaxed);
    }
  });

  int distinct = 0;
  std::uint32_t last = 0;
  std::vector<std::uint32_t> copy(pixels);
  for (int call = 0; call < 20000 && distinct < 500; ++call) {
    // Alternate flips: they change how later frames are stored, never a frame in flight.
    ASSERT_EQ(CallMethod(cam, velantor::kSelectorFlip, {Int(call & 1), Int((call >> 1) & 1)}).code,
              kMoaErr_NoErr);
    ASSERT_EQ(CallMethod(cam, velantor::kSelectorRemember).code, kMoaErr_NoErr);
    std::memcpy(copy.data(), velantor::LibraryFrameStore().remembered_pixels, pixels * 4);
    const std::uint32_t value = copy[0];
    for (std::size_t i = 0; i < pixels; ++i) {
      if (copy[i] != value) {
        stop = true;
        capture.join();
        FAIL() << "torn frame: pixel " << i << " is from frame " << copy[i] << ", pixel 0 from "
               << value;
      }
    }
    if (value != last) {
      EXPECT_GT(value, last) << "went back to an older frame";
      last = value;
      ++distinct;
    }
    // Give the capture thread a moment now and then so that frames do change between calls.
    if (call % 8 == 0) std::this_thread::yield();
  }
  stop = true;
  capture.join();
  EXPECT_GT(delivered.load(), 1u);
  EXPECT_GT(distinct, 1) << "the host never saw a new frame";
}

}  // namespace
}  // namespace velantor_test
