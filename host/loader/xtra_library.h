// One scripting Xtra known to the host: its library, what it registered, and its parsed method
// table. Loading runs the library's registration classes once; unloading closes the library
// but keeps the registration, as Director's cache does, so the library can be opened again for
// the next instance. Host thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "host/host_result.h"
#include "host/instance/xtra_instance.h"
#include "host/loader/class_table.h"
#include "host/loader/lingo_method_table.h"
#include "host/loader/registry_cache.h"
#include "host/loader/xtra_module.h"
#include "host/services/director_host.h"

namespace host {

class XtraLibrary : public std::enable_shared_from_this<XtraLibrary> {
 public:
  // Opens the library at `path`, reads its class table, registers its registration classes
  // into `cache` and reads the script class's method table back from it. On failure the
  // library's entries are dropped from the cache and the library is closed if it lets itself
  // be; the error says why it was refused.
  static Result<std::shared_ptr<XtraLibrary>> Load(const std::filesystem::path& path,
                                                   DirectorHost& host, RegistryCache& cache);

  XtraLibrary(const XtraLibrary&) = delete;
  XtraLibrary& operator=(const XtraLibrary&) = delete;
  ~XtraLibrary() = default;

  const std::string& name() const { return table_.xtraName; }
  const MethodTable& methods() const { return table_; }
  const std::filesystem::path& path() const { return path_; }
  const MoaClassID& scriptClassId() const { return scriptClassId_; }
  // The dictionary the Xtra registered under: the key of its entries in the cache.
  const RegistryDict* xtraDict() const { return xtraDict_.get(); }
  bool loaded() const { return module_.open(); }

  // Opens the library again after an unload. The method table stays the registered one.
  Status EnsureLoaded();
  // The script class for XtraInstance, its form and interfaces from the library's exports.
  // Every instance made of it holds this library. Requires the library loaded.
  ScriptClass MakeScriptClass();
  // Closes the library when the Xtra answers that nothing of it is in use. The caller checks
  // that no instance holds the library and no call into it is running.
  bool UnloadIfUnused() { return module_.CloseIfUnused(); }

 private:
  struct ScriptForm {
    MoaUlong instanceSize = 0;
    MoaCreateFunction create = nullptr;
    MoaDestroyFunction destroy = nullptr;
  };

  XtraLibrary(std::filesystem::path path, XtraModule module) noexcept;
  Status ReadScriptForm();

  std::filesystem::path path_;
  XtraModule module_;
  MoaRef<RegistryDict> xtraDict_;
  MoaClassID scriptClassId_{};
  ScriptForm scriptForm_;
  MethodTable table_;
};

}  // namespace host
