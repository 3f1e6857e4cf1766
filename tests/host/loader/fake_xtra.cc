// A small scripting Xtra for the loader's tests: a registration class and a script class with
// two methods, exported the way every Xtra library is. Compile definitions make the broken
// libraries the loader must refuse:
//   FAKE_XTRA_NO_CAN_UNLOAD_NOW   lacks the DllCanUnloadNow export
//   FAKE_XTRA_NO_CLASS_OBJECT     lacks the DllGetClassObject export
//   FAKE_XTRA_NO_SCRIPT_CLASS     its class table offers no IMoaMmXScript
//   FAKE_XTRA_REGISTER_FAILS      Register answers kMoaErr_NoClass after its first entry
//   FAKE_XTRA_UNTERMINATED_TABLE  its class table has no terminator
// FakeXtra_* exports let a test look inside and hold the library busy.
#include <new>

#include "moa/moa_ids.h"
#include "moa/moa_registry.h"
#include "moa/moa_values.h"
#include "moa/moa_xscript.h"
#include "moa/moa_xtra_library.h"

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr MoaClassID kRegistrationClass{0xFA4E0001u, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
constexpr MoaClassID kScriptClass{0xFA4E0002u, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};

constexpr char kMethodTable[] =
    "xtra FakeCam -- a small Xtra for the loader's tests\n"
    "new object me\n"
    "AddUp object me, int a,int  b -- answers a + b\n"
    "\n"
    "CountArgs object me\n";

int liveInterfaces = 0;
int liveRecords = 0;
int interfaceLookups = 0;
int busy = 0;

struct FakeRecord {
  MoaInstanceHeader header;
  int created;
};

MoaError CreateRecord(void* record) {
  static_cast<FakeRecord*>(record)->created = 1;
  ++liveRecords;
  return kMoaErr_NoErr;
}

void DestroyRecord(void* record) {
  if (static_cast<FakeRecord*>(record)->created != 0) --liveRecords;
}

// Interface objects hold a reference on their instance, as every MOA interface object does.
template <class Interface>
class Delegating : public Interface {
 public:
  explicit Delegating(FakeRecord* record) : record_(record) {
    record_->header.pUnknown->AddRef();
    ++liveInterfaces;
  }
  MoaError QueryInterface(const MoaInterfaceID* iid, void** ppv) override {
    return record_->header.pUnknown->QueryInterface(iid, ppv);
  }
  MoaUlong AddRef() override { return ++refs_; }
  MoaUlong Release() override {
    const MoaUlong left = --refs_;
    if (left == 0) {
      IMoaUnknown* owner = record_->header.pUnknown;
      --liveInterfaces;
      delete this;
      owner->Release();
    }
    return left;
  }

 protected:
  virtual ~Delegating() = default;
  FakeRecord* record_;

 private:
  MoaUlong refs_ = 1;
};

MoaError PutEntry(IMoaCache* cache, IMoaDict* xtraDict, const MoaInterfaceID& iid, MoaLong type,
                  const void* data, const char* key) {
  IMoaDict* entry = nullptr;
  MoaError code = cache->AddRegistryEntry(xtraDict, &kScriptClass, &iid, &entry);
  if (code != kMoaErr_NoErr) return code;
  code = entry->Put(type, data, 0, key);
  entry->Release();
  return code;
}

class Registrar final : public Delegating<IMoaRegister> {
 public:
  using Delegating::Delegating;
  MoaError Register(IMoaCache* cache, IMoaDict* xtraDict) override {
    const MoaLong options = 3;
    MoaError code = PutEntry(cache, xtraDict, IID_IMoaXtraLoadControl, kMoaDrDictType_Long,
                             &options, "XtraLoadControlOptions");
    if (code != kMoaErr_NoErr) return code;
#ifdef FAKE_XTRA_REGISTER_FAILS
    return kMoaErr_NoClass;
#else
    return PutEntry(cache, xtraDict, IID_IMoaMmXScript, kMoaDrDictType_CString, kMethodTable,
                    "msgTable");
#endif
  }
};

class Script final : public Delegating<IMoaMmXScript> {
 public:
  using Delegating::Delegating;
  MoaError Call(MoaMmCallInfo* call) override {
    void* found = nullptr;
    MoaError code = record_->header.pCallback->QueryInterface(&IID_IMoaMmValue, &found);
    if (code != kMoaErr_NoErr) return code;
    auto* values = static_cast<IMoaMmValue*>(found);
    switch (call->methodSelector) {
      case 1: {  // AddUp: the host has made sure both arguments are there.
        MoaLong a = 0;
        MoaLong b = 0;
        code = values->ValueToInteger(&call->pArgs[1], &a);
        if (code == kMoaErr_NoErr) code = values->ValueToInteger(&call->pArgs[2], &b);
        if (code == kMoaErr_NoErr) code = values->IntegerToValue(a + b, &call->resultValue);
        break;
      }
      case 2:  // CountArgs
        code = values->IntegerToValue(call->nargs - 1, &call->resultValue);
        break;
      default:
        break;
    }
    values->Release();
    return code;
  }
};

template <class Object>
MoaError Build(void* record, void** ppv) {
  Object* object = new (std::nothrow) Object(static_cast<FakeRecord*>(record));
  *ppv = object;
  return object != nullptr ? kMoaErr_NoErr : kMoaErr_OutOfMem;
}

}  // namespace

