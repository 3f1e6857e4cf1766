// Memory the Xtra keeps for itself: its frame buffers, the capture format block and the fill
// images. It is taken from the system's global memory service, as a Windows plug-in of this
// kind takes it, rather than from the C++ heap, so that every block the Xtra holds is counted
// where the host's blocks are and runs out where theirs do: a fixed, zero-filled block, locked
// once for its address, which stays valid until FreeGlobalBytes.
//
// Any thread; the Xtra calls these on the host's thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace velantor {

// A locked, zero-filled block of `bytes` bytes, or null when there is no memory.
std::uint8_t* AllocateGlobalBytes(std::size_t bytes);

// Unlocks and frees the locked block at `address`, whether AllocateGlobalBytes answered it or
// the host handed it over (MemberToDIB); null does nothing.
void FreeGlobalBytes(void* address);

struct GlobalBytesDeleter {
  void operator()(std::uint8_t* address) const { FreeGlobalBytes(address); }
};
// A block of AllocateGlobalBytes with one owner.
using GlobalBytes = std::unique_ptr<std::uint8_t[], GlobalBytesDeleter>;

}  // namespace velantor
