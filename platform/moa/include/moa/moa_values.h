// The host's value and list services. Called on the host's thread only.
//
// Value lifetime: every operation that makes a value (…ToValue, NewListValue,
// GetValueByIndex) stores a new reference in its destination without releasing what the
// destination held before; the caller releases it with ValueRelease. A conversion that fails
// leaves its destination exactly as it was.
#pragma once

#include "moa/moa_unknown.h"

struct IMoaMmValue : IMoaUnknown {
  // Symbols compare case-insensitively, as Lingo's do.
  virtual MoaError StringToSymbol(const char* text, MoaMmSymbol* symbol) = 0;
  virtual MoaError ValueToInteger(const MoaMmValue* value, MoaLong* out) = 0;
  virtual MoaError ValueToPoint(const MoaMmValue* value, MoaPoint* out) = 0;
  virtual MoaError ValueToRect(const MoaMmValue* value, MoaRect* out) = 0;
  // Copies the text of a string value with its terminating zero into buf; fails with
  // kMoaMmErr_StringTooLong, buf untouched, when it needs more than bufSize bytes.
  virtual MoaError ValueToString(const MoaMmValue* value, char* buf, MoaLong bufSize) = 0;
  virtual MoaError IntegerToValue(MoaLong number, MoaMmValue* out) = 0;
  virtual MoaError PointToValue(const MoaPoint* point, MoaMmValue* out) = 0;
  virtual MoaError RectToValue(const MoaRect* rect, MoaMmValue* out) = 0;
  virtual MoaError StringToValue(const char* text, MoaMmValue* out) = 0;
  virtual MoaError SymbolToValue(MoaMmSymbol symbol, MoaMmValue* out) = 0;
  virtual MoaError ValueAddRef(MoaMmValue* value) = 0;
  // Drops the reference the value holds and makes it VOID.
  virtual MoaError ValueRelease(MoaMmValue* value) = 0;

 protected:
  ~IMoaMmValue() = default;
};

struct IMoaMmList : IMoaUnknown {
  virtual MoaError NewListValue(MoaMmValue* out) = 0;
  // The list takes a reference of its own; the caller keeps its reference to value.
  virtual MoaError AppendValueToList(MoaMmValue* list, const MoaMmValue* value) = 0;
  // The number of elements; 0 for a value that is not a list.
  virtual MoaLong CountElements(const MoaMmValue* list) = 0;
  // Element `index`, counted from 1, as a new reference in *out.
  virtual MoaError GetValueByIndex(const MoaMmValue* list, MoaLong index, MoaMmValue* out) = 0;

 protected:
  ~IMoaMmList() = default;
};
