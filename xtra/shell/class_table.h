// The Xtra's two classes and the walk over them that the library exports share.
#pragma once

#include "moa/moa_xtra_library.h"

using BuildFunction = MoaError (*)(void* instanceRecord, void** ppv);

// Called for each class walked; a nonzero answer ends the walk with that answer.
using ClassFormCallback = MoaLong (*)(const MoaClassID* classId, MoaLong classVersion,
                                      MoaUlong instanceSize, MoaCreateFunction create,
                                      MoaDestroyFunction destroy, void* data);
using ClassInterfaceCallback = MoaLong (*)(const MoaClassID* classId, MoaLong classVersion,
                                           const MoaInterfaceID* interfaceId,
                                           MoaLong interfaceVersion, BuildFunction build,
                                           void* data);

// Visits, in table order (the registration class first), every class whose id equals classId,
// or every class when classId is null: the form callback, then the interface callback, each
// when given. Answers the first nonzero callback answer, else 0.
MoaLong Dll_XtraClassWalk(const MoaClassID* classId, ClassFormCallback formCallback,
                          ClassInterfaceCallback interfaceCallback, void* data);

// The walk's callbacks.
struct ClassFormPlaces {
  MoaUlong* instanceSize;
  MoaCreateFunction* create;
  MoaDestroyFunction* destroy;
  bool found;
};
// Fills the places of a ClassFormPlaces and answers 1: the first class walked wins.
MoaLong Dll_XtraGetClassForm(const MoaClassID*, MoaLong, MoaUlong instanceSize,
                             MoaCreateFunction create, MoaDestroyFunction destroy, void* data);

struct ClassInterfaceWanted {
  const MoaInterfaceID* interfaceId;
  BuildFunction build;
};
// Answers 1, handing over the build function, when the interface is the wanted one.
MoaLong Dll_XtraGetClassInterface(const MoaClassID*, MoaLong, const MoaInterfaceID* interfaceId,
                                  MoaLong, BuildFunction build, void* data);

struct ClassInfoCursor {
  int count;
  // Null while counting; then the next entry to write.
  MoaClassInterfaceInfo* next;
};
// Count one entry each and, once a table exists, write the class-factory entry and the
// interface entry. Both answer 0, so the walk visits everything.
MoaLong Dll_XtraGcfInfo(const MoaClassID* classId, MoaLong classVersion, MoaUlong,
                        MoaCreateFunction, MoaDestroyFunction, void* data);
MoaLong Dll_XtraGciInfo(const MoaClassID* classId, MoaLong classVersion,
                        const MoaInterfaceID* interfaceId, MoaLong interfaceVersion, BuildFunction,
                        void* data);
