#include "shell/script_interface.h"

#include <new>

#include "shell/dll_globals.h"

MoaError Build_CKorvaneScript_IMoaMmXScript(CKorvaneScript* This, IMoaMmXScript** ppv) {
  void* block = Dll_MBNew(sizeof(CKorvaneScript_IMoaMmXScript), This->header.pCalloc);
  if (block == nullptr) {
    *ppv = nullptr;
    return kMoaErr_OutOfMem;
  }
  // The object's existence holds one reference to the instance and its first reference one
  // more; Release gives both back.
  This->header.pUnknown->AddRef();
  This->header.pUnknown->AddRef();
  ++DllgXtraInterfaceCount;
  *ppv = new (block) CKorvaneScript_IMoaMmXScript(This);
  return kMoaErr_NoErr;
}

MoaError CKorvaneScript_IMoaMmXScript::QueryInterface(const MoaInterfaceID* iid, void** ppv) {
  return pObj->header.pUnknown->QueryInterface(iid, ppv);
}

MoaUlong CKorvaneScript_IMoaMmXScript::AddRef() {
  pObj->header.pUnknown->AddRef();
  return ++refCount;
}

MoaUlong CKorvaneScript_IMoaMmXScript::Release() {
  // Read everything needed before the object may be gone.
  CKorvaneScript* owner = pObj;
  IMoaUnknown* instance = owner->header.pUnknown;
  const MoaUlong count = --refCount;
  if (count == 0) {
    IMoaCalloc* allocator = owner->header.pCalloc;
    this->~CKorvaneScript_IMoaMmXScript();
    Dll_MBDelete(this, allocator);
    --DllgXtraInterfaceCount;
    instance->Release();
  }
  instance->Release();
  return count;
}
