/*
 * Keeps one registry dictionary per (Xtra dictionary, class ID, interface ID), making it on first
 * request and handing the same dictionary back on every later one. Entries hold their own
 * references to the key dictionary and to the value dictionary, so Forget releasing them is all
 * that clearing an Xtra needs.
 */
#include "host/loader/registry_cache.h"

namespace host {
namespace {

// The Xtra dictionary is matched by address, the IDs by MoaEqualID.
bool SameKey(const RegistryEntry& entry, const IMoaDict* xtraDict, const MoaClassID& classId,
             const MoaInterfaceID& interfaceId) {
  return entry.xtraDict.get() == xtraDict && MoaEqualID(&entry.classId, &classId) &&
         MoaEqualID(&entry.interfaceId, &interfaceId);
}

}  // namespace

MoaError RegistryCache::AddRegistryEntry(IMoaDict* xtraDict, const MoaClassID* classId,
                                         const MoaInterfaceID* interfaceId, IMoaDict** regDict) {
  // *regDict is cleared before the other checks, so on a bad argument the caller sees null.
  if (regDict == nullptr) return kMoaErr_BadParam;
  *regDict = nullptr;
  if (xtraDict == nullptr || classId == nullptr || interfaceId == nullptr) {
    return kMoaErr_BadParam;
  }
  RegistryDict* dict = Find(xtraDict, *classId, *interfaceId);
  if (dict == nullptr) {
    // Adopt takes over one reference without adding one, so the cache first takes its own.
    xtraDict->AddRef();
    entries_.push_back(RegistryEntry{MoaRef<IMoaDict>::Adopt(xtraDict), *classId, *interfaceId,
                                     RegistryDict::Make()});
    dict = entries_.back().dict.get();
  }
  // The entry keeps the reference from Make; the caller gets a second one it must release.
  dict->AddRef();
  *regDict = dict;
  return kMoaErr_NoErr;
}

RegistryDict* RegistryCache::Find(const IMoaDict* xtraDict, const MoaClassID& classId,
                                  const MoaInterfaceID& interfaceId) const {
  for (const RegistryEntry& entry : entries_) {
    if (SameKey(entry, xtraDict, classId, interfaceId)) return entry.dict.get();
  }
  return nullptr;
}

// The pointers point into entries_ and stay valid only until the next AddRegistryEntry or Forget
// changes the vector.
std::vector<const RegistryEntry*> RegistryCache::EntriesOf(const IMoaDict* xtraDict) const {
  std::vector<const RegistryEntry*> found;
  for (const RegistryEntry& entry : entries_) {
    if (entry.xtraDict.get() == xtraDict) found.push_back(&entry);
  }
  return found;
}

void RegistryCache::Forget(const IMoaDict* xtraDict) {
  // Erasing the entries releases their references; a dictionary some caller still holds lives on.
  std::erase_if(entries_, [xtraDict](const RegistryEntry& entry) {
    return entry.xtraDict.get() == xtraDict;
  });
}

}  // namespace host
