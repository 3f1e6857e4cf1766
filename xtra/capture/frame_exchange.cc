#include "capture/frame_exchange.h"

#include <cstring>

#include "capture/frame_store.h"
#include "shell/global_bytes.h"

namespace velantor {

FrameExchange::~FrameExchange() {
  Disarm();
  for (std::uint8_t* buffer : buffers_) FreeGlobalBytes(buffer);
}

std::uint8_t* FrameExchange::Arm() {
  std::lock_guard<std::mutex> lock(writer_mutex_);
  for (std::uint8_t*& buffer : buffers_) {
    if (buffer == nullptr) buffer = AllocateGlobalBytes(kFrameBufferBytes);
    if (buffer == nullptr) return nullptr;
  }
  back_ = 0;
  middle_.store(1, std::memory_order_relaxed);
  front_ = 2;
  std::memset(buffers_[front_], 0, kFrameBufferBytes);
  armed_.store(true, std::memory_order_relaxed);
  return buffers_[front_];
}

void FrameExchange::Disarm() {
  std::lock_guard<std::mutex> lock(writer_mutex_);
  armed_.store(false, std::memory_order_relaxed);
}

std::uint8_t* FrameExchange::Latch() {
  if (!armed_.load(std::memory_order_relaxed)) return nullptr;
  if (middle_.load(std::memory_order_relaxed) & kFresh) {
    front_ = Slot(middle_.exchange(front_, std::memory_order_acq_rel));
  }
  return buffers_[front_];
}

}  // namespace velantor
