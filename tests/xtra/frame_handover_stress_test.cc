// A capture thread delivers frames as fast as it can while the host thread runs Lingo calls
// that copy the current frame. Every byte of frame n is n mod 256, so a frame seen half
// replaced shows two values. Run under ThreadSanitizer this also proves the hand-over race free.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "tests/xtra/xtra_fixture.h"

namespace velantor_test {
namespace {

TEST_F(XtraTest, NoCallEverSeesAHalfWrittenFrame) {
  PrepareFrameStore(640, 480, 4);
  host::Value cam = NewInstance();
  const std::size_t bytes = static_cast<std::size_t>(velantor::storage);

  std::atomic<bool> stop{false};
  std::atomic<std::uint32_t> delivered{0};
  std::thread capture([&] {
    std::vector<std::uint8_t> frame(bytes);
    for (std::uint32_t n = 1; !stop.load(std::memory_order_relaxed); ++n) {
      std::fill(frame.begin(), frame.end(), static_cast<std::uint8_t>(n));
      Deliver(frame);
      delivered.store(n, std::memory_order_relaxed);
    }
  });

  int distinct = 0;
  std::uint8_t last = 0;
  for (int call = 0; call < 4000 && distinct < 60; ++call) {
    // Alternate flips: they change how later frames are stored, never a frame in flight.
    ASSERT_EQ(CallMethod(cam, velantor::kSelectorFlip, {Int(call & 1), Int((call >> 1) & 1)})
                  .code,
              kMoaErr_NoErr);
    ASSERT_EQ(CallMethod(cam, velantor::kSelectorRemember).code, kMoaErr_NoErr);
    const std::uint8_t* copy = velantor::olddata_ptr;
    const std::uint8_t value = copy[0];
    for (std::size_t i = 0; i < bytes; ++i) {
      if (copy[i] != value) {
        stop = true;
        capture.join();
        FAIL() << "torn frame: byte " << i << " is " << int(copy[i]) << ", byte 0 is "
               << int(value);
      }
    }
    if (value != last) {
      // Frames only ever move forward (numbers wrap at 256).
      EXPECT_LT(static_cast<std::uint8_t>(value - last), 128) << "went back to an older frame";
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
  velantor::flipH = velantor::flipV = 0;
  velantor::PublishFlips();
}

}  // namespace
}  // namespace velantor_test
