#include "handle_table.h"

#include <limits>
#include <utility>

namespace winsys {

std::uint32_t HandleTable::Add(HandleKind kind, std::shared_ptr<void> object) {
  const std::lock_guard lock(mutex_);
  if (entries_.size() >= std::numeric_limits<std::uint32_t>::max()) return 0;
  // Terminates: fewer than 2^32 - 1 values are in use, so a free nonzero one exists.
  std::uint32_t handle = last_issued_;
  do {
    ++handle;  // Unsigned, so it wraps to 0, which is skipped.
  } while (handle == 0 || entries_.contains(handle));
  entries_.emplace(handle, Entry{kind, std::move(object)});
  last_issued_ = handle;
  ++counts_[static_cast<std::size_t>(kind)];
  return handle;
}

std::shared_ptr<void> HandleTable::Find(std::uint32_t handle, HandleKind kind) const {
  const std::lock_guard lock(mutex_);
  const auto found = entries_.find(handle);
  if (found == entries_.end() || found->second.kind != kind) return nullptr;
  return found->second.object;
}

std::shared_ptr<void> HandleTable::Remove(std::uint32_t handle, HandleKind kind) {
  const std::lock_guard lock(mutex_);
  const auto found = entries_.find(handle);
  if (found == entries_.end() || found->second.kind != kind) return nullptr;
  std::shared_ptr<void> object = std::move(found->second.object);
  entries_.erase(found);
  --counts_[static_cast<std::size_t>(kind)];
  // The caller lets go of the object, so its destructor never runs under this lock.
  return object;
}

std::size_t HandleTable::Count(HandleKind kind) const {
  const std::lock_guard lock(mutex_);
  return counts_[static_cast<std::size_t>(kind)];
}

HandleTable& Handles() {
  // Never destroyed: threads still running during static destruction may look handles up.
  static HandleTable* const table = new HandleTable();
  return *table;
}

}  // namespace winsys
