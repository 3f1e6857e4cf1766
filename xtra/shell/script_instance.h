// The script class's instance record: the host's header, then one interface reference per
// field, null unless held. The host allocates it in the size the class declares.
#pragma once

#include "moa/moa_app.h"
#include "moa/moa_director.h"
#include "moa/moa_unknown.h"
#include "moa/moa_values.h"

// CKorvaneScript is the script class (the one Lingo's `new(xtra "Velantor")` makes) under the
// name the Xtra was designed with; this is its instance record.
struct CKorvaneScript {
  MoaInstanceHeader header;
  // Required at creation; held until destruction.
  IMoaHandle* pHandle;
  IMoaAppInfo* pAppInfo;
  IMoaFile2* pFile2;
  IMoaMmValue* pMmValue;
  IMoaMmUtils2* pMmUtils2;
  IMoaMmList* pMmList;
  // Taken by InitVideo and kept: the stage outlives every instance.
  IMoaDrStage* pStage;
  IMoaMmWndWin* pMmWndWin;
  IMoaDrPlayer* pDrPlayer;
  // Held only while a Lingo call runs.
  IMoaDrMovie* pDrMovie;
  // Held only while a cast transfer runs.
  IMoaDrCast* pCast;
  IMoaDrCastMem* pCastMem;
  // Held only while a Lingo call runs.
  IMoaDrMovieContext* pMovieContext;
  IMoaDrUtils* pDrUtils;
};

// Obtains the host interfaces an instance needs. 0, or kMoaErr_NoInterface when one is
// missing; what was obtained stays in the record for destruction to release.
MoaError MoaCreate_CKorvaneScript(CKorvaneScript* This);
// Releases what the record holds and closes the shared capture window.
void MoaDestroy_CKorvaneScript(CKorvaneScript* This);
