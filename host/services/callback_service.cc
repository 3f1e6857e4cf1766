#include "host/services/callback_service.h"

#include <new>

#include "host/services/bare_interfaces.h"

namespace host {

CallbackService::CallbackService(const WithheldIds& withheld, LiveObjects& live)
    : withheld_(withheld), live_(live) {
  Offer<IMoaCallback>(IID_IMoaCallback, this);
  Offer<IMoaCallback>(IID_IMoaUnknown, this);
}

MoaError CallbackService::QueryInterface(const MoaInterfaceID* iid, void** ppv) {
  if (ppv == nullptr) return kMoaErr_BadParam;
  *ppv = nullptr;
  if (iid == nullptr) return kMoaErr_BadParam;
  for (const Offered& offered : offers_) {
    if (!MoaEqualID(iid, &offered.iid)) continue;
    if (withheld_.Contains(*iid)) return kMoaErr_Withheld;
    offered.object->AddRef();
    *ppv = offered.iface;
    return kMoaErr_NoErr;
  }
  return kMoaErr_NoInterface;
}

MoaError CallbackService::MoaCreateInstance(const MoaClassID* clsid, const MoaInterfaceID* iid,
                                            void** ppv) {
  if (ppv == nullptr) return kMoaErr_BadParam;
  *ppv = nullptr;
  if (clsid == nullptr || iid == nullptr) return kMoaErr_BadParam;
  if (!MoaEqualID(clsid, &CLSID_CMoaFile2)) return kMoaErr_NoClass;
  if (withheld_.Contains(*clsid) || withheld_.Contains(*iid)) return kMoaErr_Withheld;
  File2Object* file = new (std::nothrow) File2Object(live_);
  if (file == nullptr) return kMoaErr_OutOfMem;
  // The object's own lookup decides which interfaces it has; the reference it was born with
  // is then given back, which deletes it when the lookup failed.
  const MoaError answer = file->QueryInterface(iid, ppv);
  file->Release();
  return answer;
}

}  // namespace host
