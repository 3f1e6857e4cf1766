// Growable storage for 32-bit integers, for lists that hold nothing else. Unlike std::vector
// it grows with realloc, which can extend a large block in place or move it by remapping its
// pages instead of copying them, and its append path has no inlined reallocation to weigh
// down the caller.
//
// A script that reads a frame's colors every frame makes a list of about a million integers,
// drops it and makes the next. So that each such list does not grow through twenty
// reallocations into fresh memory the kernel must fault in again, the storage of a large
// buffer that is freed is kept as a spare (one per thread, the largest seen), and a buffer
// that grows large takes the spare instead of reallocating.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host::values_detail {

class IntegerBuffer {
 public:
  // Buffers from this many integers on give their storage back as the spare, and take it.
  static constexpr std::size_t kSpareFrom = std::size_t{1} << 16;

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
  std::size_t capacity() const { return capacity_; }
  std::int32_t operator[](std::size_t index) const { return data_[index]; }
  const std::int32_t* begin() const { return data_; }
  const std::int32_t* end() const { return data_ + size_; }
  // Frees the storage; the buffer is empty afterwards.
  void Clear();

  // Frees this thread's spare storage. For tests that count memory.
  static void DropSpare();

 private:
  void Grow();
  void Release();

  std::int32_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace host::values_detail
