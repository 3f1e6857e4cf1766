#include "host/services/dr_utils_service.h"

namespace host {

MoaError DrUtilsService::NewMediaInfo(MoaMmSymbol label, MoaMmSymbol format,
                                      std::uint32_t mediaData, MoaLong options, void* aux,
                                      MoaDrMediaInfo* info) {
  if (info == nullptr) return kMoaErr_BadParam;
  *info = MoaDrMediaInfo{label, format, mediaData, options, aux};
  return kMoaErr_NoErr;
}

}  // namespace host
