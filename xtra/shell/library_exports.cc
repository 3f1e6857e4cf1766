#include "shell/library_exports.h"

#include "shell/class_table.h"
#include "shell/dll_globals.h"

MoaError DllGetClassInfo(IMoaCalloc* allocator, MoaClassInterfaceInfo** table) {
  ClassInfoCursor cursor{0, nullptr};
  Dll_XtraClassWalk(nullptr, &Dll_XtraGcfInfo, &Dll_XtraGciInfo, &cursor);
  const MoaUlong bytes = static_cast<MoaUlong>(sizeof(MoaClassInterfaceInfo)) *
                         static_cast<MoaUlong>(cursor.count + 1);
  auto* block = static_cast<MoaClassInterfaceInfo*>(Dll_MBNew(bytes, allocator));
  *table = block;
  if (block == nullptr) return kMoaErr_OutOfMem;
  cursor = ClassInfoCursor{0, block};
  Dll_XtraClassWalk(nullptr, &Dll_XtraGcfInfo, &Dll_XtraGciInfo, &cursor);
  // The terminator: null class and interface ids; its versions carry nothing.
  *cursor.next = MoaClassInterfaceInfo{};
  return kMoaErr_NoErr;
}

MoaError DllGetClassForm(const MoaClassID* classId, MoaUlong* instanceSize,
                         MoaCreateFunction* create, MoaDestroyFunction* destroy) {
  ClassFormPlaces places{instanceSize, create, destroy, false};
  Dll_XtraClassWalk(classId, &Dll_XtraGetClassForm, nullptr, &places);
  return places.found ? kMoaErr_NoErr : kMoaErr_NoClass;
}

MoaError DllGetInterface(void* instanceRecord, const MoaClassID* classId,
                         const MoaInterfaceID* interfaceId, void** ppv) {
  ClassInterfaceWanted wanted{interfaceId, nullptr};
  Dll_XtraClassWalk(classId, nullptr, &Dll_XtraGetClassInterface, &wanted);
  if (wanted.build == nullptr) return kMoaErr_NoInterface;
  return wanted.build(instanceRecord, ppv);
}

MoaError DllGetClassObject(const MoaClassID*, const MoaInterfaceID*, void**) {
  return kMoaErr_NoClass;
}

MoaError DllCanUnloadNow() {
  return DllgXtraInterfaceCount == 0 ? kMoaErr_NoErr : kMoaErr_StillInUse;
}
