// The process-wide table that issues every window, device-context and global-memory handle.
//
// Handles are 32-bit, never 0, and typed: a handle names an object of one kind only, so a
// device-context handle is never mistaken for a window. Values are issued from a counter that
// runs through all 2^32 - 1 nonzero values before it comes back to one, skipping any still in
// use, so a freed handle stays dead for a long time and a stale copy of it is detected as such.
// Any thread may call.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace winsys {

enum class HandleKind : std::uint8_t { kWindow, kDeviceContext, kGlobalMemory, kDrawDib };
inline constexpr std::size_t kHandleKindCount = 4;

class HandleTable {
 public:
  // The first handle issued is the nonzero value after `last_issued`; tests start near the
  // wrap-around.
  explicit HandleTable(std::uint32_t last_issued = 0) : last_issued_(last_issued) {}
  HandleTable(const HandleTable&) = delete;
  HandleTable& operator=(const HandleTable&) = delete;

  // A new handle naming `object` as a `kind`; 0 when every handle value is in use.
  std::uint32_t Add(HandleKind kind, std::shared_ptr<void> object);
  // The object `handle` names when it is a live handle of `kind`, else null.
  std::shared_ptr<void> Find(std::uint32_t handle, HandleKind kind) const;
  // Retires a live handle of `kind` and answers its object; null, changing nothing, otherwise.
  std::shared_ptr<void> Remove(std::uint32_t handle, HandleKind kind);
  // Live handles of `kind`.
  std::size_t Count(HandleKind kind) const;

 private:
  struct Entry {
    HandleKind kind;
    std::shared_ptr<void> object;
  };

  mutable std::mutex mutex_;
  std::unordered_map<std::uint32_t, Entry> entries_;
  std::uint32_t last_issued_;
  std::array<std::size_t, kHandleKindCount> counts_{};
};

// The table every handle of this process comes from.
HandleTable& Handles();

// Typed lookups for object types that name their kind as T::kHandleKind.
template <class T>
std::shared_ptr<T> FindHandleObject(std::uint32_t handle) {
  return std::static_pointer_cast<T>(Handles().Find(handle, T::kHandleKind));
}

template <class T>
std::shared_ptr<T> RemoveHandleObject(std::uint32_t handle) {
  return std::static_pointer_cast<T>(Handles().Remove(handle, T::kHandleKind));
}

}  // namespace winsys
