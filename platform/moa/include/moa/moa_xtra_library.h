// The five functions an Xtra library exports for the host's loader, and the records they use.
// The host calls them on its own thread.
#pragma once

#include "moa/moa_unknown.h"

// One (class, interface) pair of an Xtra's class information table. The table handed out by
// DllGetClassInfo is an array of these, closed by an entry whose class and interface ids are
// both IID_NULL.
struct MoaClassInterfaceInfo {
  MoaClassID classId;
  MoaLong classVersion;
  MoaInterfaceID interfaceId;
  MoaLong interfaceVersion;
};
static_assert(sizeof(MoaClassInterfaceInfo) == 40);

// A class's create and destroy functions take its instance record.
using MoaCreateFunction = MoaError (*)(void* instanceRecord);
using MoaDestroyFunction = void (*)(void* instanceRecord);

extern "C" {
using DllGetClassInfoFunction = MoaError (*)(IMoaCalloc* allocator, MoaClassInterfaceInfo** table);
using DllGetClassFormFunction = MoaError (*)(const MoaClassID* classId, MoaUlong* instanceSize,
                                             MoaCreateFunction* create,
                                             MoaDestroyFunction* destroy);
using DllGetInterfaceFunction = MoaError (*)(void* instanceRecord, const MoaClassID* classId,
                                             const MoaInterfaceID* interfaceId, void** ppv);
using DllGetClassObjectFunction = MoaError (*)(const MoaClassID* classId,
                                               const MoaInterfaceID* interfaceId, void** ppv);
using DllCanUnloadNowFunction = MoaError (*)();
}

inline constexpr const char* kDllGetClassInfoName = "DllGetClassInfo";
inline constexpr const char* kDllGetClassFormName = "DllGetClassForm";
inline constexpr const char* kDllGetInterfaceName = "DllGetInterface";
inline constexpr const char* kDllGetClassObjectName = "DllGetClassObject";
inline constexpr const char* kDllCanUnloadNowName = "DllCanUnloadNow";
