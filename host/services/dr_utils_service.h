// Director's utilities; the host offers the one an Xtra uses to build media records.
#pragma once

#include "host/services/host_interface.h"
#include "moa/moa_director.h"
#include "moa/moa_ids.h"

namespace host {

class DrUtilsService final : public HostInterface<IMoaDrUtils, IID_IMoaDrUtils> {
 public:
  // kMoaErr_BadParam for a null info.
  MoaError NewMediaInfo(MoaMmSymbol label, MoaMmSymbol format, std::uint32_t mediaData,
                        MoaLong options, void* aux, MoaDrMediaInfo* info) override;
};

}  // namespace host
