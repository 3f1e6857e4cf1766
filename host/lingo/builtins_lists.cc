// Linear and property list functions. Positions count from 1. A list that `sort` ordered
// stays sorted: add and addProp insert in order, while append, addAt and setAt, which put a
// value where the script says, leave it unsorted.
#include <algorithm>
#include <string>

#include "host/lingo/builtins.h"
#include "host/lingo/list_access.h"
#include "host/lingo/message_window.h"
#include "host/lingo/script_error.h"
#include "host/lingo/value_ops.h"

namespace host::lingo {
namespace {

using Args = std::vector<Value>;

bool IsList(const Value& v) { return v.kind() == ValueKind::kList; }
bool IsPropList(const Value& v) { return v.kind() == ValueKind::kPropList; }

const Value& AnyList(const Args& args, const char* function) {
  if (!IsList(args[0]) && !IsPropList(args[0])) {
    throw RuntimeFault(std::string(function) + " needs a list, got " + KindName(args[0].get()));
  }
  return args[0];
}

const Value& LinearList(const Args& args, const char* function) {
  if (!IsList(args[0])) {
    throw RuntimeFault(std::string(function) + " needs a linear list, got " +
                       KindName(args[0].get()));
  }
  return args[0];
}

const Value& PropertyList(const Args& args, const char* function) {
  if (!IsPropList(args[0])) {
    throw RuntimeFault(std::string(function) + " needs a property list, got " +
                       KindName(args[0].get()));
  }
  return args[0];
}

std::int32_t Position(const Value& v, const char* function) {
  return IntegerArgument(v.get(), std::string(function) + "'s position");
}

// A point counts its two coordinates and a rect its four.
Value Count(BuiltinContext&, Args& args) {
  if (args[0].kind() == ValueKind::kPoint) return Integer(2);
  if (args[0].kind() == ValueKind::kRect) return Integer(4);
  return Integer(ListCount(AnyList(args, "count()").get()));
}

Value GetAt(BuiltinContext&, Args& args) {
  if (args[0].kind() == ValueKind::kPoint || args[0].kind() == ValueKind::kRect) {
    return ElementOf(args[0].get(), args[1].get());
  }
  const Value& list = AnyList(args, "getAt()");
  if (IsPropList(list) && !IsNumber(args[1].get())) {
    throw RuntimeFault("getAt() takes a position; use getProp() for a property");
  }
  return ElementOf(list.get(), args[1].get());
}

Value SetAt(BuiltinContext&, Args& args) {
  const Value& list = AnyList(args, "setAt()");
  if (IsPropList(list) && !IsNumber(args[1].get())) {
    throw RuntimeFault("setAt() takes a position; use setaProp() for a property");
  }
  WithElement(list, args[1].get(), args[2].get());
  SetSortedList(list.get(), false);
  return Value();
}

Value Append(BuiltinContext&, Args& args) {
  const Value& list = LinearList(args, "append()");
  ListAppend(list.get(), args[1].get());
  SetSortedList(list.get(), false);
  return Value();
}

// add: after the last element that sorts before or with the value on a sorted list, at the
// end on any other.
Value Add(BuiltinContext& context, Args& args) {
  const Value& list = LinearList(args, "add()");
  if (!IsSortedList(list.get())) {
    ListAppend(list.get(), args[1].get());
    return Value();
  }
  const std::vector<MoaMmValue>& elements = ListOf(list.get());
  const auto at = std::upper_bound(elements.begin(), elements.end(), args[1].get(),
                                   [&](const MoaMmValue& value, const MoaMmValue& e) {
                                     return SortOrder(value, e, context.symbols) < 0;
                                   });
  ListInsert(list.get(), static_cast<std::int32_t>(at - elements.begin()) + 1, args[1].get());
  return Value();
}

Value AddAt(BuiltinContext&, Args& args) {
  const Value& list = LinearList(args, "addAt()");
  ListInsert(list.get(), Position(args[1], "addAt()"), args[2].get());
  SetSortedList(list.get(), false);
  return Value();
}

// sort: a linear list by its values, a property list by its properties, equal ones keeping
// their order. The list stays sorted for add and addProp.
Value Sort(BuiltinContext& context, Args& args) {
  const Value& list = AnyList(args, "sort()");
  const auto before = [&](const MoaMmValue& a, const MoaMmValue& b) {
    return SortOrder(a, b, context.symbols) < 0;
  };
  if (IsList(list)) {
    std::vector<MoaMmValue>& elements = ListOf(list.get());
    std::stable_sort(elements.begin(), elements.end(), before);
  } else {
    PropList& entries = PropListOf(list.get());
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const auto& a, const auto& b) { return before(a.first, b.first); });
  }
  SetSortedList(list.get(), true);
  return Value();
}

