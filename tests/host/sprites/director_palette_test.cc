// The palette indices scripts give colours by.
#include "host/sprites/director_palette.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace sprites {
namespace {

struct PaletteCase {
  int index;
  stage::StageColor color;
};

TEST(DirectorPaletteTest, KnownIndicesNameTheirColours) {
  const PaletteCase cases[] = {
      {0, {255, 255, 255}},       // white, the first of the cube
      {1, {255, 255, 204}},       // blue steps fastest
      {6, {255, 204, 255}},       // then green
      {36, {204, 255, 255}},      // then red
      {35, {255, 0, 0}},          // the last of the first red plane
      {214, {0, 0, 51}},          // the cube's last, black left out
      {215, {0xEE, 0, 0}},        // the red ramp
      {224, {0x11, 0, 0}},        //
      {225, {0, 0xEE, 0}},        // green
      {235, {0, 0, 0xEE}},        // blue
      {245, {0xEE, 0xEE, 0xEE}},  // grey
      {254, {0x11, 0x11, 0x11}},  //
      {255, {0, 0, 0}},           // black
  };
  for (const PaletteCase& c : cases) {
    EXPECT_EQ(PaletteColor(c.index), c.color) << "index " << c.index;
  }
}

TEST(DirectorPaletteTest, EveryIndexNamesAColourOfItsOwn) {
  std::set<std::tuple<int, int, int>> seen;
  for (int index = 0; index < kPaletteSize; ++index) {
    const stage::StageColor c = PaletteColor(index);
    EXPECT_TRUE(seen.emplace(c.red, c.green, c.blue).second) << "index " << index;
  }
}

}  // namespace
}  // namespace sprites
