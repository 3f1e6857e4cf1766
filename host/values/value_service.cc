#include <cmath>
#include <cstring>
#include <string_view>

#include "host/values/out_of_memory.h"
#include "host/values/value.h"
#include "host/values/value_records.h"
#include "host/values/value_services.h"

namespace host {

namespace {

// Lingo's integer() rounds half away from zero, which is what std::round does. A float whose
// rounded value is no 32-bit integer, or NaN, is no integer at all, so it fails as a mismatch.
bool RoundToInteger(double number, MoaLong* out) {
  const double rounded = std::round(number);
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) return false;
  *out = static_cast<MoaLong>(rounded);
  return true;
}

}  // namespace

// An empty name is refused: it could not be written as a Lingo symbol, and SymbolToValue
// takes a symbol with no name for one that was never made.
MoaError ValueService::StringToSymbol(const char* text, MoaMmSymbol* symbol) {
  if (text == nullptr || symbol == nullptr || *text == '\0') return kMoaErr_BadParam;
  return RunOrOutOfMemory([&] { *symbol = symbols_.Intern(text); });
}

MoaError ValueService::ValueToInteger(const MoaMmValue* value, MoaLong* out) {
  if (value == nullptr || out == nullptr) return kMoaErr_BadParam;
  switch (KindOf(*value)) {
    case ValueKind::kInteger:
      *out = IntegerOf(*value);
      return kMoaErr_NoErr;
    case ValueKind::kFloat:
      return RoundToInteger(FloatOf(*value), out) ? kMoaErr_NoErr : kMoaMmErr_TypeMismatch;
    default:
      return kMoaMmErr_TypeMismatch;
  }
}

MoaError ValueService::ValueToPoint(const MoaMmValue* value, MoaPoint* out) {
  if (value == nullptr || out == nullptr) return kMoaErr_BadParam;
  if (KindOf(*value) != ValueKind::kPoint) return kMoaMmErr_TypeMismatch;
  *out = PointOf(*value);
  return kMoaErr_NoErr;
}

MoaError ValueService::ValueToRect(const MoaMmValue* value, MoaRect* out) {
  if (value == nullptr || out == nullptr) return kMoaErr_BadParam;
  if (KindOf(*value) != ValueKind::kRect) return kMoaMmErr_TypeMismatch;
  *out = RectOf(*value);
  return kMoaErr_NoErr;
}

MoaError ValueService::ValueToString(const MoaMmValue* value, char* buf, MoaLong bufSize) {
  if (value == nullptr || buf == nullptr || bufSize <= 0) return kMoaErr_BadParam;
  if (KindOf(*value) != ValueKind::kString) return kMoaMmErr_TypeMismatch;
  const std::string_view text = StringOf(*value);
  if (text.size() >= static_cast<std::size_t>(bufSize)) return kMoaMmErr_StringTooLong;
  std::memcpy(buf, text.data(), text.size());
  buf[text.size()] = '\0';
  return kMoaErr_NoErr;
}

MoaError ValueService::IntegerToValue(MoaLong number, MoaMmValue* out) {
  if (out == nullptr) return kMoaErr_BadParam;
  *out = values_detail::IntegerRecord(number);
  return kMoaErr_NoErr;
}

MoaError ValueService::PointToValue(const MoaPoint* point, MoaMmValue* out) {
  if (point == nullptr || out == nullptr) return kMoaErr_BadParam;
  *out = MakePoint(*point);
  return kMoaErr_NoErr;
}

MoaError ValueService::RectToValue(const MoaRect* rect, MoaMmValue* out) {
  if (rect == nullptr || out == nullptr) return kMoaErr_BadParam;
  return RunOrOutOfMemory([&] { *out = MakeRect(*rect); });
}

// A null text is refused rather than read as EMPTY: an Xtra that passes one has lost a string,
// and the host exists to show such mistakes.
MoaError ValueService::StringToValue(const char* text, MoaMmValue* out) {
  if (text == nullptr || out == nullptr) return kMoaErr_BadParam;
  return RunOrOutOfMemory([&] { *out = MakeString(text); });
}

MoaError ValueService::SymbolToValue(MoaMmSymbol symbol, MoaMmValue* out) {
  if (out == nullptr || symbols_.Name(symbol).empty()) return kMoaErr_BadParam;
  *out = MakeSymbol(symbol);
  return kMoaErr_NoErr;
}

MoaError ValueService::ValueAddRef(MoaMmValue* value) {
  if (value == nullptr) return kMoaErr_BadParam;
  values_detail::RetainRecord(*value);
  return kMoaErr_NoErr;
}

MoaError ValueService::ValueRelease(MoaMmValue* value) {
  if (value == nullptr) return kMoaErr_BadParam;
  values_detail::ReleaseRecord(*value);
  return kMoaErr_NoErr;
}

}  // namespace host
