#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "vfw/capture_drivers.h"

namespace {

using Formats = vfw::SyntheticCameraOptions::Formats;

std::unique_ptr<vfw::CaptureDriver> ConnectedCamera(vfw::SyntheticCameraOptions options = {}) {
  auto camera = vfw::MakeSyntheticCamera(options);
  std::string error;
  EXPECT_TRUE(camera->Connect(&error)) << error;
  return camera;
}

std::vector<std::uint8_t> NextFrame(vfw::CaptureDriver& camera) {
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(camera.CurrentFormat().ImageBytes()));
  std::string error;
  EXPECT_EQ(camera.ReadFrame(frame.data(), frame.size(), &error), vfw::ReadResult::kFrame) << error;
  return frame;
}

TEST(SyntheticCameraTest, StartsAt320By240InItsNativeDepthAt30FramesPerSecond) {
  EXPECT_EQ(ConnectedCamera()->CurrentFormat(), (vfw::FrameFormat{320, 240, 24, 0}));
  EXPECT_EQ(ConnectedCamera({1, Formats::kRgb16Only})->CurrentFormat(),
            (vfw::FrameFormat{320, 240, 16, 0}));
  EXPECT_EQ(ConnectedCamera()->FramesPerSecond(), 30);
  EXPECT_EQ(vfw::FrameFormat({320, 240, 24, 0}).ImageBytes(), 320 * 240 * 3);
  EXPECT_EQ(vfw::FrameFormat({15, 2, 24, 0}).RowBytes(), 48) << "rows pad to 4 bytes";
}

struct NegotiationCase {
  const char* name;
  Formats formats;
  vfw::FrameFormat asked;
  bool accepted;
  vfw::FrameFormat delivered;  // What the camera delivers afterwards.
};

class SyntheticCameraNegotiationTest : public ::testing::TestWithParam<NegotiationCase> {};

TEST_P(SyntheticCameraNegotiationTest, AcceptsAdjustsOrRefuses) {
  const NegotiationCase& c = GetParam();
  auto camera = ConnectedCamera({1, c.formats});
  const vfw::FrameFormat before = camera->CurrentFormat();
  vfw::FrameFormat format = c.asked;
  EXPECT_EQ(camera->Negotiate(&format), c.accepted);
  EXPECT_EQ(format, c.accepted ? c.delivered : c.asked) << "a refusal leaves the request as asked";
  EXPECT_EQ(camera->CurrentFormat(), c.accepted ? c.delivered : before);
  EXPECT_EQ(NextFrame(*camera).size(),
            static_cast<std::size_t>(camera->CurrentFormat().ImageBytes()));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SyntheticCameraNegotiationTest,
    ::testing::Values(
        NegotiationCase{"Rgb24", Formats::kRgb24And32, {160, 120, 24, 0}, true, {160, 120, 24, 0}},
        NegotiationCase{"Rgb32", Formats::kRgb24And32, {33, 17, 32, 0}, true, {33, 17, 32, 0}},
        NegotiationCase{"Smallest", Formats::kRgb24And32, {1, 1, 24, 0}, true, {1, 1, 24, 0}},
        NegotiationCase{
            "Largest", Formats::kRgb24And32, {640, 480, 24, 0}, true, {640, 480, 24, 0}},
        NegotiationCase{"TooWide", Formats::kRgb24And32, {641, 480, 24, 0}, false, {}},
        NegotiationCase{"TooTall", Formats::kRgb24And32, {640, 481, 24, 0}, false, {}},
        NegotiationCase{"ZeroWidth", Formats::kRgb24And32, {0, 10, 24, 0}, false, {}},
        NegotiationCase{"NegativeHeight", Formats::kRgb24And32, {10, -10, 24, 0}, false, {}},
        NegotiationCase{"Rgb16OnStandard", Formats::kRgb24And32, {16, 16, 16, 0}, false, {}},
        NegotiationCase{"Compressed", Formats::kRgb24And32, {16, 16, 24, 1}, false, {}},
        NegotiationCase{
            "Only16Takes16", Formats::kRgb16Only, {40, 30, 16, 0}, true, {40, 30, 16, 0}},
        NegotiationCase{"Only16Refuses24", Formats::kRgb16Only, {40, 30, 24, 0}, false, {}},
        NegotiationCase{"Only16Refuses32", Formats::kRgb16Only, {40, 30, 32, 0}, false, {}},
        NegotiationCase{
            "StepsRoundDown", Formats::kSizesInStepsOf16, {100, 75, 24, 0}, true, {96, 64, 24, 0}},
        NegotiationCase{"StepsKeepMultiples",
                        Formats::kSizesInStepsOf16,
                        {320, 240, 32, 0},
                        true,
                        {320, 240, 32, 0}},
        NegotiationCase{
            "StepsAtLeast16", Formats::kSizesInStepsOf16, {5, 1, 24, 0}, true, {16, 16, 24, 0}},
        NegotiationCase{
            "StepsStillRefuseTooWide", Formats::kSizesInStepsOf16, {700, 100, 24, 0}, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SyntheticCameraTest, FramesDependOnlyOnSeedAndFrameNumberCountedFromConnect) {
  auto first = ConnectedCamera({5});
  auto second = ConnectedCamera({5});
  auto other = ConnectedCamera({6});
  const auto frame0 = NextFrame(*first);
  EXPECT_EQ(NextFrame(*second), frame0);
  EXPECT_NE(NextFrame(*other), frame0);
  const auto frame1 = NextFrame(*first);
  EXPECT_NE(frame1, frame0) << "the ball and the figure move";
  first->Disconnect();
  std::string error;
  ASSERT_TRUE(first->Connect(&error));
  EXPECT_EQ(NextFrame(*first), frame0) << "a reconnected camera starts its run again";
}

TEST(SyntheticCameraTest, ThirtyTwoBitFramesCarry255InTheFourthByte) {
  auto camera = ConnectedCamera();
  vfw::FrameFormat format{21, 13, 32, 0};
  ASSERT_TRUE(camera->Negotiate(&format));
  const auto frame = NextFrame(*camera);
  ASSERT_EQ(frame.size(), 21u * 13u * 4u);
  for (std::size_t i = 3; i < frame.size(); i += 4) ASSERT_EQ(frame[i], 255) << i;
}

TEST(SyntheticCameraTest, InputsAreTheScenes) {
  auto camera = ConnectedCamera();
  EXPECT_EQ(camera->Inputs(),
            (std::vector<std::string>{"ball and figure", "ball only", "empty background"}));
  EXPECT_FALSE(camera->ChooseInput(3));
  const auto moving0 = NextFrame(*camera);
  ASSERT_TRUE(camera->ChooseInput(2));
  const auto empty1 = NextFrame(*camera);
  EXPECT_EQ(NextFrame(*camera), empty1) << "nothing moves in front of the empty background";
  EXPECT_NE(empty1, moving0);
}

TEST(SyntheticCameraTest, ReadFrameFailsWhenDisconnectedOrGivenTooLittleRoom) {
  auto camera = vfw::MakeSyntheticCamera();
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(camera->CurrentFormat().ImageBytes()));
  std::string error;
  EXPECT_EQ(camera->ReadFrame(frame.data(), frame.size(), &error), vfw::ReadResult::kFailed);
  EXPECT_FALSE(error.empty());
  ASSERT_TRUE(camera->Connect(&error));
  error.clear();
  EXPECT_EQ(camera->ReadFrame(frame.data(), frame.size() - 1, &error), vfw::ReadResult::kFailed);
  EXPECT_FALSE(error.empty());
}

}  // namespace
