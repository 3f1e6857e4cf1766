#include "shell/lingo_values.h"

namespace velantor {

MoaMmValue argScratch = {};
MoaMmValue elementScratch = {};
MoaMmValue appendScratch = {};

namespace {

// Copies the argument into the argument scratch. The copy borrows the caller's reference: it
// is converted and never released.
void LoadArg(MoaMmCallInfo* callPtr, int index) {
  if (index >= 0 && index < callPtr->nargs && callPtr->pArgs != nullptr) {
    argScratch = callPtr->pArgs[index];
  } else {
    argScratch = MoaMmValue{};
  }
}

}  // namespace

MoaError ArgToInteger(CKorvaneScript* self, MoaMmCallInfo* callPtr, int index, MoaLong* out) {
  LoadArg(callPtr, index);
  return self->pMmValue->ValueToInteger(&argScratch, out);
}

MoaError ArgToPoint(CKorvaneScript* self, MoaMmCallInfo* callPtr, int index, MoaPoint* out) {
  LoadArg(callPtr, index);
  return self->pMmValue->ValueToPoint(&argScratch, out);
}

MoaError ArgToRect(CKorvaneScript* self, MoaMmCallInfo* callPtr, int index, MoaRect* out) {
  LoadArg(callPtr, index);
  return self->pMmValue->ValueToRect(&argScratch, out);
}

MoaError ArgToText(CKorvaneScript* self, MoaMmCallInfo* callPtr, int index, char* buf,
                   MoaLong bufSize) {
  LoadArg(callPtr, index);
  return self->pMmValue->ValueToString(&argScratch, buf, bufSize);
}

MoaLong ArgListCount(CKorvaneScript* self, MoaMmCallInfo* callPtr, int index) {
  LoadArg(callPtr, index);
  return self->pMmList->CountElements(&argScratch);
}

MoaError ArgListElement(CKorvaneScript* self, MoaMmCallInfo* callPtr, int index, MoaLong k) {
  LoadArg(callPtr, index);
  self->pMmValue->ValueRelease(&elementScratch);
  return self->pMmList->GetValueByIndex(&argScratch, k, &elementScratch);
}

ResultList::ResultList(CKorvaneScript* self, MoaMmCallInfo* callPtr)
    : self_(self), callPtr_(callPtr) {
  self_->pMmList->NewListValue(&callPtr_->resultValue);
}

void ResultList::AppendInteger(MoaLong number) {
  self_->pMmValue->IntegerToValue(number, &appendScratch);
  self_->pMmList->AppendValueToList(&callPtr_->resultValue, &appendScratch);
}

void ResultList::AppendPoint(const MoaPoint& point) {
  self_->pMmValue->PointToValue(&point, &argScratch);
  self_->pMmList->AppendValueToList(&callPtr_->resultValue, &argScratch);
  self_->pMmValue->ValueRelease(&argScratch);
}

MoaError ResultList::AppendRect(const MoaRect& rect) {
  const MoaError made = self_->pMmValue->RectToValue(&rect, &argScratch);
  self_->pMmList->AppendValueToList(&callPtr_->resultValue, &argScratch);
  self_->pMmValue->ValueRelease(&argScratch);
  return made;
}

}  // namespace velantor
