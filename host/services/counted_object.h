// Base for the objects the host makes on demand (files, cast members, movie contexts): unlike
// the service objects they live on the heap and go away with their last reference. Each one
// counts itself in a LiveObjects tally so that OutstandingReferences() sees it.
//
// The host must outlive every such object it hands out: they point back into it.
#pragma once

#include <cassert>

#include "moa/moa_ids.h"
#include "moa/moa_unknown.h"

namespace host {

class LiveObjects {
 public:
  void Add() { ++count_; }
  void Remove() {
    assert(count_ > 0);
    --count_;
  }
  MoaUlong count() const { return count_; }

 private:
  MoaUlong count_ = 0;
};

// Derived must be final: the last Release deletes it as a Derived.
template <class Derived, class Interface, const MoaInterfaceID& kInterfaceId>
class CountedObject : public Interface {
 public:
  // Answers the object's own interface and IMoaUnknown.
  MoaError QueryInterface(const MoaInterfaceID* iid, void** ppv) override {
    if (ppv == nullptr) return kMoaErr_BadParam;
    if (iid != nullptr && (MoaEqualID(iid, &kInterfaceId) || MoaEqualID(iid, &IID_IMoaUnknown))) {
      AddRef();
      *ppv = static_cast<Interface*>(this);
      return kMoaErr_NoErr;
    }
    *ppv = nullptr;
    return kMoaErr_NoInterface;
  }
  MoaUlong AddRef() override { return ++refs_; }
  MoaUlong Release() override {
    assert(refs_ > 0 && "released more references than were handed out");
    const MoaUlong left = --refs_;
    if (left == 0) delete static_cast<Derived*>(this);
    return left;
  }

 protected:
  // The object starts with the one reference its maker hands out.
  explicit CountedObject(LiveObjects& live) : live_(live) { live_.Add(); }
  ~CountedObject() { live_.Remove(); }
  CountedObject(const CountedObject&) = delete;
  CountedObject& operator=(const CountedObject&) = delete;

 private:
  LiveObjects& live_;
  MoaUlong refs_ = 1;
};

}  // namespace host
