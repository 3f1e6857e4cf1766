// The Xtras a host session knows: loaded from a folder, found by their Lingo names, made into
// instances with `new` and called by method name the way a Lingo script calls them.
//
// A library that cannot be used is refused and reported (its path and why) and the others load
// all the same. Instances hold their library, so its code stays loaded while any exists, also
// past the registry; a library is closed only when no instance holds it and its
// DllCanUnloadNow agrees. Host thread only; the DirectorHost must outlive the registry and
// every instance made through it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/host_result.h"
#include "host/instance/xtra_instance.h"
#include "host/loader/registry_cache.h"
#include "host/loader/xtra_library.h"
#include "host/services/director_host.h"
#include "host/values/value.h"

namespace host {

struct LoadProblem {
  std::filesystem::path path;
  std::string reason;

  // "<path>: <reason>", as the host prints it.
  std::string Describe() const { return path.string() + ": " + reason; }
};

class XtraRegistry {
 public:
  explicit XtraRegistry(DirectorHost& host) : host_(host) {}
  // Closes every library no instance holds, when the Xtra agrees.
  ~XtraRegistry();
  XtraRegistry(const XtraRegistry&) = delete;
  XtraRegistry& operator=(const XtraRegistry&) = delete;

  // Loads every Xtra library of the folder XtrasFolder(folder) chooses. Answers how many
  // loaded; every refusal, an unreadable folder included, goes to problems().
  std::size_t LoadFolder(const std::optional<std::filesystem::path>& folder = {});
  // Loads one library. A second Xtra of a name already known is refused.
  Status LoadFile(const std::filesystem::path& path);

  const std::vector<LoadProblem>& problems() const { return problems_; }
  // The Xtra of that Lingo name (ignoring case), or null.
  const XtraLibrary* Find(std::string_view name) const;
  // The Lingo names of the Xtras loaded, in the order they loaded.
  std::vector<std::string_view> Names() const;
  // " (did you mean \"Name\"?)" when a loaded Xtra's name is near `name`, else "".
  std::string SuggestXtra(std::string_view name) const;
  std::size_t size() const { return libraries_.size(); }
  const RegistryCache& cache() const { return cache_; }

  // A new instance of the Xtra: the Lingo `new(xtra "Name")`.
  Result<Value> New(std::string_view xtraName);
  // Calls the instance's method of that name (ignoring case) with the arguments. Refuses an
  // unknown method (suggesting a near method name), and fewer arguments than the method table
  // declares, without calling. A call that ran answers its own code in the CallResult.
  Result<CallResult> CallByName(const Value& instance, std::string_view method,
                                const std::vector<Value>& args);

  // Closes the libraries that no instance holds and whose Xtra says nothing of it is in use;
  // they open again for their next instance. Answers how many were closed.
  std::size_t UnloadIdle();

 private:
  XtraLibrary* FindLibrary(std::string_view name) const;

  DirectorHost& host_;
  RegistryCache cache_;
  std::vector<std::shared_ptr<XtraLibrary>> libraries_;
  std::vector<LoadProblem> problems_;
};

}  // namespace host
