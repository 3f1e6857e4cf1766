// The host's registry of Xtra classes: what each Xtra's registration class writes, one entry
// per (Xtra dictionary, class, interface), in the order the entries were first made. The host
// owns the cache for its session and hands Xtras borrowed references to it during Register.
// Host thread only.
#pragma once

#include <cstddef>
#include <vector>

#include "host/loader/moa_ref.h"
#include "host/loader/registry_dict.h"
#include "host/services/host_interface.h"
#include "moa/moa_ids.h"
#include "moa/moa_registry.h"

namespace host {

struct RegistryEntry {
  // Held so that the key cannot be freed and its address reused by another Xtra's dictionary.
  MoaRef<IMoaDict> xtraDict;
  MoaClassID classId;
  MoaInterfaceID interfaceId;
  MoaRef<RegistryDict> dict;
};

class RegistryCache final : public HostInterface<IMoaCache, IID_IMoaCache> {
 public:
  // kMoaErr_BadParam, *regDict null, when any argument is null.
  MoaError AddRegistryEntry(IMoaDict* xtraDict, const MoaClassID* classId,
                            const MoaInterfaceID* interfaceId, IMoaDict** regDict) override;

  // The entry's dictionary, borrowed, or null when the Xtra made no such entry.
  RegistryDict* Find(const IMoaDict* xtraDict, const MoaClassID& classId,
                     const MoaInterfaceID& interfaceId) const;
  // The entries of one Xtra in the order they were made.
  std::vector<const RegistryEntry*> EntriesOf(const IMoaDict* xtraDict) const;
  std::size_t size() const { return entries_.size(); }
  // Drops every entry of an Xtra, so one whose registration failed leaves nothing behind.
  void Forget(const IMoaDict* xtraDict);

 private:
  std::vector<RegistryEntry> entries_;
};

}  // namespace host
