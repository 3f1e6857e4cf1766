// Growable storage for 32-bit integers, for lists that hold nothing else. Unlike std::vector
// it grows with realloc, which can extend a large block in place or move it by remapping its
// pages instead of copying them, and its append path has no inlined reallocation to weigh
// down the caller.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host::values_detail {

class IntegerBuffer {
 public:
  IntegerBuffer() = default;
  IntegerBuffer(const IntegerBuffer&) = delete;
  IntegerBuffer& operator=(const IntegerBuffer&) = delete;
  ~IntegerBuffer();

  bool has_room() const { return size_ < capacity_; }
  // Requires has_room().
  void PushWithinCapacity(std::int32_t number) { data_[size_++] = number; }
  // Throws std::bad_alloc when the buffer cannot grow.
  void Push(std::int32_t number) {
    if (!has_room()) Grow();
    PushWithinCapacity(number);
  }

  std::size_t size() const { return size_; }
  std::int32_t operator[](std::size_t index) const { return data_[index]; }
  const std::int32_t* begin() const { return data_; }
  const std::int32_t* end() const { return data_ + size_; }
  // Frees the storage; the buffer is empty afterwards.
  void Clear();

 private:
  void Grow();

  std::int32_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace host::values_detail
