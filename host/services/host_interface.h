// Base for the host's service objects. The host owns them for the life of its session; the
// count only tracks references handed out, so tests can prove that an Xtra gave back every
// reference it took.
#pragma once

#include <cassert>

#include "moa/moa_ids.h"
#include "moa/moa_unknown.h"

namespace host {

template <class Interface, const MoaInterfaceID& kInterfaceId>
class HostInterface : public Interface {
 public:
  // Answers the object's own interface and IMoaUnknown.
  MoaError QueryInterface(const MoaInterfaceID* iid, void** ppv) override {
    if (ppv == nullptr) return kMoaErr_BadParam;
    if (MoaEqualID(iid, &kInterfaceId) || MoaEqualID(iid, &IID_IMoaUnknown)) {
      this->AddRef();
      *ppv = static_cast<Interface*>(this);
      return kMoaErr_NoErr;
    }
    *ppv = nullptr;
    return kMoaErr_NoInterface;
  }
  MoaUlong AddRef() override { return ++refs_; }
  MoaUlong Release() override {
    assert(refs_ > 0 && "released more references than were handed out");
    return --refs_;
  }

  // References handed out and not yet released.
  MoaUlong outstanding() const { return refs_; }
  Interface* iface() { return this; }

 protected:
  HostInterface() = default;
  ~HostInterface() = default;

 private:
  MoaUlong refs_ = 0;
};

}  // namespace host
