// Rectangle functions. A rectangle is empty when left >= right or top >= bottom; right and
// bottom are exclusive when rectangles are intersected. Every int value is allowed, INT_MIN
// and INT_MAX included. Given a null pointer for any rectangle, each function answers FALSE
// and writes nothing. The destination may be one of the operands.
#pragma once

#include "win/win_types.h"

VELANTOR_WIN_API BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
VELANTOR_WIN_API BOOL IsRectEmpty(const RECT* rect);
// The common part of a and b into *dst, TRUE; when there is none (either empty, or
// max(lefts) >= min(rights) or max(tops) >= min(bottoms)) *dst becomes (0, 0, 0, 0), FALSE.
VELANTOR_WIN_API BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b);
// The smallest rectangle holding both into *dst, TRUE. An empty operand is ignored; when both
// are empty *dst becomes (0, 0, 0, 0), FALSE.
VELANTOR_WIN_API BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b);
