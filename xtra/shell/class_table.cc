#include "shell/class_table.h"

#include "moa/moa_ids.h"
#include "shell/class_ids.h"
#include "shell/register_class.h"
#include "shell/script_interface.h"

namespace {

struct ClassEntry {
  const MoaClassID* classId;
  MoaLong classVersion;
  MoaUlong instanceSize;
  MoaCreateFunction create;
  MoaDestroyFunction destroy;
  const MoaInterfaceID* interfaceId;
  MoaLong interfaceVersion;
  BuildFunction build;
};

template <class Record, auto Function>
MoaError CreateAs(void* record) {
  return Function(static_cast<Record*>(record));
}

template <class Record, auto Function>
void DestroyAs(void* record) {
  Function(static_cast<Record*>(record));
}

template <class Record, class Interface, auto Function>
MoaError BuildAs(void* record, void** ppv) {
  Interface* built = nullptr;
  const MoaError code = Function(static_cast<Record*>(record), &built);
  *ppv = built;
  return code;
}

const ClassEntry kClasses[] = {
    {&CLSID_CKorvaneRegister, kKorvaneClassVersion, sizeof(CKorvaneRegister),
     &CreateAs<CKorvaneRegister, MoaCreate_CKorvaneRegister>,
     &DestroyAs<CKorvaneRegister, MoaDestroy_CKorvaneRegister>, &IID_IMoaRegister,
     kKorvaneInterfaceVersion,
     &BuildAs<CKorvaneRegister, IMoaRegister, Build_CKorvaneRegister_IMoaRegister>},
    {&CLSID_CKorvaneScript, kKorvaneClassVersion, sizeof(CKorvaneScript),
     &CreateAs<CKorvaneScript, MoaCreate_CKorvaneScript>,
     &DestroyAs<CKorvaneScript, MoaDestroy_CKorvaneScript>, &IID_IMoaMmXScript,
     kKorvaneInterfaceVersion,
     &BuildAs<CKorvaneScript, IMoaMmXScript, Build_CKorvaneScript_IMoaMmXScript>},
};

void WriteEntry(ClassInfoCursor* cursor, const MoaClassID* classId, MoaLong classVersion,
                const MoaInterfaceID* interfaceId, MoaLong interfaceVersion) {
  ++cursor->count;
  if (cursor->next == nullptr) return;
  cursor->next->classId = *classId;
  cursor->next->classVersion = classVersion;
  cursor->next->interfaceId = *interfaceId;
  cursor->next->interfaceVersion = interfaceVersion;
  ++cursor->next;
}

}  // namespace

MoaLong Dll_XtraClassWalk(const MoaClassID* classId, ClassFormCallback formCallback,
                          ClassInterfaceCallback interfaceCallback, void* data) {
  for (const ClassEntry& entry : kClasses) {
    if (classId != nullptr && !MoaEqualID(classId, entry.classId)) continue;
    if (formCallback != nullptr) {
      if (MoaLong answer = formCallback(entry.classId, entry.classVersion, entry.instanceSize,
                                        entry.create, entry.destroy, data)) {
        return answer;
      }
    }
    if (interfaceCallback != nullptr) {
      if (MoaLong answer = interfaceCallback(entry.classId, entry.classVersion, entry.interfaceId,
                                             entry.interfaceVersion, entry.build, data)) {
        return answer;
      }
    }
  }
  return 0;
}

MoaLong Dll_XtraGetClassForm(const MoaClassID*, MoaLong, MoaUlong instanceSize,
                             MoaCreateFunction create, MoaDestroyFunction destroy, void* data) {
  auto* places = static_cast<ClassFormPlaces*>(data);
  *places->instanceSize = instanceSize;
  *places->create = create;
  *places->destroy = destroy;
  places->found = true;
  return 1;
}

MoaLong Dll_XtraGetClassInterface(const MoaClassID*, MoaLong, const MoaInterfaceID* interfaceId,
                                  MoaLong, BuildFunction build, void* data) {
  auto* wanted = static_cast<ClassInterfaceWanted*>(data);
  if (!MoaEqualID(interfaceId, wanted->interfaceId)) return 0;
  wanted->build = build;
  return 1;
}

MoaLong Dll_XtraGcfInfo(const MoaClassID* classId, MoaLong classVersion, MoaUlong,
                        MoaCreateFunction, MoaDestroyFunction, void* data) {
  WriteEntry(static_cast<ClassInfoCursor*>(data), classId, classVersion, &IID_IMoaClassFactory, 1);
  return 0;
}

MoaLong Dll_XtraGciInfo(const MoaClassID* classId, MoaLong classVersion,
                        const MoaInterfaceID* interfaceId, MoaLong interfaceVersion, BuildFunction,
                        void* data) {
  WriteEntry(static_cast<ClassInfoCursor*>(data), classId, classVersion, interfaceId,
             interfaceVersion);
  return 0;
}
