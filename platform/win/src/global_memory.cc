#include <atomic>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <new>

#include "handle_table.h"
#include "win/platform_control.h"
#include "win/win_memory.h"

namespace winsys {
namespace {

// Picture records describe a block's size in 32-bit signed and unsigned fields, so a larger
// block could not be described by them anyway. Refusing such sizes up front also keeps absurd
// requests (a negative size cast to SIZE_T, say) away from the allocator, which under
// sanitizers aborts instead of failing.
constexpr SIZE_T kMaxGlobalBlockBytes = INT32_MAX;

struct GlobalBlock {
  static constexpr HandleKind kHandleKind = HandleKind::kGlobalMemory;

  // Never moves, so every lock answers the same address; GMEM_MOVEABLE is accepted as a hint.
  std::unique_ptr<std::byte[]> bytes;
  SIZE_T size = 0;
  std::atomic<std::uint32_t> locks{0};
};

// Which handle each block's address belongs to, for GlobalHandle.
class BlockAddresses {
 public:
  void Add(const void* address, HGLOBAL handle) {
    std::lock_guard lock(mutex_);
    handles_[address] = handle;
  }
  void Remove(const void* address) {
    std::lock_guard lock(mutex_);
    handles_.erase(address);
  }
  HGLOBAL Find(const void* address) const {
    std::lock_guard lock(mutex_);
    const auto found = handles_.find(address);
    return found == handles_.end() ? 0 : found->second;
  }

 private:
  mutable std::mutex mutex_;
  std::map<const void*, HGLOBAL> handles_;
};

// GlobalAlloc calls left until the one VelFailGlobalAlloc asked to fail; 0 when none is.
std::atomic<std::uint32_t> g_allocs_until_failure{0};

// Counts one GlobalAlloc: whether it is the one to fail.
bool TakeInjectedFailure() {
  std::uint32_t left = g_allocs_until_failure.load(std::memory_order_acquire);
  while (left > 0) {
    if (g_allocs_until_failure.compare_exchange_weak(left, left - 1, std::memory_order_acq_rel)) {
      return left == 1;
    }
  }
  return false;
}

BlockAddresses& Addresses() {
  static BlockAddresses* addresses = new BlockAddresses;  // outlives every static destructor
  return *addresses;
}

}  // namespace
}  // namespace winsys

using winsys::GlobalBlock;

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
  if (winsys::TakeInjectedFailure() || bytes > winsys::kMaxGlobalBlockBytes) return 0;
  auto block = std::make_shared<GlobalBlock>();
  // A size-0 block still gets an address of its own, as new[] of no elements gives one:
  // callers take a null lock for a bad handle.
  if ((flags & GMEM_ZEROINIT) != 0) {
    block->bytes.reset(new (std::nothrow) std::byte[bytes]());
  } else {
    block->bytes.reset(new (std::nothrow) std::byte[bytes]);
  }
  if (!block->bytes) return 0;
  block->size = bytes;
  const void* address = block->bytes.get();
  const HGLOBAL handle = winsys::Handles().Add(GlobalBlock::kHandleKind, std::move(block));
  if (handle != 0) winsys::Addresses().Add(address, handle);
  return handle;
}

void* GlobalLock(HGLOBAL handle) {
  const auto block = winsys::FindHandleObject<GlobalBlock>(handle);
  if (!block) return nullptr;
  block->locks.fetch_add(1, std::memory_order_relaxed);
  return block->bytes.get();
}

BOOL GlobalUnlock(HGLOBAL handle) {
  const auto block = winsys::FindHandleObject<GlobalBlock>(handle);
  if (!block) return FALSE;
  std::uint32_t locks = block->locks.load(std::memory_order_relaxed);
  // An unbalanced unlock leaves the count at 0 rather than wrapping it.
  while (locks != 0 &&
         !block->locks.compare_exchange_weak(locks, locks - 1, std::memory_order_relaxed)) {
  }
  return locks > 1 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
  const auto block = winsys::FindHandleObject<GlobalBlock>(handle);
  if (!block || !winsys::RemoveHandleObject<GlobalBlock>(handle)) return handle;
  winsys::Addresses().Remove(block->bytes.get());
  return 0;
}

HGLOBAL GlobalHandle(const void* address) {
  return address == nullptr ? 0 : winsys::Addresses().Find(address);
}

SIZE_T GlobalSize(HGLOBAL handle) {
  const auto block = winsys::FindHandleObject<GlobalBlock>(handle);
  return block ? block->size : 0;
}

void VelFailGlobalAlloc(std::uint32_t nth) {
  winsys::g_allocs_until_failure.store(nth, std::memory_order_release);
}
