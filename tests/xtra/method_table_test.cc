// The registered method table text: its shape, and the selector each method name gets.
#include "shell/method_table.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace velantor {
namespace {

std::vector<std::string> Lines() {
  std::vector<std::string> lines;
  std::istringstream in(kMethodTable);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(MethodTable, HasTheShapeDirectorParses) {
  const std::string text = kMethodTable;
  EXPECT_EQ(text.rfind("xtra Velantor -- ", 0), 0u) << "must begin with the xtra line";
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_EQ(text.find("\n\n"), std::string::npos);
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 32u);
  EXPECT_EQ(lines[1], "new object me");
  EXPECT_EQ(lines[29],
            "maskEditSoftEdge object me , int yesOrNo-- softens the edges around the mask 1 or "
            "0 ");
  EXPECT_EQ(lines[4],
            "GetGrays  object me, any listofpoints -- get the brightness (gray level 0-255)) "
            "value for the specified points");
  EXPECT_EQ(text.size(), 2826u);
}

TEST(MethodTable, LineOrderGivesTheSelectors) {
  const std::vector<std::pair<int, std::string>> expected = {
      {kSelectorInitVideo, "InitVideo"},
      {kSelectorGetColors, "GetColors"},
      {kSelectorGetGrays, "GetGrays"},
      {kSelectorGetAllColors, "GetAllColors"},
      {kSelectorGetAllGrays, "GetAllGrays"},
      {kSelectorShowVideo, "ShowVideo"},
      {kSelectorMaskShowMask, "maskShowMask"},
      {kSelectorCleanUp, "CleanUp"},
      {kSelectorMovieCaptureStart, "MovieCaptureStart"},
      {kSelectorMovieCaptureStop, "MovieCaptureStop"},
      {kSelectorTrackColor, "TrackColor"},
      {kSelectorVideoSettings, "VideoSettings"},
      {kSelectorStartPreview, "StartPreview"},
      {kSelectorStopPreview, "StopPreview"},
      {kSelectorRemember, "Remember"},
      {kSelectorTrackChangeBlobs, "TrackChangeBlobs"},
      {kSelectorTrackColorBlobs, "TrackColorBlobs"},
      {kSelectorGrabToCast, "GrabToCast"},
      {kSelectorMaskGrabToCast, "maskGrabToCast"},
      {kSelectorTrackPattern, "TrackPattern"},
      {kSelectorFlip, "Flip"},
      {kSelectorMaskRemoveBackground, "maskRemoveBackground"},
      {kSelectorMaskRemoveColor, "maskRemoveColor"},
      {kSelectorMaskSetBackground, "maskSetBackground"},
      {kSelectorMaskEditCloseHoles, "maskEditCloseHoles"},
      {kSelectorMaskEditGrowShrink, "maskEditGrowShrink"},
      {kSelectorMaskEditMakeOutline, "maskEditMakeOutline"},
      {kSelectorMaskEditSoftEdge, "maskEditSoftEdge"},
      {kSelectorMaskSetMaskFill, "maskSetMaskFill"},
      {kSelectorMaskSetForegroundFill, "maskSetForegroundFill"},
  };
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(expected.size(), 30u);
  for (const auto& [selector, name] : expected) {
    // Line 0 names the Xtra, line 1 is `new` (selector 0), so selector s is on line s + 1.
    const std::string& line = lines.at(static_cast<std::size_t>(selector) + 1);
    EXPECT_EQ(line.substr(0, line.find(' ')), name) << "selector " << selector;
    EXPECT_NE(line.find("object me"), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace velantor
