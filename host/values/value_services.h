// The MOA value and list services, over the host's values.
#pragma once

#include "host/services/host_interface.h"
#include "host/values/symbol_table.h"
#include "moa/moa_ids.h"
#include "moa/moa_values.h"

namespace host {

// Conversions: to an integer from an integer, or from a float rounded half away from zero as
// Lingo's integer() does (a float outside the 32-bit range fails); to a point only from a
// point; to a rect only from a rect; to text only from a string. Any other kind fails with
// kMoaMmErr_TypeMismatch and leaves the destination untouched.
class ValueService final : public HostInterface<IMoaMmValue, IID_IMoaMmValue> {
 public:
  explicit ValueService(SymbolTable& symbols) : symbols_(symbols) {}

  MoaError StringToSymbol(const char* text, MoaMmSymbol* symbol) override;
  MoaError ValueToInteger(const MoaMmValue* value, MoaLong* out) override;
  MoaError ValueToPoint(const MoaMmValue* value, MoaPoint* out) override;
  MoaError ValueToRect(const MoaMmValue* value, MoaRect* out) override;
  MoaError ValueToString(const MoaMmValue* value, char* buf, MoaLong bufSize) override;
  MoaError IntegerToValue(MoaLong number, MoaMmValue* out) override;
  MoaError PointToValue(const MoaPoint* point, MoaMmValue* out) override;
  MoaError RectToValue(const MoaRect* rect, MoaMmValue* out) override;
  MoaError StringToValue(const char* text, MoaMmValue* out) override;
  MoaError SymbolToValue(MoaMmSymbol symbol, MoaMmValue* out) override;
  MoaError ValueAddRef(MoaMmValue* value) override;
  MoaError ValueRelease(MoaMmValue* value) override;

 private:
  SymbolTable& symbols_;
};

class ListService final : public HostInterface<IMoaMmList, IID_IMoaMmList> {
 public:
  MoaError NewListValue(MoaMmValue* out) override;
  // Fails with kMoaMmErr_TypeMismatch when `list` is no linear list.
  MoaError AppendValueToList(MoaMmValue* list, const MoaMmValue* value) override;
  MoaLong CountElements(const MoaMmValue* list) override;
  // Linear and property lists (a property list answers its values); kMoaMmErr_IndexOutOfRange
  // for an index outside 1..count, kMoaMmErr_TypeMismatch for a value that is no list.
  MoaError GetValueByIndex(const MoaMmValue* list, MoaLong index, MoaMmValue* out) override;
};

}  // namespace host
