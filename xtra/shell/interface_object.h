// The interface objects both classes hand out: the virtual operations, the owning instance
// record and a reference count. Every reference to an object holds one reference to its
// instance, and the object's existence one more, so an instance outlives its interfaces.
#pragma once

#include <new>
#include <type_traits>

#include "moa/moa_unknown.h"
#include "shell/dll_globals.h"

template <class Interface, class Record>
class XtraInterfaceObject : public Interface {
 public:
  explicit XtraInterfaceObject(Record* owner) : pObj(owner) {}

  // Interfaces are the instance's to give out.
  MoaError QueryInterface(const MoaInterfaceID* iid, void** ppv) override {
    return pObj->header.pUnknown->QueryInterface(iid, ppv);
  }

  MoaUlong AddRef() override {
    pObj->header.pUnknown->AddRef();
    return ++refCount;
  }

  MoaUlong Release() override {
    // Everything needed is read first: the object, and then perhaps the instance, may go.
    IMoaUnknown* instance = pObj->header.pUnknown;
    const MoaUlong count = --refCount;
    if (count == 0) {
      Dll_MBDelete(this, pObj->header.pCalloc);
      --DllgXtraInterfaceCount;
      instance->Release();
    }
    instance->Release();
    return count;
  }

  Record* owner() const { return pObj; }

 protected:
  ~XtraInterfaceObject() = default;

  Record* pObj;
  MoaUlong refCount = 1;
};

// Makes an interface object for the instance from the instance's allocator. 0, or
// kMoaErr_OutOfMem with *ppv null.
template <class Object, class Record, class Interface>
MoaError BuildInterfaceObject(Record* This, Interface** ppv) {
  // Release frees the block without running a destructor.
  static_assert(std::is_trivially_destructible_v<Object>);
  void* block = Dll_MBNew(sizeof(Object), This->header.pCalloc);
  if (block == nullptr) {
    *ppv = nullptr;
    return kMoaErr_OutOfMem;
  }
  This->header.pUnknown->AddRef();
  This->header.pUnknown->AddRef();
  ++DllgXtraInterfaceCount;
  *ppv = new (block) Object(This);
  return kMoaErr_NoErr;
}
