// The Xtra's script class linked straight into a test or benchmark program, so the host makes
// instances and calls them by selector through Call the way Director does, without loading
// the library. Free of GoogleTest, so benchmarks can use it too.
#pragma once

#include "host/instance/xtra_instance.h"
#include "shell/method_table.h"
#include "shell/script_instance.h"

namespace velantor_test {

inline host::ScriptClass LinkedScriptClass() {
  host::ScriptClass cls;
  cls.xtraName = "Velantor";
  cls.instanceSize = sizeof(CKorvaneScript);
  cls.create = [](void* record) {
    return MoaCreate_CKorvaneScript(static_cast<CKorvaneScript*>(record));
  };
  cls.destroy = [](void* record) {
    MoaDestroy_CKorvaneScript(static_cast<CKorvaneScript*>(record));
  };
  cls.buildInterface = [](void* record, IMoaMmXScript** ppv) {
    return Build_CKorvaneScript_IMoaMmXScript(static_cast<CKorvaneScript*>(record), ppv);
  };
  return cls;
}

}  // namespace velantor_test
