// The COM-style base of every MOA interface and the host's basic services that an instance
// record's header gives: the callback and the allocator.
//
// Interfaces are abstract classes whose virtual operations, in declaration order, form the
// vtable that crosses the host/Xtra boundary. QueryInterface, AddRef and Release come first in
// every vtable. Nobody deletes an interface pointer: objects go away through Release.
#pragma once

#include "moa/moa_types.h"

struct IMoaUnknown {
  // Stores a new reference to the interface `iid` in *ppv, or null and an error.
  virtual MoaError QueryInterface(const MoaInterfaceID* iid, void** ppv) = 0;
  virtual MoaUlong AddRef() = 0;
  virtual MoaUlong Release() = 0;

 protected:
  ~IMoaUnknown() = default;
};

// The host's callback. QueryInterface on it answers the host's service interfaces.
struct IMoaCallback : IMoaUnknown {
  // Creates a new instance of a host class and stores the interface `iid` of it in *ppv.
  virtual MoaError MoaCreateInstance(const MoaClassID* clsid, const MoaInterfaceID* iid,
                                     void** ppv) = 0;

 protected:
  ~IMoaCallback() = default;
};

// The host's allocator.
struct IMoaCalloc : IMoaUnknown {
  // Returns a block of `bytes` bytes, or null when there is no memory.
  virtual void* NRAlloc(MoaUlong bytes) = 0;
  virtual void NRFree(void* block) = 0;

 protected:
  ~IMoaCalloc() = default;
};

// The header the host fills at the start of every instance record it creates for an Xtra
// class. The class's own fields follow it.
struct MoaInstanceHeader {
  IMoaCallback* pCallback;
  IMoaCalloc* pCalloc;
  // The instance's own reference counting and interface lookup. Interface objects delegate
  // to it and hold references on it.
  IMoaUnknown* pUnknown;
  void* pHostReserved;
};
static_assert(sizeof(MoaInstanceHeader) == 32);
