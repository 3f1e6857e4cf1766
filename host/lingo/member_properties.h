// The properties of a cast member as Lingo reads and sets them: `member(3).width`, `the name
// of member 3`, `set the regPoint of member 3 to point(0, 0)`. Each property belongs to some
// kinds of member; asking it of another kind, setting one the member keeps itself, or giving
// a value of the wrong kind is a script error naming the member and the property.
#pragma once

#include <string_view>

#include "host/cast/cast_member.h"
#include "host/values/symbol_table.h"
#include "host/values/value.h"

namespace host::lingo {

// The property `name` of `member`. An empty member (type #empty) answers its number, its type
// and an empty name, and refuses the rest.
Value MemberProperty(const cast::CastMember& member, std::string_view name, SymbolTable& symbols);

// Sets the property `name` of `member` to `value`, changing nothing when it refuses. An empty
// member takes nothing: it is made with new() first.
void SetMemberProperty(cast::CastMember& member, std::string_view name, const MoaMmValue& value,
                       SymbolTable& symbols);

}  // namespace host::lingo
