// An Xtra's shared library, opened and holding the five functions every Xtra exports.
//
// Closing is never implicit: the last holder of a module may be running the library's own code
// (an interface object's Release that frees its instance), so a module nobody closed stays
// mapped until the process ends. Host thread only.
#pragma once

#include <filesystem>

#include "host/host_result.h"
#include "moa/moa_xtra_library.h"

namespace host {

struct XtraExports {
  DllGetClassInfoFunction getClassInfo = nullptr;
  DllGetClassFormFunction getClassForm = nullptr;
  DllGetInterfaceFunction getInterface = nullptr;
  DllGetClassObjectFunction getClassObject = nullptr;
  DllCanUnloadNowFunction canUnloadNow = nullptr;
};

class XtraModule {
 public:
  // Opens the library (all symbols bound now, none shared with other libraries) and finds
  // the five exports. A library that lacks any is closed again, its code never called, and
  // the error names each missing export.
  static Result<XtraModule> Open(const std::filesystem::path& path);

  XtraModule(XtraModule&& other) noexcept;
  XtraModule& operator=(XtraModule&& other) noexcept;
  XtraModule(const XtraModule&) = delete;
  XtraModule& operator=(const XtraModule&) = delete;
  ~XtraModule() = default;

  const XtraExports& exports() const { return exports_; }
  bool open() const { return handle_ != nullptr; }

  // Closes the library when its DllCanUnloadNow answers 0; otherwise it stays open and this
  // answers false. The caller must hold nothing the library made.
  bool CloseIfUnused();

 private:
  XtraModule(void* handle, const XtraExports& exports) : handle_(handle), exports_(exports) {}

  void* handle_ = nullptr;
  XtraExports exports_;
};

}  // namespace host
