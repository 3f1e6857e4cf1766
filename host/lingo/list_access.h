// Elements and properties of Lingo values: list and property-list elements counted from 1,
// the coordinates of points and rects, and the properties `.locH`, `.width`, `.count` etc.
// Lists change in place (they are shared by reference); points and rects are values, so a
// change answers a new one for the caller to store. Failures throw RuntimeFault.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/values/symbol_table.h"
#include "host/values/value.h"

namespace host::lingo {

// Linear lists.
std::size_t ListCount(const MoaMmValue& list);
// Element `position` (from 1); RuntimeFault outside 1..count.
Value ListGet(const MoaMmValue& list, std::int32_t position);
// setAt: past the end the list is padded with 0 up to the position, as Director does.
void ListSet(const MoaMmValue& list, std::int32_t position, const MoaMmValue& element);
// addAt: before `position`; past the end the list is padded with 0 first.
void ListInsert(const MoaMmValue& list, std::int32_t position, const MoaMmValue& element);
void ListErase(const MoaMmValue& list, std::int32_t position);

// Property lists. Properties compare as `=` does (symbols by identity, strings ignoring case).
// The position (from 0) of the first entry with that property, or -1.
std::ptrdiff_t PropFind(const MoaMmValue& list, const MoaMmValue& property);
// Replaces the first entry's value, or adds an entry at the end.
void PropSet(const MoaMmValue& list, const MoaMmValue& property, const MoaMmValue& value);

// x[i]: lists and property lists by position (a property list also by property), point[1..2],
// rect[1..4].
Value ElementOf(const MoaMmValue& container, const MoaMmValue& index);
// x[i] = v: lists and property lists change in place and the answer is the same list; a point
// or rect answers the changed copy.
Value WithElement(const Value& container, const MoaMmValue& index, const MoaMmValue& element);

// x.name and `the name of x`.
Value PropertyOf(const MoaMmValue& value, std::string_view name, SymbolTable& symbols);
// x.name = v, with the same rule as WithElement.
Value WithProperty(const Value& value, std::string_view name, const MoaMmValue& element,
                   SymbolTable& symbols);

}  // namespace host::lingo
