#include "host/values/integer_buffer.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace host::values_detail {

namespace {

// A list's first growth makes room for a screen line of a small picture at once.
constexpr std::size_t kFirstCapacity = 64;

// Storage kept from a large buffer that was freed. Per thread, so that hosts on different
// threads never share it; freed when the thread ends.
struct Spare {
  Spare() = default;
  Spare(const Spare&) = delete;
  Spare& operator=(const Spare&) = delete;
  ~Spare() { std::free(data); }

  std::int32_t* data = nullptr;
  std::size_t capacity = 0;
};

thread_local Spare spare;

}  // namespace

IntegerBuffer::~IntegerBuffer() { Release(); }

void IntegerBuffer::Clear() {
  Release();
  data_ = nullptr;
  size_ = 0;
  capacity_ = 0;
}

void IntegerBuffer::DropSpare() {
  std::free(spare.data);
  spare.data = nullptr;
  spare.capacity = 0;
}

// Keeps the larger storage as the spare; between equals the newer, which is warmer in cache.
void IntegerBuffer::Release() {
  if (capacity_ >= kSpareFrom && capacity_ >= spare.capacity) {
    std::free(spare.data);
    spare.data = data_;
    spare.capacity = capacity_;
  } else {
    std::free(data_);
  }
}

void IntegerBuffer::Grow() {
  const std::size_t capacity = capacity_ == 0 ? kFirstCapacity : capacity_ * 2;
  if (capacity >= kSpareFrom && spare.capacity >= capacity) {
    std::memcpy(spare.data, data_, size_ * sizeof(std::int32_t));
    std::free(data_);
    data_ = spare.data;
    capacity_ = spare.capacity;
    spare.data = nullptr;
    spare.capacity = 0;
    return;
  }
  if (capacity > SIZE_MAX / sizeof(std::int32_t)) throw std::bad_alloc();
  void* grown = std::realloc(data_, capacity * sizeof(std::int32_t));
  if (grown == nullptr) throw std::bad_alloc();
  data_ = static_cast<std::int32_t*>(grown);
  capacity_ = capacity;
}

}  // namespace host::values_detail
