/*
 * Copies an Xtra's class information table out of the library's block and checks it.
 * ReadClassTable copies entries up to the terminator and frees the block. It then picks the
 * registration classes and the script class from the copy with ClassesOffering.
 */
#include "host/loader/class_table.h"

#include <algorithm>

#include "moa/moa_ids.h"

namespace host {
namespace {

// Only an entry with both IDs IID_NULL ends the table; one with a single null ID is kept as an
// ordinary entry.
bool IsTerminator(const MoaClassInterfaceInfo& entry) {
  return MoaEqualID(&entry.classId, &IID_NULL) != 0 &&
         MoaEqualID(&entry.interfaceId, &IID_NULL) != 0;
}

// Classes listing iid, each once at the position of its first listing, in table order.
std::vector<MoaClassID> ClassesOffering(const std::vector<MoaClassInterfaceInfo>& entries,
                                        const MoaInterfaceID& iid) {
  std::vector<MoaClassID> classes;
  for (const MoaClassInterfaceInfo& entry : entries) {
    if (MoaEqualID(&entry.interfaceId, &iid) == 0) continue;
    const bool known = std::any_of(classes.begin(), classes.end(), [&](const MoaClassID& id) {
      return MoaEqualID(&id, &entry.classId) != 0;
    });
    if (!known) classes.push_back(entry.classId);
  }
  return classes;
}

}  // namespace

Result<ClassTable> ReadClassTable(DllGetClassInfoFunction getClassInfo, IMoaCalloc* allocator) {
  MoaClassInterfaceInfo* block = nullptr;
  const MoaError code = getClassInfo(allocator, &block);
  if (code != kMoaErr_NoErr) {
    // A block handed out despite the failure is still freed with the same allocator.
    if (block != nullptr) allocator->NRFree(block);
    return HostError{"DllGetClassInfo failed with code " + HexCode(code)};
  }
  if (block == nullptr) return HostError{"malformed class table: DllGetClassInfo gave none"};

  ClassTable table;
  bool terminated = false;
  // At most kMaxClassTableEntries entries are read: 256 entries without a terminator fail below.
  for (std::size_t i = 0; i < kMaxClassTableEntries; ++i) {
    if (IsTerminator(block[i])) {
      terminated = true;
      break;
    }
    table.entries.push_back(block[i]);
  }
  // Freed before any check can fail, so no later return has to free it.
  allocator->NRFree(block);
  if (!terminated) {
    return HostError{"malformed class table: no terminator within " +
                     std::to_string(kMaxClassTableEntries) + " entries"};
  }

  table.registrationClasses = ClassesOffering(table.entries, IID_IMoaRegister);
  const std::vector<MoaClassID> scriptClasses = ClassesOffering(table.entries, IID_IMoaMmXScript);
  if (table.registrationClasses.empty()) {
    return HostError{"malformed class table: no class offers IMoaRegister"};
  }
  if (scriptClasses.empty()) {
    return HostError{"malformed class table: no class offers IMoaMmXScript"};
  }
  // Any further script classes are used only through entries.
  table.scriptClass = scriptClasses.front();
  return table;
}

}  // namespace host
