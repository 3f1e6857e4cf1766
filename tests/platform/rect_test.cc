#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "win/win_rect.h"

// Beside RECT, in the global namespace, where GoogleTest's comparisons and printing look.
static bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

static std::ostream& operator<<(std::ostream& out, const RECT& r) {
  return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

constexpr RECT kZero{0, 0, 0, 0};
constexpr RECT kPoison{-99, -99, -99, -99};

TEST(RectTest, EmptinessTakesRightAndBottomAsExclusive) {
  struct Case {
    RECT rect;
    BOOL empty;
  };
  const Case cases[] = {
      {{0, 0, 1, 1}, FALSE},
      {{0, 0, 0, 1}, TRUE},  // no width
      {{0, 0, 1, 0}, TRUE},  // no height
      {{5, 0, 4, 1}, TRUE},  // inverted horizontally
      {{0, 5, 1, 4}, TRUE},  // inverted vertically
      {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, FALSE},
      {{INT_MAX, INT_MIN, INT_MIN, INT_MAX}, TRUE},
  };
  for (const Case& c : cases) EXPECT_EQ(IsRectEmpty(&c.rect), c.empty) << c.rect;
}

TEST(RectTest, SetRectStoresValuesAsGiven) {
  RECT rect = kPoison;
  EXPECT_TRUE(SetRect(&rect, 9, 8, 1, 2));
  EXPECT_EQ(rect, (RECT{9, 8, 1, 2})) << "not normalised";
  EXPECT_TRUE(SetRect(&rect, INT_MIN, INT_MAX, INT_MAX, INT_MIN));
  EXPECT_EQ(rect, (RECT{INT_MIN, INT_MAX, INT_MAX, INT_MIN}));
}

struct PairCase {
  const char* what;
  RECT a;
  RECT b;
  BOOL answer;
  RECT result;
};

// Both operand orders give the same answer and the same rect, written over a poisoned one.
void ExpectEitherOrder(BOOL (*operation)(RECT*, const RECT*, const RECT*), const PairCase& c) {
  RECT dst = kPoison;
  EXPECT_EQ(operation(&dst, &c.a, &c.b), c.answer) << c.what;
  EXPECT_EQ(dst, c.result) << c.what;
  RECT swapped = kPoison;
  EXPECT_EQ(operation(&swapped, &c.b, &c.a), c.answer) << c.what << ", swapped";
  EXPECT_EQ(swapped, c.result) << c.what << ", swapped";
}

TEST(RectTest, IntersectionIsTheCommonPartOfTwoNonEmptyRects) {
  const PairCase cases[] = {
      {"overlap", {0, 0, 10, 10}, {5, 4, 15, 12}, TRUE, {5, 4, 10, 10}},
      {"one inside the other", {0, 0, 10, 10}, {2, 3, 4, 5}, TRUE, {2, 3, 4, 5}},
      {"identical", {1, 2, 3, 4}, {1, 2, 3, 4}, TRUE, {1, 2, 3, 4}},
      {"one cell in common", {0, 0, 6, 6}, {5, 5, 9, 9}, TRUE, {5, 5, 6, 6}},
      {"touching side by side", {0, 0, 5, 5}, {5, 0, 9, 5}, FALSE, kZero},
      {"touching one above the other", {0, 0, 5, 5}, {0, 5, 5, 9}, FALSE, kZero},
      {"touching corners", {0, 0, 5, 5}, {5, 5, 9, 9}, FALSE, kZero},
      {"apart", {0, 0, 2, 2}, {7, 7, 9, 9}, FALSE, kZero},
      {"overlapping in x only", {0, 0, 10, 2}, {5, 3, 15, 6}, FALSE, kZero},
      {"first empty inside second", {3, 3, 3, 8}, {0, 0, 10, 10}, FALSE, kZero},
      {"second inverted across first", {0, 0, 10, 10}, {8, 2, 2, 8}, FALSE, kZero},
      {"both empty", {0, 0, 0, 0}, {0, 0, 0, 0}, FALSE, kZero},
      {"extremes", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {-1, -2, 3, 4}, TRUE, {-1, -2, 3, 4}},
      {"extremes against extremes",
       {INT_MIN, INT_MIN, 0, INT_MAX},
       {-1, INT_MIN, INT_MAX, INT_MAX},
       TRUE,
       {-1, INT_MIN, 0, INT_MAX}},
      {"extremes touching", {INT_MIN, 0, 0, 1}, {0, 0, INT_MAX, 1}, FALSE, kZero},
  };
  for (const PairCase& c : cases) ExpectEitherOrder(IntersectRect, c);
}

TEST(RectTest, UnionIgnoresEmptyOperands) {
  const PairCase cases[] = {
      {"overlap", {0, 0, 10, 10}, {5, 4, 15, 12}, TRUE, {0, 0, 15, 12}},
      {"apart", {0, 0, 2, 2}, {7, 8, 9, 10}, TRUE, {0, 0, 9, 10}},
      {"one inside the other", {0, 0, 10, 10}, {2, 3, 4, 5}, TRUE, {0, 0, 10, 10}},
      {"first empty far away", {-50, -50, -50, 90}, {1, 2, 3, 4}, TRUE, {1, 2, 3, 4}},
      {"second inverted", {1, 2, 3, 4}, {90, 90, -90, -90}, TRUE, {1, 2, 3, 4}},
      {"both empty", {1, 1, 1, 5}, {2, 9, 8, 9}, FALSE, kZero},
      {"extremes",
       {INT_MIN, 0, 1, 1},
       {0, INT_MIN, INT_MAX, 2},
       TRUE,
       {INT_MIN, INT_MIN, INT_MAX, 2}},
  };
  for (const PairCase& c : cases) ExpectEitherOrder(UnionRect, c);
}

TEST(RectTest, DestinationMayBeAnOperand) {
  RECT a{0, 0, 10, 10};
  const RECT b{5, 5, 20, 20};
  EXPECT_TRUE(IntersectRect(&a, &a, &b));
  EXPECT_EQ(a, (RECT{5, 5, 10, 10}));

  RECT c{0, 0, 10, 10};
  const RECT d{5, 5, 20, 20};
  EXPECT_TRUE(UnionRect(&c, &d, &c));
  EXPECT_EQ(c, (RECT{0, 0, 20, 20}));
}

TEST(RectTest, NullPointersAnswerFalseAndWriteNothing) {
  const RECT some{0, 0, 4, 4};
  RECT dst = kPoison;
  EXPECT_FALSE(SetRect(nullptr, 1, 2, 3, 4));
  EXPECT_FALSE(IsRectEmpty(nullptr));
  EXPECT_FALSE(IntersectRect(nullptr, &some, &some));
  EXPECT_FALSE(IntersectRect(&dst, nullptr, &some));
  EXPECT_FALSE(IntersectRect(&dst, &some, nullptr));
  EXPECT_FALSE(UnionRect(nullptr, &some, &some));
  EXPECT_FALSE(UnionRect(&dst, nullptr, &some));
  EXPECT_FALSE(UnionRect(&dst, &some, nullptr));
  EXPECT_EQ(dst, kPoison);
}

}  // namespace
