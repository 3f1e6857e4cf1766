// Lingo's operators on values: arithmetic, comparison, truth. Every failure throws RuntimeFault
// with a message naming the operands' kinds.
#pragma once

#include <cstdint>
#include <string>

#include "host/lingo/syntax_tree.h"
#include "host/values/value.h"

namespace host::lingo {

// "an integer", "a list", ... for messages.
std::string KindName(const MoaMmValue& value);

bool IsNumber(const MoaMmValue& value);
double NumberOf(const MoaMmValue& value);
// An integer, or a float rounded half away from zero as integer() does; RuntimeFault for
// anything else and for a float outside 32 bits. `what` names the value in the message.
std::int32_t IntegerArgument(const MoaMmValue& value, const std::string& what);

// The truth of a condition: a number is true when not zero, VOID is false; any other kind is
// an error.
bool IsTrue(const MoaMmValue& value);

// + - * / mod on integers (32-bit, wrapping as Director's do; / truncates toward zero),
// floats (an integer with a float gives a float), points and rects (with each other, or
// with a number applied to every coordinate). Dividing by zero is an error.
Value Arithmetic(Operator op, const MoaMmValue& a, const MoaMmValue& b);
Value Negate(const MoaMmValue& value);

// `=`: numbers by value, strings ignoring case, points, rects and lists element by element,
// objects by identity. Values of other different kinds are unequal.
bool ValuesEqual(const MoaMmValue& a, const MoaMmValue& b);
// `<` and friends: numbers, or strings ignoring case. Negative, zero or positive.
int CompareValues(const MoaMmValue& a, const MoaMmValue& b);
// `contains` and `starts`, on strings, ignoring case.
bool TextContains(const MoaMmValue& text, const MoaMmValue& part);
bool TextStarts(const MoaMmValue& text, const MoaMmValue& part);

Value Boolean(bool truth);

}  // namespace host::lingo
