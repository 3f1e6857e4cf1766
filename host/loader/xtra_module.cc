/*
 * Wraps dlopen and dlsym for an Xtra: Open binds every symbol at once and finds the five exports,
 * refusing the library if any is missing. A module keeps its handle until CloseIfUnused succeeds;
 * moves hand the handle over and leave the source empty.
 */
#include "host/loader/xtra_module.h"

#include <dlfcn.h>

#include <utility>

namespace host {
namespace {

// dlsym answers an object pointer; POSIX guarantees it converts to a function pointer.
template <class Function>
void Resolve(void* handle, const char* name, Function* out, std::string* missing) {
  // A missing export does not stop the search, so one error can list every missing name, joined by
  // ", ".
  void* symbol = dlsym(handle, name);
  if (symbol == nullptr) {
    if (!missing->empty()) *missing += ", ";
    *missing += name;
    return;
  }
  *out = reinterpret_cast<Function>(symbol);
}

}  // namespace

Result<XtraModule> XtraModule::Open(const std::filesystem::path& path) {
  // RTLD_NOW makes unresolved symbols fail here rather than at a later call; RTLD_LOCAL keeps the
  // library's symbols from resolving others.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    // dlerror may answer null, and a std::string cannot be built from null.
    return HostError{"cannot be loaded: " + std::string(why != nullptr ? why : "unknown reason")};
  }
  XtraExports exports;
  std::string missing;
  Resolve(handle, kDllGetClassInfoName, &exports.getClassInfo, &missing);
  Resolve(handle, kDllGetClassFormName, &exports.getClassForm, &missing);
  Resolve(handle, kDllGetInterfaceName, &exports.getInterface, &missing);
  Resolve(handle, kDllGetClassObjectName, &exports.getClassObject, &missing);
  Resolve(handle, kDllCanUnloadNowName, &exports.canUnloadNow, &missing);
  if (!missing.empty()) {
    dlclose(handle);
    return HostError{"missing exports: " + missing};
  }
  return XtraModule(handle, exports);
}

XtraModule::XtraModule(XtraModule&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), exports_(std::exchange(other.exports_, {})) {}

XtraModule& XtraModule::operator=(XtraModule&& other) noexcept {
  // Closing is explicit, so the handle is overwritten without dlclose; EnsureLoaded assigns only
  // once the old module is closed.
  handle_ = std::exchange(other.handle_, nullptr);
  exports_ = std::exchange(other.exports_, {});
  return *this;
}

bool XtraModule::CloseIfUnused() {
  // An already closed module counts as closed.
  if (handle_ == nullptr) return true;
  if (exports_.canUnloadNow() != kMoaErr_NoErr) return false;
  dlclose(handle_);
  handle_ = nullptr;
  // The exports are cleared so that no pointer into the unmapped code stays callable.
  exports_ = {};
  return true;
}

}  // namespace host
