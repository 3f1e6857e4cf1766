// Only comparisons, never arithmetic, so every int value is safe, including INT_MIN and
// INT_MAX edges.
#include <algorithm>

#include "win/win_rect.h"

namespace {

bool Empty(const RECT& rect) { return rect.left >= rect.right || rect.top >= rect.bottom; }

}  // namespace

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
  if (rect == nullptr) return FALSE;
  *rect = RECT{left, top, right, bottom};
  return TRUE;
}

BOOL IsRectEmpty(const RECT* rect) {
  if (rect == nullptr) return FALSE;
  return Empty(*rect) ? TRUE : FALSE;
}

BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b) {
  if (dst == nullptr || a == nullptr || b == nullptr) return FALSE;
  // Computed before *dst is written, since dst may be a or b.
  const RECT common{std::max(a->left, b->left), std::max(a->top, b->top),
                    std::min(a->right, b->right), std::min(a->bottom, b->bottom)};
  if (Empty(*a) || Empty(*b) || Empty(common)) {
    *dst = RECT{0, 0, 0, 0};
    return FALSE;
  }
  *dst = common;
  return TRUE;
}

BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b) {
  if (dst == nullptr || a == nullptr || b == nullptr) return FALSE;
  const bool a_empty = Empty(*a);
  const bool b_empty = Empty(*b);
  if (a_empty && b_empty) {
    *dst = RECT{0, 0, 0, 0};
    return FALSE;
  }
  if (a_empty) {
    *dst = *b;
  } else if (b_empty) {
    *dst = *a;
  } else {
    *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom)};
  }
  return TRUE;
}
