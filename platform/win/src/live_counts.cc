/*
 * Reports how many window, global-memory and device-context handles are live, read from the
 * process-wide handle table's per-kind counts and narrowed to 32 bits.
 */
#include "handle_table.h"
#include "win/platform_control.h"

using winsys::HandleKind;

std::uint32_t VelLiveWindowCount() {
  return static_cast<std::uint32_t>(winsys::Handles().Count(HandleKind::kWindow));
}

std::uint32_t VelLiveGlobalBlockCount() {
  return static_cast<std::uint32_t>(winsys::Handles().Count(HandleKind::kGlobalMemory));
}

std::uint32_t VelLiveDeviceContextCount() {
  return static_cast<std::uint32_t>(winsys::Handles().Count(HandleKind::kDeviceContext));
}
