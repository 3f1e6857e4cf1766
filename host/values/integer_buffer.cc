#include "host/values/integer_buffer.h"

#include <cstdlib>
#include <new>

namespace host::values_detail {

namespace {
// A list's first growth makes room for a screen line of a small picture at once.
constexpr std::size_t kFirstCapacity = 64;
}  // namespace

IntegerBuffer::~IntegerBuffer() { std::free(data_); }

void IntegerBuffer::Clear() {
  std::free(data_);
  data_ = nullptr;
  size_ = 0;
  capacity_ = 0;
}

void IntegerBuffer::Grow() {
  const std::size_t capacity = capacity_ == 0 ? kFirstCapacity : capacity_ * 2;
  if (capacity > SIZE_MAX / sizeof(std::int32_t)) throw std::bad_alloc();
  void* grown = std::realloc(data_, capacity * sizeof(std::int32_t));
  if (grown == nullptr) throw std::bad_alloc();
  data_ = static_cast<std::int32_t*>(grown);
  capacity_ = capacity;
}

}  // namespace host::values_detail
