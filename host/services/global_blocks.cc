/*
 * Moves bytes into and out of global memory blocks; every access goes through LockedGlobalBlock,
 * which pairs each successful lock with exactly one unlock when it leaves scope.
 */
#include "host/services/global_blocks.h"

#include <cstring>

#include "win/win_memory.h"

namespace host {

LockedGlobalBlock::LockedGlobalBlock(HGLOBAL block) : block_(block) {
  void* data = GlobalLock(block);
  // A failed lock leaves data_ null and size_ 0, so bytes() is empty and the destructor does not
  // unlock.
  if (data == nullptr) return;
  data_ = static_cast<std::uint8_t*>(data);
  size_ = GlobalSize(block);
}

LockedGlobalBlock::~LockedGlobalBlock() {
  if (data_ != nullptr) GlobalUnlock(block_);
}

HGLOBAL NewGlobalBlock(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return 0;
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (block == 0) return 0;
  bool copied = false;
  {
    // The inner scope unlocks the block before it is returned or freed.
    const LockedGlobalBlock locked(block);
    if (locked.valid() && locked.bytes().size() >= bytes.size()) {
      std::memcpy(locked.bytes().data(), bytes.data(), bytes.size());
      copied = true;
    }
  }
  if (copied) return block;
  GlobalFree(block);
  return 0;
}

std::vector<std::uint8_t> ReadGlobalBlock(HGLOBAL block) {
  const LockedGlobalBlock locked(block);
  return {locked.bytes().begin(), locked.bytes().end()};
}

HGLOBAL DuplicateGlobalBlock(HGLOBAL block) {
  const LockedGlobalBlock locked(block);
  if (!locked.valid()) return 0;
  return NewGlobalBlock(locked.bytes());
}

}  // namespace host
