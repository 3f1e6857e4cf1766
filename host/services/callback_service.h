// The callback every Xtra instance gets: its QueryInterface is how an Xtra finds the host's
// services, and MoaCreateInstance makes the host classes.
#pragma once

#include <vector>

#include "host/services/counted_object.h"
#include "host/services/host_interface.h"
#include "host/services/withheld_ids.h"
#include "moa/moa_ids.h"
#include "moa/moa_unknown.h"

namespace host {

class CallbackService final : public HostInterface<IMoaCallback, IID_IMoaCallback> {
 public:
  // Answers IID_IMoaCallback and IID_IMoaUnknown with itself; Offer adds the rest.
  CallbackService(const WithheldIds& withheld, LiveObjects& live);

  // From now on QueryInterface answers iid with a new reference to service.
  template <class Interface>
  void Offer(const MoaInterfaceID& iid, Interface* service) {
    offers_.push_back(Offered{iid, service, static_cast<Interface*>(service)});
  }

  // kMoaErr_NoInterface for an id nothing was offered for, kMoaErr_Withheld for a withheld
  // one; *ppv is null after either.
  MoaError QueryInterface(const MoaInterfaceID* iid, void** ppv) override;
  // CLSID_CMoaFile2 makes a new file object, asked for as IMoaFile2 or IMoaUnknown.
  // kMoaErr_NoClass for any other class; kMoaErr_Withheld while the class or the interface is
  // withheld.
  MoaError MoaCreateInstance(const MoaClassID* clsid, const MoaInterfaceID* iid,
                             void** ppv) override;

 private:
  struct Offered {
    MoaInterfaceID iid;
    IMoaUnknown* object;
    // The interface pointer itself, which need not be the same address as `object`.
    void* iface;
  };

  const WithheldIds& withheld_;
  LiveObjects& live_;
  std::vector<Offered> offers_;
};

}  // namespace host
