/*
 * Holds the loaded Xtras by name, as Lingo reaches them, and turns Lingo's "new" and method calls
 * into calls on XtraInstance. Loading records each refused file as a LoadProblem, with its reason,
 * instead of stopping. Names of Xtras and methods compare without ASCII case, and unknown ones get
 * a "did you mean" hint.
 */
#include "host/loader/xtra_registry.h"

#include "host/loader/closest_name.h"
#include "host/loader/xtras_folder.h"

namespace host {
namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Picks the singular for exactly 1: "1 argument", "2 arguments".
std::string Arguments(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " argument" : " arguments");
}

}  // namespace

// Only libraries that no instance holds are closed; the rest stay mapped.
XtraRegistry::~XtraRegistry() { UnloadIdle(); }

std::size_t XtraRegistry::LoadFolder(const std::optional<std::filesystem::path>& folder) {
  const std::filesystem::path chosen = XtrasFolder(folder);
  std::error_code unreadable;
  const std::vector<std::filesystem::path> files = XtraFilesIn(chosen, &unreadable);
  // An unreadable folder is one recorded problem, and no file in it is tried.
  if (unreadable) {
    problems_.push_back(
        LoadProblem{chosen, "cannot read the Xtras folder: " + unreadable.message()});
    return 0;
  }
  std::size_t loaded = 0;
  for (const std::filesystem::path& file : files) {
    // Each refused file has already been recorded as a problem by LoadFile; the count is of
    // successes only.
    if (LoadFile(file)) ++loaded;
  }
  return loaded;
}

Status XtraRegistry::LoadFile(const std::filesystem::path& path) {
  Result<std::shared_ptr<XtraLibrary>> loaded = XtraLibrary::Load(path, host_, cache_);
  std::string reason;
  if (!loaded) {
    reason = loaded.error();
  } else if (const XtraLibrary* known = Find(loaded.value()->name())) {
    // Lingo reaches Xtras by name only, so the first one keeps it.
    reason = "an Xtra named " + Quoted(known->name()) + " is already loaded from " +
             known->path().string();
    // The refused duplicate's registry entries are dropped, and it is closed if it allows that.
    cache_.Forget(loaded.value()->xtraDict());
    loaded.value()->UnloadIfUnused();
  } else {
    libraries_.push_back(std::move(loaded.value()));
    return Done{};
  }
  problems_.push_back(LoadProblem{path, reason});
  // The error text is the recorded problem's description, so both say the same.
  return HostError{problems_.back().Describe()};
}

const XtraLibrary* XtraRegistry::Find(std::string_view name) const { return FindLibrary(name); }

std::vector<std::string_view> XtraRegistry::Names() const {
  std::vector<std::string_view> names;
  names.reserve(libraries_.size());
  for (const std::shared_ptr<XtraLibrary>& library : libraries_) names.push_back(library->name());
  return names;
}

std::string XtraRegistry::SuggestXtra(std::string_view name) const {
  return DidYouMean(name, Names(), "\"");
}

XtraLibrary* XtraRegistry::FindLibrary(std::string_view name) const {
  for (const std::shared_ptr<XtraLibrary>& library : libraries_) {
    if (SameLingoName(library->name(), name)) return library.get();
  }
  return nullptr;
}

Result<Value> XtraRegistry::New(std::string_view xtraName) {
  XtraLibrary* library = FindLibrary(xtraName);
  if (library == nullptr)
    return HostError{"unknown Xtra " + Quoted(xtraName) + SuggestXtra(xtraName)};
  // A library closed by UnloadIdle is reopened here before the instance is made.
  Status loaded = library->EnsureLoaded();
  if (!loaded) {
    return HostError{"Xtra " + Quoted(library->name()) + " cannot be loaded again from " +
                     library->path().string() + ": " + loaded.error()};
  }
  MoaError code = kMoaErr_NoErr;
  Value instance = XtraInstance::New(host_, library->MakeScriptClass(), &code);
  // A failure of the Xtra's own creation is reported through code, not through the returned value.
  if (code != kMoaErr_NoErr) {
    return HostError{"new " + library->name() + " failed with code " + HexCode(code)};
  }
  return instance;
}

Result<CallResult> XtraRegistry::CallByName(const Value& instance, std::string_view method,
                                            const std::vector<Value>& args) {
  XtraInstance* target = InstanceOf(instance);
  if (target == nullptr) return HostError{"calling " + Quoted(method) + " needs an Xtra instance"};
  // The library is found again by the instance's Xtra name, compared without case.
  const XtraLibrary* library = FindLibrary(target->xtraName());
  if (library == nullptr) {
    return HostError{"the instance's Xtra " + Quoted(target->xtraName()) + " is not loaded here"};
  }
  const MethodDecl* decl = library->methods().Find(method);
  if (decl == nullptr) {
    std::vector<std::string_view> names;
    // The suggestions come from the methods only; "new" is not among them.
    for (const MethodDecl& known : library->methods().methods) names.push_back(known.name);
    return HostError{library->name() + " has no method " + Quoted(method) +
                     DidYouMean(method, names, "\"")};
  }
  // Director refuses a short call before the Xtra sees it; extra arguments pass through.
  if (args.size() < decl->params.size()) {
    // For a method with 2 parameters, 1 argument gives "Add expects 2 arguments, got 1", while 3
    // arguments pass through.
    return HostError{decl->name + " expects " + Arguments(decl->params.size()) + ", got " +
                     std::to_string(args.size())};
  }
  return target->Call(decl->selector, args);
}

// A count of 1 means only libraries_ holds the library; each ScriptClass made from it holds
// another reference.
std::size_t XtraRegistry::UnloadIdle() {
  std::size_t closed = 0;
  for (const std::shared_ptr<XtraLibrary>& library : libraries_) {
    // Any other holder is an instance whose record may still call into the library.
    if (library.use_count() != 1 || !library->loaded()) continue;
    if (library->UnloadIfUnused()) ++closed;
  }
  return closed;
}

}  // namespace host
