// The registration class: what Director's loader asks to register the script class with its
// method table. Host thread only.
#pragma once

#include "moa/moa_registry.h"
#include "moa/moa_unknown.h"
#include "shell/interface_object.h"

// CKorvaneRegister is the registration class under the name the Xtra was designed with; it
// has no fields of its own.
struct CKorvaneRegister {
  MoaInstanceHeader header;
};

MoaError MoaCreate_CKorvaneRegister(CKorvaneRegister* This);
void MoaDestroy_CKorvaneRegister(CKorvaneRegister* This);

class CKorvaneRegister_IMoaRegister : public XtraInterfaceObject<IMoaRegister, CKorvaneRegister> {
 public:
  using XtraInterfaceObject::XtraInterfaceObject;

  // Registers the script class, if the host is Director 6 or later: its load-control option,
  // then its method table. Host error codes come back unchanged.
  MoaError Register(IMoaCache* cache, IMoaDict* xtraDict) override;
};

MoaError Build_CKorvaneRegister_IMoaRegister(CKorvaneRegister* This, IMoaRegister** ppv);
