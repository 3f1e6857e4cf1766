// Instances of a scripting Xtra's script class, created and called the way Director does it:
// the host allocates the instance record with its header, runs the class's create function,
// gets the class's IMoaMmXScript interface and calls it with call records. Host thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/services/director_host.h"
#include "host/values/value.h"
#include "moa/moa_xscript.h"

namespace host {

// What the host knows of a script class: what a loader learns from the class's form and
// interface lookup. The lookups may hold what keeps the class's code loaded; every instance
// keeps a copy until its record is freed.
struct ScriptClass {
  std::string xtraName;
  MoaUlong instanceSize = 0;
  MoaError (*create)(void* instanceRecord) = nullptr;
  void (*destroy)(void* instanceRecord) = nullptr;
  std::function<MoaError(void* instanceRecord, IMoaMmXScript** ppv)> buildInterface;
  // Answers the instance's own lookups of every interface but IMoaUnknown. When empty the
  // instance offers IMoaMmXScript (through buildInterface) and IMoaUnknown only.
  std::function<MoaError(void* instanceRecord, const MoaInterfaceID* iid, void** ppv)>
      queryInterface;
};

struct CallResult {
  MoaError code = kMoaErr_NoErr;
  Value result;
};

// A Lingo object value holding an Xtra instance. The instance lives while values refer to it;
// when the last goes, the host releases its interface and, once the Xtra holds no reference to
// it either, destroys and frees the record.
class XtraInstance final : public HostObject {
 public:
  // Creates an instance and calls `new` (selector 0) on it. On failure answers VOID and sets
  // *error to the class's code; a record whose creation failed is still destroyed, so that
  // what it obtained is released.
  static Value New(DirectorHost& host, const ScriptClass& scriptClass, MoaError* error);

  // Calls `selector` with `me` and the arguments, as Director does for a Lingo call.
  CallResult Call(MoaLong selector, const std::vector<Value>& args);

  // Asks the instance's own IMoaUnknown for an interface, as the host's lookups do.
  MoaError QueryInstance(const MoaInterfaceID& iid, void** ppv);

  std::string Describe() const override;
  const std::string& xtraName() const { return class_.xtraName; }
  // References the Xtra holds on the instance (its own IMoaUnknown count, the host's included).
  MoaUlong InstanceReferences() const;

 private:
  class Unknown;
  explicit XtraInstance(const ScriptClass& scriptClass);
  ~XtraInstance() override;

  ScriptClass class_;
  Unknown* unknown_ = nullptr;
  void* record_ = nullptr;
  IMoaMmXScript* script_ = nullptr;
};

// The instance an object value holds, or null.
XtraInstance* InstanceOf(const Value& value);

}  // namespace host
