// Helpers over the Windows stand-in's global memory blocks, the carriers of member media.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "win/win_types.h"

namespace host {

// Holds one lock on a block for its lifetime. An invalid handle gives an empty view.
class LockedGlobalBlock {
 public:
  explicit LockedGlobalBlock(HGLOBAL block);
  ~LockedGlobalBlock();
  LockedGlobalBlock(const LockedGlobalBlock&) = delete;
  LockedGlobalBlock& operator=(const LockedGlobalBlock&) = delete;

  bool valid() const { return data_ != nullptr; }
  std::span<std::uint8_t> bytes() const { return {data_, size_}; }

 private:
  HGLOBAL block_;
  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

// A new moveable block holding a copy of bytes; 0 when there is no memory or bytes is empty.
HGLOBAL NewGlobalBlock(std::span<const std::uint8_t> bytes);
// A copy of the whole block; empty for a handle that names no block.
std::vector<std::uint8_t> ReadGlobalBlock(HGLOBAL block);
// A new block with the same contents; 0 for a handle that names no block or no memory.
HGLOBAL DuplicateGlobalBlock(HGLOBAL block);

}  // namespace host