Value DeleteAt(BuiltinContext&, Args& args) {
  const Value& list = AnyList(args, "deleteAt()");
  const std::int32_t position = Position(args[1], "deleteAt()");
  if (IsList(list)) {
    ListErase(list.get(), position);
    return Value();
  }
  PropList& entries = PropListOf(list.get());
  if (position < 1 || static_cast<std::size_t>(position) > entries.size()) {
    throw RuntimeFault("index " + std::to_string(position) + " is out of range 1 to " +
                       std::to_string(entries.size()));
  }
  auto entry = entries[static_cast<std::size_t>(position) - 1];
  entries.erase(entries.begin() + (position - 1));
  Release(entry.first);
  Release(entry.second);
  return Value();
}

Value GetLast(BuiltinContext&, Args& args) {
  const Value& list = AnyList(args, "getLast()");
  const std::size_t n = ListCount(list.get());
  if (n == 0) return Value();
  return ElementOf(list.get(), MakeInteger(static_cast<std::int32_t>(n)));
}

// The position of the first element that matches the value; 0 when none does. Numbers match
// as `=` has them (4 matches "4.0"), but text must match in case too, as Director's list
// search does.
std::size_t FindValue(const Value& list, const MoaMmValue& value) {
  if (IsList(list)) {
    const std::vector<MoaMmValue>& e = ListOf(list.get());
    for (std::size_t i = 0; i < e.size(); ++i) {
      if (ValuesMatch(e[i], value)) return i + 1;
    }
    return 0;
  }
  const PropList& entries = PropListOf(list.get());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (ValuesMatch(entries[i].second, value)) return i + 1;
  }
  return 0;
}

Value GetPos(BuiltinContext&, Args& args) {
  return Integer(FindValue(AnyList(args, "getPos()"), args[1].get()));
}

// getOne: a linear list answers the position, a property list the property; 0 when absent.
Value GetOne(BuiltinContext&, Args& args) {
  const Value& list = AnyList(args, "getOne()");
  const std::size_t at = FindValue(list, args[1].get());
  if (at == 0 || IsList(list)) return Integer(at);
  return Value::Share(PropListOf(list.get())[at - 1].first);
}

Value DeleteOne(BuiltinContext& context, Args& args) {
  const Value& list = AnyList(args, "deleteOne()");
  const std::size_t at = FindValue(list, args[1].get());
  if (at == 0) return Value();
  Args position{list, Integer(at)};
  return DeleteAt(context, position);
}

// getProp: a missing property is an error; getaProp answers VOID. On a linear list both take
// a position.
Value GetProp(BuiltinContext& context, Args& args) {
  const Value& list = AnyList(args, "getProp()");
  if (IsList(list)) return ListGet(list.get(), Position(args[1], "getProp()"));
  const std::ptrdiff_t at = PropFind(list.get(), args[1].get());
  if (at < 0) {
    throw RuntimeFault("property " + ShowValue(args[1].get(), context.symbols) +
                       " not found in the list");
  }
  return Value::Share(PropListOf(list.get())[static_cast<std::size_t>(at)].second);
}

Value GetaProp(BuiltinContext&, Args& args) {
  const Value& list = AnyList(args, "getaProp()");
  if (IsList(list)) {
    if (!IsNumber(args[1].get())) return Value();
    const std::int32_t position = Position(args[1], "getaProp()");
    if (position < 1 || static_cast<std::size_t>(position) > ListCount(list.get())) return Value();
    return ListGet(list.get(), position);
  }
  const std::ptrdiff_t at = PropFind(list.get(), args[1].get());
  if (at < 0) return Value();
  return Value::Share(PropListOf(list.get())[static_cast<std::size_t>(at)].second);
}

Value SetaProp(BuiltinContext&, Args& args) {
  const Value& list = AnyList(args, "setaProp()");
  if (IsList(list)) {
    ListSet(list.get(), Position(args[1], "setaProp()"), args[2].get());
  } else {
    PropSet(list.get(), args[1].get(), args[2].get());
  }
  return Value();
}

Value SetProp(BuiltinContext& context, Args& args) {
  const Value& list = AnyList(args, "setProp()");
  if (IsPropList(list) && PropFind(list.get(), args[1].get()) < 0) {
    throw RuntimeFault("property " + ShowValue(args[1].get(), context.symbols) +
                       " not found in the list");
  }
  return SetaProp(context, args);
}

