// How methods read their Lingo arguments and build their results, through the host's value
// and list services and three scratch values shared by every instance. Host thread only:
// nothing re-enters a method while it uses the scratch values.
#pragma once

#include "moa/moa_types.h"
#include "shell/script_instance.h"

namespace velantor {

// Each argument is copied here before it is converted; it also carries values made to be
// handed on (an alert text, a point to append).
extern MoaMmValue argScratch;
// The list element fetched last.
extern MoaMmValue elementScratch;
// Integers made for appending to a result list.
extern MoaMmValue appendScratch;

// Reads argument `index` (1 = the first after `me`). A conversion that fails leaves *out as it
// was. An argument the caller left out reads as VOID, which converts to nothing, so callers
// that preset *out keep their preset.
MoaError ArgToInteger(CKorvaneScript* self, MoaMmCallInfo* callPtr, int index, MoaLong* out);
MoaError ArgToPoint(CKorvaneScript* self, MoaMmCallInfo* callPtr, int index, MoaPoint* out);
MoaError ArgToRect(CKorvaneScript* self, MoaMmCallInfo* callPtr, int index, MoaRect* out);
// Text of at most bufSize - 1 bytes, zero-terminated.
MoaError ArgToText(CKorvaneScript* self, MoaMmCallInfo* callPtr, int index, char* buf,
                   MoaLong bufSize);

// Lists given as arguments: the count of elements of argument `index` (0 for a value that is
// no list), and element k (from 1) fetched into the element scratch, after releasing what the
// element scratch held.
MoaLong ArgListCount(CKorvaneScript* self, MoaMmCallInfo* callPtr, int index);
MoaError ArgListElement(CKorvaneScript* self, MoaMmCallInfo* callPtr, int index, MoaLong k);

// A flat result list built in the call record's result value, element by element.
class ResultList {
 public:
  // Makes a new empty linear list in the result value.
  ResultList(CKorvaneScript* self, MoaMmCallInfo* callPtr);
  void AppendInteger(MoaLong number);
  void AppendPoint(const MoaPoint& point);
  // Answers the code of making the rect value.
  MoaError AppendRect(const MoaRect& rect);

 private:
  CKorvaneScript* self_;
  MoaMmCallInfo* callPtr_;
};

}  // namespace velantor
