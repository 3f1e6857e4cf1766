#include <cstddef>
#include <cstdint>

#include "host/values/heap_values.h"
#include "host/values/out_of_memory.h"
#include "host/values/value.h"
#include "host/values/value_services.h"

namespace host {

using values_detail::HeapOf;
using values_detail::ListValue;
using values_detail::ListValueOf;

MoaError ListService::NewListValue(MoaMmValue* out) {
  if (out == nullptr) return kMoaErr_BadParam;
  return RunOrOutOfMemory([&] { *out = MakeList(); });
}

// Runs once per color channel when an Xtra hands back a frame, so it reads the tag itself
// rather than calling KindOf.
MoaError ListService::AppendValueToList(MoaMmValue* list, const MoaMmValue* value) {
  if (list == nullptr || value == nullptr) return kMoaErr_BadParam;
  if (list->tag != static_cast<std::uint32_t>(ValueKind::kList)) return kMoaMmErr_TypeMismatch;
  return RunOrOutOfMemory([&] { static_cast<ListValue*>(HeapOf(*list))->Append(*value); });
}

MoaLong ListService::CountElements(const MoaMmValue* list) {
  if (list == nullptr) return 0;
  switch (KindOf(*list)) {
    case ValueKind::kList:
      return static_cast<MoaLong>(ListValueOf(*list).size());
    case ValueKind::kPropList:
      return static_cast<MoaLong>(PropListOf(*list).size());
    default:
      return 0;
  }
}

MoaError ListService::GetValueByIndex(const MoaMmValue* list, MoaLong index, MoaMmValue* out) {
  if (list == nullptr || out == nullptr) return kMoaErr_BadParam;
  MoaMmValue element{};
  switch (KindOf(*list)) {
    case ValueKind::kList: {
      const ListValue& elements = ListValueOf(*list);
      if (index < 1 || static_cast<std::size_t>(index) > elements.size()) {
        return kMoaMmErr_IndexOutOfRange;
      }
      element = elements.At(static_cast<std::size_t>(index) - 1);
      break;
    }
    case ValueKind::kPropList: {
      const PropList& entries = PropListOf(*list);
      if (index < 1 || static_cast<std::size_t>(index) > entries.size()) {
        return kMoaMmErr_IndexOutOfRange;
      }
      element = entries[static_cast<std::size_t>(index) - 1].second;
      break;
    }
    default:
      return kMoaMmErr_TypeMismatch;
  }
  host::Retain(element);
  *out = element;
  return kMoaErr_NoErr;
}

}  // namespace host
