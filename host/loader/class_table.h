// An Xtra's class information table as its DllGetClassInfo hands it out, copied into the host
// and checked: closed by its terminator within kMaxClassTableEntries entries, with at least one
// registration class (IMoaRegister) and a script class (IMoaMmXScript).
#pragma once

#include <cstddef>
#include <vector>

#include "host/host_result.h"
#include "moa/moa_xtra_library.h"

namespace host {

// More entries than any Xtra has; a table this long without a terminator is garbage.
inline constexpr std::size_t kMaxClassTableEntries = 256;

struct ClassTable {
  // The entries before the terminator, in table order.
  std::vector<MoaClassInterfaceInfo> entries;
  // Classes offering IMoaRegister, each once, in table order.
  std::vector<MoaClassID> registrationClasses;
  // The first class offering IMoaMmXScript.
  MoaClassID scriptClass{};
};

// Calls DllGetClassInfo with the host's allocator and frees the table with it again.
Result<ClassTable> ReadClassTable(DllGetClassInfoFunction getClassInfo, IMoaCalloc* allocator);

}  // namespace host
