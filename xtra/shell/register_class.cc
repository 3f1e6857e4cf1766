/*
 * Registers the script class with the host's cache when Director's loader asks. Register gets the
 * application information from the instance's callback and passes it to a helper. The helper
 * checks the product name and version, writes the load-control entry and then the method-table
 * entry. Register releases the information whatever the helper returns. Creation and destruction
 * have nothing to do, since the record holds only the header.
 */
#include "shell/register_class.h"

#include <cstring>

#include "moa/moa_app.h"
#include "moa/moa_ids.h"
#include "shell/class_ids.h"
#include "shell/method_table.h"

MoaError MoaCreate_CKorvaneRegister(CKorvaneRegister* /*This*/) { return kMoaErr_NoErr; }

void MoaDestroy_CKorvaneRegister(CKorvaneRegister* /*This*/) {}

MoaError Build_CKorvaneRegister_IMoaRegister(CKorvaneRegister* This, IMoaRegister** ppv) {
  return BuildInterfaceObject<CKorvaneRegister_IMoaRegister>(This, ppv);
}

namespace {

// Checks the host, then writes the entries; the caller releases the application information.
MoaError RegisterWithAppInfo(CKorvaneRegister* This, IMoaAppInfo* appInfo, IMoaCache* cache,
                             IMoaDict* xtraDict) {
  char info[kMoaAppInfo_TextBufferSize] = {};
  MoaError code = appInfo->GetInfo(kMoaAppInfo_ProductName, info, sizeof info);
  if (code != kMoaErr_NoErr) return code;
  // GetInfo may fill the buffer without a terminator, so the last byte is forced to NUL to keep
  // strcmp inside the array.
  info[sizeof info - 1] = '\0';
  if (std::strcmp(info, "Director") != 0) return kMoaErr_NoInterface;

  code = appInfo->GetInfo(kMoaAppInfo_VersionString, info, sizeof info);
  if (code != kMoaErr_NoErr) return code;
  // Only the first character counts, compared as a signed byte: "10.0" is refused, and so is
  // any byte of 0x80 or more.
  if (static_cast<signed char>(info[0]) < '6') return kMoaErr_HostTooOld;

  IMoaDict* regDict = nullptr;
  // A failure here does not stop registration; only the method-table entry's errors are returned.
  if (cache->AddRegistryEntry(xtraDict, &CLSID_CKorvaneScript, &IID_IMoaXtraLoadControl,
                              &regDict) == kMoaErr_NoErr &&
      regDict != nullptr) {
    const MoaLong loadControlOptions = 3;
    regDict->Put(kMoaDrDictType_Long, &loadControlOptions, 0, "XtraLoadControlOptions");
    regDict->Release();
  }

  regDict = nullptr;
  code = cache->AddRegistryEntry(xtraDict, &CLSID_CKorvaneScript, &IID_IMoaMmXScript, &regDict);
  if (code != kMoaErr_NoErr) return code;
  // Success with no dictionary is treated as a missing interface.
  if (regDict == nullptr) return kMoaErr_NoInterface;

  // The +1 copies the terminator, so a 10-character table takes 11 bytes.
  const std::size_t size = std::strlen(velantor::kMethodTable) + 1;
  void* text = This->header.pCalloc->NRAlloc(static_cast<MoaUlong>(size));
  if (text == nullptr) {
    regDict->Release();
    return kMoaErr_OutOfMem;
  }
  std::memcpy(text, velantor::kMethodTable, size);
  code = regDict->Put(kMoaDrDictType_CString, text, 0, "msgTable");
  // The copy is freed whether or not Put succeeded, and Put's code is the result.
  This->header.pCalloc->NRFree(text);
  regDict->Release();
  return code;
}

}  // namespace

MoaError CKorvaneRegister_IMoaRegister::Register(IMoaCache* cache, IMoaDict* xtraDict) {
  void* found = nullptr;
  const MoaError code = pObj->header.pCallback->QueryInterface(&IID_IMoaAppInfo, &found);
  if (code != kMoaErr_NoErr) return code;
  // Success that yields no pointer counts as a missing interface.
  if (found == nullptr) return kMoaErr_NoInterface;
  auto* appInfo = static_cast<IMoaAppInfo*>(found);
  const MoaError result = RegisterWithAppInfo(pObj, appInfo, cache, xtraDict);
  appInfo->Release();
  return result;
}
