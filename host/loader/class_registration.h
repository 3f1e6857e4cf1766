// Runs one registration class of an Xtra the way Director does when it first meets the
// library: makes an instance record of the class, asks the library for the class's
// IMoaRegister, lets it write its entries into the cache under the Xtra's dictionary, then
// gives the interface back and destroys the record.
#pragma once

#include "host/host_result.h"
#include "host/loader/xtra_module.h"
#include "host/services/director_host.h"
#include "moa/moa_registry.h"

namespace host {

// Fails with the class's own code when its form, creation, interface or Register fails.
Status RunRegistrationClass(const XtraExports& exports, const MoaClassID& classId,
                            DirectorHost& host, IMoaCache* cache, IMoaDict* xtraDict);

}  // namespace host
