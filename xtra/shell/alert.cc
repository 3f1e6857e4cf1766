#include "shell/lingo_values.h"
#include "shell/script_interface.h"

MoaError CKorvaneScript_IMoaMmXScript::myalert(MoaMmCallInfo* /*callPtr*/, const char* message,
                                               MoaLong halt) {
  using velantor::argScratch;
  if (pObj->pDrMovie == nullptr) return kMoaErr_NoErr;
  pObj->pMmValue->StringToValue(message, &argScratch);
  MoaMmSymbol alertSymbol = 0;
  pObj->pMmValue->StringToSymbol("alert", &alertSymbol);
  pObj->pDrMovie->CallHandler(alertSymbol, 1, &argScratch, nullptr);
  // The text was made for this call alone.
  pObj->pMmValue->ValueRelease(&argScratch);
  if (halt != 0) {
    MoaMmSymbol haltSymbol = 0;
    pObj->pMmValue->StringToSymbol("halt", &haltSymbol);
    pObj->pDrMovie->CallHandler(haltSymbol, 0, nullptr, nullptr);
  }
  return kMoaErr_NoErr;
}
