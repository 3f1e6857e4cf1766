// Hands complete frames from the capture thread to the host's thread without ever letting the
// host see a frame half written.
//
// Three buffers of kFrameBufferBytes rotate: the writer fills its back buffer, then swaps it
// with the middle one in one atomic exchange; the reader, when it latches, swaps its front
// buffer with the middle one if a newer frame sits there. A buffer is thus only ever touched
// by one side at a time, each delivered frame is copied once, straight into the buffer readers
// will see, and nothing allocates per frame. The reader never waits for the writer.
//
// Several capture threads may deliver (one capture window may outlive another): writers
// serialise on a mutex that the reader never takes except to arm or disarm.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

namespace velantor {

class FrameExchange {
 public:
  FrameExchange() = default;
  FrameExchange(const FrameExchange&) = delete;
  FrameExchange& operator=(const FrameExchange&) = delete;
  ~FrameExchange();

  // Reader side (host thread).
  //
  // Allocates the three buffers on first use, zero-fills the front one, forgets any frame
  // delivered before and lets writers in. Answers the front buffer, or null when the buffers
  // cannot be allocated (writers then stay out).
  std::uint8_t* Arm();
  // Shuts writers out; when it returns no writer is inside Deliver.
  void Disarm();
  // The newest complete frame, which stays the reader's until the next Latch; null while
  // disarmed.
  std::uint8_t* Latch();

  // Writer side (capture threads). When armed, `fill` writes a frame into the buffer it is
  // given (kFrameBufferBytes long) and answers whether it stored a complete frame; only then
  // is the frame published. Answers whether a frame was published.
  template <class Fill>
  bool Deliver(Fill&& fill) {
    std::lock_guard<std::mutex> lock(writer_mutex_);
    if (!armed_.load(std::memory_order_relaxed)) return false;
    if (!fill(buffers_[back_])) return false;
    back_ = Slot(middle_.exchange(back_ | kFresh, std::memory_order_acq_rel));
    return true;
  }

 private:
  static constexpr std::uint32_t kFresh = 4;
  static std::uint32_t Slot(std::uint32_t word) { return word & 3u; }

  std::uint8_t* buffers_[3] = {nullptr, nullptr, nullptr};
  // Writers: guarded by writer_mutex_.
  std::mutex writer_mutex_;
  std::uint32_t back_ = 0;
  std::atomic<bool> armed_{false};
  // The middle buffer's index, with kFresh set while it holds a frame the reader has not taken.
  std::atomic<std::uint32_t> middle_{1};
  // Reader only.
  std::uint32_t front_ = 2;
};

}  // namespace velantor