// addProp: at the end, or in the order of the properties on a sorted list.
Value AddProp(BuiltinContext& context, Args& args) {
  const Value& list = PropertyList(args, "addProp()");
  MoaMmValue property = args[1].get();
  MoaMmValue value = args[2].get();
  PropList& entries = PropListOf(list.get());
  auto at = entries.end();
  if (IsSortedList(list.get())) {
    at = std::upper_bound(entries.begin(), entries.end(), property,
                          [&](const MoaMmValue& p, const auto& entry) {
                            return SortOrder(p, entry.first, context.symbols) < 0;
                          });
  }
  Retain(property);
  Retain(value);
  entries.emplace(at, property, value);
  return Value();
}

// findPos: the position of a property in a property list, VOID when it has none.
Value FindPos(BuiltinContext&, Args& args) {
  const Value& list = PropertyList(args, "findPos()");
  const std::ptrdiff_t at = PropFind(list.get(), args[1].get());
  if (at < 0) return Value();
  return Integer(static_cast<std::size_t>(at) + 1);
}

Value DeleteProp(BuiltinContext& context, Args& args) {
  const Value& list = AnyList(args, "deleteProp()");
  if (IsList(list)) return DeleteAt(context, args);
  const std::ptrdiff_t at = PropFind(list.get(), args[1].get());
  if (at < 0) return Value();
  Args position{list, Integer(static_cast<std::size_t>(at) + 1)};
  return DeleteAt(context, position);
}

Value GetPropAt(BuiltinContext&, Args& args) {
  const Value& list = PropertyList(args, "getPropAt()");
  const std::int32_t position = Position(args[1], "getPropAt()");
  const PropList& entries = PropListOf(list.get());
  if (position < 1 || static_cast<std::size_t>(position) > entries.size()) {
    throw RuntimeFault("index " + std::to_string(position) + " is out of range 1 to " +
                       std::to_string(entries.size()));
  }
  return Value::Share(entries[static_cast<std::size_t>(position) - 1].first);
}

Value Copy(const MoaMmValue& value, int depth) {
  if (depth > kMaxShownDepth) throw RuntimeFault("list nested too deeply to duplicate");
  if (KindOf(value) == ValueKind::kList) {
    Value copy = Value::Adopt(MakeList());
    for (const MoaMmValue& e : ListOf(value)) ListAppend(copy.get(), Copy(e, depth + 1).get());
    return copy;
  }
  if (KindOf(value) == ValueKind::kPropList) {
    Value copy = Value::Adopt(MakePropList());
    for (const auto& [p, v] : PropListOf(value)) {
      Value pc = Copy(p, depth + 1);
      Value vc = Copy(v, depth + 1);
      PropListOf(copy.get()).emplace_back(pc.Detach(), vc.Detach());
    }
    return copy;
  }
  return Value::Share(value);
}

// A copy of the list and of the lists inside it.
Value Duplicate(BuiltinContext&, Args& args) { return Copy(args[0].get(), 0); }

Value List(BuiltinContext&, Args& args) {
  Value list = Value::Adopt(MakeList());
  for (const Value& a : args) ListAppend(list.get(), a.get());
  return list;
}

constexpr Builtin kListBuiltins[] = {
    {"count", 1, 1, Count},
    {"getAt", 2, 2, GetAt},
    {"setAt", 3, 3, SetAt},
    {"append", 2, 2, Append},
    {"add", 2, 2, Add},
    {"addAt", 3, 3, AddAt},
    {"deleteAt", 2, 2, DeleteAt},
    {"getLast", 1, 1, GetLast},
    {"getOne", 2, 2, GetOne},
    {"getPos", 2, 2, GetPos},
    {"deleteOne", 2, 2, DeleteOne},
    {"getProp", 2, 2, GetProp},
    {"getaProp", 2, 2, GetaProp},
    {"setaProp", 3, 3, SetaProp},
    {"setProp", 3, 3, SetProp},
    {"addProp", 3, 3, AddProp},
    {"deleteProp", 2, 2, DeleteProp},
    {"getPropAt", 2, 2, GetPropAt},
    {"findPos", 2, 2, FindPos},
    {"sort", 1, 1, Sort},
    {"duplicate", 1, 1, Duplicate},
    {"list", 0, kAnyCount, List},
};

}  // namespace

std::span<const Builtin> ListBuiltins() { return kListBuiltins; }

}  // namespace host::lingo
