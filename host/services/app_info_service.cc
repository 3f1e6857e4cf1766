#include "host/services/app_info_service.h"

#include <algorithm>
#include <cstring>

namespace host {

MoaError AppInfoService::GetInfo(MoaLong infoId, char* buf, MoaLong bufLen) {
  if (buf == nullptr || bufLen <= 0) return kMoaErr_BadParam;
  const std::string* text = nullptr;
  if (infoId == kMoaAppInfo_ProductName) {
    text = &product_;
  } else if (infoId == kMoaAppInfo_VersionString) {
    text = &version_;
  } else {
    return kMoaErr_BadParam;
  }
  const std::size_t copied = std::min(text->size(), static_cast<std::size_t>(bufLen) - 1);
  std::memcpy(buf, text->data(), copied);
  buf[copied] = '\0';
  return kMoaErr_NoErr;
}

}  // namespace host
