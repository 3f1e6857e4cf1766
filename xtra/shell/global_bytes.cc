#include "shell/global_bytes.h"

#include "win/win_memory.h"

namespace velantor {

std::uint8_t* AllocateGlobalBytes(std::size_t bytes) {
  const HGLOBAL block = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, bytes);
  if (block == 0) return nullptr;
  auto* address = static_cast<std::uint8_t*>(GlobalLock(block));
  // A fixed block that cannot be locked is of no use; it must not be lost either.
  if (address == nullptr) GlobalFree(block);
  return address;
}

void FreeGlobalBytes(void* address) {
  if (address == nullptr) return;
  const HGLOBAL block = GlobalHandle(address);
  GlobalUnlock(block);
  GlobalFree(block);
}

}  // namespace velantor
