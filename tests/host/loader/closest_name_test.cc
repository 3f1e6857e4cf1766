// The "did you mean" suggestion: near slips get the known name, anything farther gets none.
#include "host/loader/closest_name.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace host {
namespace {

constexpr std::array<std::string_view, 8> kNames = {
    "InitVideo", "InitVideoSource", "Velantor",        "frames",
    "fps",       "TrackColor",      "maskSetMaskFill", "every"};

struct SuggestionCase {
  const char* typed;
  const char* expected;  // "" for no suggestion
};

class ClosestNameTest : public ::testing::TestWithParam<SuggestionCase> {};

TEST_P(ClosestNameTest, SuggestsOnlyNearNames) {
  EXPECT_EQ(ClosestName(GetParam().typed, kNames), GetParam().expected);
}

const SuggestionCase kCases[] = {
    {"Velanter", "Velantor"},      // one letter changed
    {"velantor", "Velantor"},      // case alone is no difference
    {"InitVidoe", "InitVideo"},    // two neighbours swapped count as one edit
    {"initvdeo", "InitVideo"},     // a letter dropped, any case
    {"InitVideoo", "InitVideo"},   // a letter added; the nearer of two candidates
    {"TrakColour", "TrackColor"},  // two edits in a long name
    {"maskSetMaskFil", "maskSetMaskFill"},
    {"frmaes", "frames"},
    {"fsp", "fps"},  // short names allow one edit
    {"fpx", "fps"},
    {"ps", "fps"},
    {"frobnicate", ""},  // nothing near
    {"fp", "fps"},
    {"f", ""},  // one letter is two edits from "fps"
    {"every1", "every"},
    {"evry2x", ""},  // three edits in a six-letter name is too many
    {"TrkClr", ""},
    {"", ""},  // nothing typed
};
INSTANTIATE_TEST_SUITE_P(Names, ClosestNameTest, ::testing::ValuesIn(kCases));

TEST(ClosestNameTest, FirstOfEquallyNearCandidatesWins) {
  constexpr std::array<std::string_view, 2> names = {"cat", "car"};
  EXPECT_EQ(ClosestName("cax", names), "cat");
  constexpr std::array<std::string_view, 2> reversed = {"car", "cat"};
  EXPECT_EQ(ClosestName("cax", reversed), "car");
}

TEST(ClosestNameTest, VeryLongNamesAreNotComparedAndNothingBreaks) {
  const std::string huge(100000, 'a');
  const std::array<std::string_view, 2> names = {huge, "aaa"};
  EXPECT_EQ(ClosestName(huge, names), "");
  EXPECT_EQ(ClosestName("aab", names), "aaa");
}

TEST(ClosestNameTest, DidYouMeanQuotesTheSuggestionOrSaysNothing) {
  EXPECT_EQ(DidYouMean("Velanter", kNames, "\""), " (did you mean \"Velantor\"?)");
  EXPECT_EQ(DidYouMean("InitVidoe", kNames), " (did you mean 'InitVideo'?)");
  EXPECT_EQ(DidYouMean("frobnicate", kNames), "");
}

}  // namespace
}  // namespace host
