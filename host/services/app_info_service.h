// What the application tells about itself: its product name and version text.
#pragma once

#include <string>
#include <utility>

#include "host/services/host_interface.h"
#include "moa/moa_app.h"
#include "moa/moa_ids.h"

namespace host {

class AppInfoService final : public HostInterface<IMoaAppInfo, IID_IMoaAppInfo> {
 public:
  AppInfoService(std::string product, std::string version)
      : product_(std::move(product)), version_(std::move(version)) {}

  // Text that does not fit is cut to bufLen - 1 bytes and still succeeds: Xtras pass a fixed
  // kMoaAppInfo_TextBufferSize buffer and must not fail on a long version text.
  // kMoaErr_BadParam, buf untouched, for an unknown id, a null buf or bufLen <= 0.
  MoaError GetInfo(MoaLong infoId, char* buf, MoaLong bufLen) override;

  void set_product(std::string product) { product_ = std::move(product); }
  void set_version(std::string version) { version_ = std::move(version); }

 private:
  std::string product_;
  std::string version_;
};

}  // namespace host
