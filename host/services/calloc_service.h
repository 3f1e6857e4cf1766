// The host's allocator, over the C heap.
#pragma once

#include "host/services/host_interface.h"
#include "moa/moa_ids.h"
#include "moa/moa_unknown.h"

namespace host {

class CallocService final : public HostInterface<IMoaCalloc, IID_IMoaCalloc> {
 public:
  // A request for 0 bytes still answers a block of its own, so a null answer always means
  // there is no memory.
  void* NRAlloc(MoaUlong bytes) override;
  // Null is allowed and does nothing.
  void NRFree(void* block) override;
};

}  // namespace host
