// The five functions Director's loader finds the Xtra by. Exported from velantor.xtra under
// these names; host thread only.
#pragma once

#include "moa/moa_xtra_library.h"

#define VELANTOR_XTRA_EXPORT extern "C" __attribute__((visibility("default")))

// The class information table, four entries and a terminator, in a block from `allocator`
// that belongs to the caller. 0, or kMoaErr_OutOfMem with *table null.
VELANTOR_XTRA_EXPORT MoaError DllGetClassInfo(IMoaCalloc* allocator, MoaClassInterfaceInfo** table);
// Instance size, create and destroy function of a class (the registration class when classId
// is null). kMoaErr_NoClass, the places untouched, for a class not in the table.
VELANTOR_XTRA_EXPORT MoaError DllGetClassForm(const MoaClassID* classId, MoaUlong* instanceSize,
                                              MoaCreateFunction* create,
                                              MoaDestroyFunction* destroy);
// Builds an interface object of the class for the instance. kMoaErr_NoInterface when the class
// does not offer the interface.
VELANTOR_XTRA_EXPORT MoaError DllGetInterface(void* instanceRecord, const MoaClassID* classId,
                                              const MoaInterfaceID* interfaceId, void** ppv);
// Class objects are not offered: always kMoaErr_NoClass.
VELANTOR_XTRA_EXPORT MoaError DllGetClassObject(const MoaClassID* classId,
                                                const MoaInterfaceID* interfaceId, void** ppv);
// 0 once no interface object exists, else kMoaErr_StillInUse.
VELANTOR_XTRA_EXPORT MoaError DllCanUnloadNow();
