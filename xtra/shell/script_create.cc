#include "capture/capture_window.h"
#include "capture/frame_store.h"
#include "moa/moa_ids.h"
#include "shell/release_field.h"
#include "shell/script_instance.h"
#include "vfw/vfw_capture.h"
#include "win/win_window.h"

namespace {

template <class Interface>
void Ask(CKorvaneScript* This, const MoaInterfaceID& iid, Interface** field) {
  void* found = nullptr;
  if (This->header.pCallback->QueryInterface(&iid, &found) != kMoaErr_NoErr) found = nullptr;
  *field = static_cast<Interface*>(found);
}

}  // namespace

MoaError MoaCreate_CKorvaneScript(CKorvaneScript* This) {
  // Every field starts empty whatever the host's allocator left there, so that destruction
  // after a failed creation releases only what was obtained.
  This->pHandle = nullptr;
  This->pAppInfo = nullptr;
  This->pFile2 = nullptr;
  This->pMmValue = nullptr;
  This->pMmUtils2 = nullptr;
  This->pMmList = nullptr;
  This->pStage = nullptr;
  This->pMmWndWin = nullptr;
  This->pDrPlayer = nullptr;
  This->pDrMovie = nullptr;
  This->pCast = nullptr;
  This->pCastMem = nullptr;
  This->pMovieContext = nullptr;
  This->pDrUtils = nullptr;

  Ask(This, IID_IMoaHandle, &This->pHandle);
  Ask(This, IID_IMoaAppInfo, &This->pAppInfo);

  void* file = nullptr;
  if (This->header.pCallback->MoaCreateInstance(&CLSID_CMoaFile2, &IID_IMoaFile2, &file) !=
      kMoaErr_NoErr) {
    file = nullptr;
  }
  This->pFile2 = static_cast<IMoaFile2*>(file);

  Ask(This, IID_IMoaMmValue, &This->pMmValue);
  Ask(This, IID_IMoaMmUtils2, &This->pMmUtils2);
  Ask(This, IID_IMoaMmList, &This->pMmList);
  Ask(This, IID_IMoaMmWndWin, &This->pMmWndWin);
  if (This->pMmWndWin == nullptr) return kMoaErr_NoInterface;

  Ask(This, IID_IMoaDrPlayer, &This->pDrPlayer);
  Ask(This, IID_IMoaDrUtils, &This->pDrUtils);
  if (This->pHandle == nullptr || This->pAppInfo == nullptr || This->pFile2 == nullptr ||
      This->pMmValue == nullptr || This->pMmUtils2 == nullptr || This->pMmList == nullptr ||
      This->pDrPlayer == nullptr || This->pDrUtils == nullptr) {
    return kMoaErr_NoInterface;
  }
  return kMoaErr_NoErr;
}

void MoaDestroy_CKorvaneScript(CKorvaneScript* This) {
  ReleaseField(&This->pHandle);
  ReleaseField(&This->pAppInfo);
  ReleaseField(&This->pMmValue);
  ReleaseField(&This->pMmUtils2);
  ReleaseField(&This->pMmList);
  ReleaseField(&This->pFile2);
  ReleaseField(&This->pMmWndWin);
  ReleaseField(&This->pDrPlayer);
  ReleaseField(&This->pDrUtils);
  // The stage reference is deliberately kept: the stage outlives every instance.

  // The capture window is shared by every instance, so destroying any one ends capture for all,
  // recording included.
  velantor::CloseCaptureWindow();
}
