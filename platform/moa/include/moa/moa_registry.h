// Registration: the dictionaries an Xtra writes its registry entries into, the host's cache of
// them, and the interface through which an Xtra's registration class registers the others.
// Called on the host's thread only.
#pragma once

#include "moa/moa_unknown.h"

// Dictionary value types.
inline constexpr MoaLong kMoaDrDictType_Long = 3;     // a 32-bit integer
inline constexpr MoaLong kMoaDrDictType_CString = 9;  // zero-terminated text; size 0 at put

struct IMoaDict : IMoaUnknown {
  // Stores `data` under `key`, replacing what was there. A size of 0 takes the size from the
  // type: 4 bytes for an integer, the text with its zero for a string.
  virtual MoaError Put(MoaLong type, const void* data, MoaLong size, const char* key) = 0;
  // Copies the value under `key` into data (at most size bytes); kMoaErr_BadParam when the key
  // is absent, of another type, or does not fit.
  virtual MoaError Get(MoaLong type, void* data, MoaLong size, const char* key) = 0;

 protected:
  ~IMoaDict() = default;
};

struct IMoaCache : IMoaUnknown {
  // Makes (or finds) the registry entry of a class and interface for the Xtra whose dictionary
  // is xtraDict, and answers its dictionary as a new reference.
  virtual MoaError AddRegistryEntry(IMoaDict* xtraDict, const MoaClassID* classId,
                                    const MoaInterfaceID* interfaceId, IMoaDict** regDict) = 0;

 protected:
  ~IMoaCache() = default;
};

struct IMoaRegister : IMoaUnknown {
  virtual MoaError Register(IMoaCache* cache, IMoaDict* xtraDict) = 0;

 protected:
  ~IMoaRegister() = default;
};

// The host makes every class's factory; Xtras list it in their class information only.
struct IMoaClassFactory : IMoaUnknown {
 protected:
  ~IMoaClassFactory() = default;
};
