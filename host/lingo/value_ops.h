// Lingo's operators on values: arithmetic, comparison, truth. Every failure throws RuntimeFault
// with a message naming the operands' kinds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/lingo/syntax_tree.h"
#include "host/values/coordinates.h"
#include "host/values/symbol_table.h"
#include "host/values/value.h"

namespace host::lingo {

// "an integer", "a list", ... for messages.
std::string KindName(const MoaMmValue& value);

bool IsNumber(const MoaMmValue& value);
double NumberOf(const MoaMmValue& value);
// An integer, or a float rounded half away from zero as integer() does; RuntimeFault for
// anything else and for a float outside 32 bits. `what` names the value in the message.
std::int32_t IntegerArgument(const MoaMmValue& value, const std::string& what);
// A point's or rect's coordinate as a script gives it: the integer or float it is (Director 8
// and later keep floats); RuntimeFault for anything else, `what` naming the coordinate.
Coordinate CoordinateArgument(const MoaMmValue& value, std::string_view what);

// The number written in text, ignoring blanks around it ("42" an integer, "1.5" and "1e3"
// floats), as arithmetic and comparison read numeric strings; VOID when the text is no number.
Value NumberInText(std::string_view text);

// The truth of a condition: a number is true when not zero, VOID is false; any other kind is
// an error.
bool IsTrue(const MoaMmValue& value);

// + - * / mod on integers (32-bit, wrapping as Director's do; / truncates toward zero and mod
// takes the sign of the left side), floats (an integer with a float gives a float; mod rounds
// floats to integers first), numeric strings (as the number they hold), VOID (as the integer
// 0, beside anything but symbols, objects and text that holds no number), points and rects (with
// each other, or with a number applied to every coordinate) and lists (element by element, two
// linear lists up to the shorter one's length). Dividing by zero is an error.
Value Arithmetic(Operator op, const MoaMmValue& a, const MoaMmValue& b);
Value Negate(const MoaMmValue& value);

// `=`: numbers by value (a numeric string as its number, VOID as 0), strings ignoring case,
// points, rects and lists element by element, references to sprites and members by what they
// name, other objects by identity. Values of other different kinds are unequal.
bool ValuesEqual(const MoaMmValue& a, const MoaMmValue& b);
// `=` with strings compared case and all: how getOne, getPos and deleteOne find a value.
bool ValuesMatch(const MoaMmValue& a, const MoaMmValue& b);
// `<` and friends: numbers (a numeric string as its number, VOID as 0), strings in Director's
// order (host/lingo/lingo_text.h), a number and other text as text. Negative, zero or positive.
int CompareValues(const MoaMmValue& a, const MoaMmValue& b);
// The order of `sort`: numbers, then strings, then symbols by name, then the other kinds;
// total, so that any list sorts.
int SortOrder(const MoaMmValue& a, const MoaMmValue& b, const SymbolTable& symbols);
// `contains` and `starts`, on strings, ignoring case.
bool TextContains(const MoaMmValue& text, const MoaMmValue& part);
bool TextStarts(const MoaMmValue& text, const MoaMmValue& part);

// Lingo's TRUE (1) or FALSE (0).
Value Boolean(bool truth);
// An integer value; a wider number is cut to its low 32 bits, as Lingo's integers wrap.
Value Integer(std::int64_t n);
// A string value.
Value Text(std::string_view text);

}  // namespace host::lingo
