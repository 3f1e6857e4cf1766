/*
 * Builds an XtraLibrary by opening the shared library, reading its class table, running each
 * registration class against the host's cache, and then reading back the script class's "msgTable"
 * text and its class form. The registry entries are keyed by the library's own Xtra dictionary,
 * which is why that dictionary is made before registration and used for every lookup afterwards.
 * EnsureLoaded reopens a closed library and reads its form again. MakeScriptClass hands
 * XtraInstance callbacks that keep the library alive.
 */
#include "host/loader/xtra_library.h"

#include <utility>

#include "host/loader/class_registration.h"
#include "moa/moa_ids.h"

namespace host {

XtraLibrary::XtraLibrary(std::filesystem::path path, XtraModule module) noexcept
    : path_(std::move(path)), module_(std::move(module)) {}

Result<std::shared_ptr<XtraLibrary>> XtraLibrary::Load(const std::filesystem::path& path,
                                                       DirectorHost& host, RegistryCache& cache) {
  Result<XtraModule> opened = XtraModule::Open(path);
  if (!opened) return HostError{opened.error()};
  // The constructor is private, so make_shared cannot reach it.
  std::shared_ptr<XtraLibrary> library(new XtraLibrary(path, std::move(opened.value())));

  // Each failure after opening goes through here, so a refused library leaves no cache entries and
  // is closed if it allows that. Before xtraDict_ is made the key is null, which no entry can
  // have.
  const auto refuse = [&](const std::string& reason) {
    cache.Forget(library->xtraDict_.get());
    library->module_.CloseIfUnused();
    return HostError{reason};
  };

  Result<ClassTable> classes =
      ReadClassTable(library->module_.exports().getClassInfo, host.calloc());
  if (!classes) return refuse(classes.error());
  library->scriptClassId_ = classes.value().scriptClass;

  library->xtraDict_ = RegistryDict::Make();
  // Registration classes run in the order the class table lists them; the first failure stops the
  // load.
  for (const MoaClassID& registrationClass : classes.value().registrationClasses) {
    Status registered = RunRegistrationClass(library->module_.exports(), registrationClass, host,
                                             cache.iface(), library->xtraDict_.get());
    if (!registered) return refuse(registered.error());
  }

  const RegistryDict* entry =
      cache.Find(library->xtraDict_.get(), library->scriptClassId_, IID_IMoaMmXScript);
  std::optional<std::string> text;
  // The method table is read from the entry made for the script class with the IMoaMmXScript
  // interface.
  if (entry != nullptr) text = entry->Text("msgTable");
  if (!text) return refuse("the script class registered no \"msgTable\" text");
  Result<MethodTable> table = ParseMethodTable(*text);
  if (!table) return refuse(table.error());
  library->table_ = std::move(table.value());

  Status form = library->ReadScriptForm();
  if (!form) return refuse(form.error());
  return library;
}

Status XtraLibrary::ReadScriptForm() {
  ScriptForm form;
  const MoaError code = module_.exports().getClassForm(&scriptClassId_, &form.instanceSize,
                                                       &form.create, &form.destroy);
  if (code != kMoaErr_NoErr) {
    return HostError{"DllGetClassForm of the script class failed with code " + HexCode(code)};
  }
  // The instance must at least hold the MOA instance header; destroy may be null.
  if (form.create == nullptr || form.instanceSize < sizeof(MoaInstanceHeader)) {
    return HostError{
        "the script class's form has no create function or no room for the "
        "instance header"};
  }
  scriptForm_ = form;
  return Done{};
}

// The form's function pointers belong to one mapping of the library, so after a reopen they are
// read again.
Status XtraLibrary::EnsureLoaded() {
  if (module_.open()) return Done{};
  Result<XtraModule> opened = XtraModule::Open(path_);
  if (!opened) return HostError{opened.error()};
  module_ = std::move(opened.value());
  Status form = ReadScriptForm();
  if (!form) {
    module_.CloseIfUnused();
    return form;
  }
  return Done{};
}

ScriptClass XtraLibrary::MakeScriptClass() {
  ScriptClass scriptClass;
  scriptClass.xtraName = table_.xtraName;
  scriptClass.instanceSize = scriptForm_.instanceSize;
  scriptClass.create = scriptForm_.create;
  scriptClass.destroy = scriptForm_.destroy;
  // Each lookup holds the library, so that its code stays mapped while any record of the class
  // exists and could still call into it.
  std::shared_ptr<XtraLibrary> self = shared_from_this();
  // Both callbacks capture self, so the library stays alive while any copy of the ScriptClass
  // exists.
  scriptClass.queryInterface = [self](void* record, const MoaInterfaceID* iid, void** ppv) {
    return self->module_.exports().getInterface(record, &self->scriptClassId_, iid, ppv);
  };
  scriptClass.buildInterface = [self](void* record, IMoaMmXScript** ppv) {
    void* found = nullptr;
    const MoaError code = self->module_.exports().getInterface(record, &self->scriptClassId_,
                                                               &IID_IMoaMmXScript, &found);
    *ppv = static_cast<IMoaMmXScript*>(found);
    return code;
  };
  return scriptClass;
}

}  // namespace host