FAKE_EXPORT MoaError DllGetClassInfo(IMoaCalloc* allocator, MoaClassInterfaceInfo** table) {
#ifdef FAKE_XTRA_UNTERMINATED_TABLE
  // Longer than any table the host reads, so that its bound, not the block's end, stops it.
  constexpr int kEntries = 300;
#else
  constexpr int kEntries = 5;
#endif
  auto* entries =
      static_cast<MoaClassInterfaceInfo*>(allocator->NRAlloc(kEntries * sizeof **table));
  if (entries == nullptr) return kMoaErr_OutOfMem;
  for (int i = 0; i < kEntries; ++i) entries[i] = {kScriptClass, 1, IID_IMoaClassFactory, 1};
  entries[0] = {kRegistrationClass, 1, IID_IMoaRegister, 1};
  entries[1] = {kRegistrationClass, 1, IID_IMoaClassFactory, 1};
#ifndef FAKE_XTRA_NO_SCRIPT_CLASS
  entries[2] = {kScriptClass, 1, IID_IMoaMmXScript, 1};
#endif
#ifndef FAKE_XTRA_UNTERMINATED_TABLE
  entries[kEntries - 1] = {IID_NULL, 0, IID_NULL, 0};
#endif
  *table = entries;
  return kMoaErr_NoErr;
}

FAKE_EXPORT MoaError DllGetClassForm(const MoaClassID* classId, MoaUlong* instanceSize,
                                     MoaCreateFunction* create, MoaDestroyFunction* destroy) {
  if (!MoaEqualID(classId, &kRegistrationClass) && !MoaEqualID(classId, &kScriptClass)) {
    return kMoaErr_NoClass;
  }
  *instanceSize = sizeof(FakeRecord);
  *create = &CreateRecord;
  *destroy = &DestroyRecord;
  return kMoaErr_NoErr;
}

FAKE_EXPORT MoaError DllGetInterface(void* record, const MoaClassID* classId,
                                     const MoaInterfaceID* interfaceId, void** ppv) {
  ++interfaceLookups;
  *ppv = nullptr;
  if (MoaEqualID(classId, &kRegistrationClass) && MoaEqualID(interfaceId, &IID_IMoaRegister)) {
    return Build<Registrar>(record, ppv);
  }
  if (MoaEqualID(classId, &kScriptClass) && MoaEqualID(interfaceId, &IID_IMoaMmXScript)) {
    return Build<Script>(record, ppv);
  }
  return kMoaErr_NoInterface;
}

#ifndef FAKE_XTRA_NO_CLASS_OBJECT
FAKE_EXPORT MoaError DllGetClassObject(const MoaClassID*, const MoaInterfaceID*, void** ppv) {
  *ppv = nullptr;
  return kMoaErr_NoClass;
}
#endif

#ifndef FAKE_XTRA_NO_CAN_UNLOAD_NOW
FAKE_EXPORT MoaError DllCanUnloadNow() {
  return liveInterfaces == 0 && busy == 0 ? kMoaErr_NoErr : kMoaErr_StillInUse;
}
#endif

FAKE_EXPORT int FakeXtra_LiveInterfaces() { return liveInterfaces; }
FAKE_EXPORT int FakeXtra_LiveRecords() { return liveRecords; }
// DllGetInterface calls, the refused ones included.
FAKE_EXPORT int FakeXtra_InterfaceLookups() { return interfaceLookups; }
// While busy, DllCanUnloadNow refuses as if something outside the host held the library.
FAKE_EXPORT void FakeXtra_SetBusy(int value) { busy = value; }
