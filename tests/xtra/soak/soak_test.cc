// Tracking and the whole masking pipeline over many lock-step frames of the synthetic camera,
// through the real dispatch and the real capture window: resident memory must stay flat once
// the warm-up is over. VELANTOR_SOAK_FRAMES sets the number of frames (10,000 by default).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tests/xtra/xtra_fixture.h"
#include "vfw/capture_drivers.h"
#include "vfw/vfw_bitmap.h"

namespace velantor_test {
namespace {

using host::Value;

constexpr long kMostGrowthKiB = 1024;

// The process's resident memory, from /proc; -1 when it cannot be read.
long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

int SoakFrames() {
  const char* given = std::getenv("VELANTOR_SOAK_FRAMES");
  const long frames = given != nullptr ? std::strtol(given, nullptr, 10) : 10'000;
  return static_cast<int>(std::clamp(frames, 100L, 10'000'000L));
}

Value IntegerList(const std::vector<std::int32_t>& numbers) {
  Value list = Value::Adopt(host::MakeList());
  for (const std::int32_t n : numbers) {
    Value element = Value::Adopt(host::MakeInteger(n));
    host::ListAppend(list.get(), element.get());
  }
  return list;
}

class SoakTest : public LockStepCaptureTest {
 protected:
  void SetUp() override {
    LockStepCaptureTest::SetUp();
    vfw::SetCaptureDrivers({[] { return vfw::MakeSyntheticCamera(); }});
  }

  void Call(MoaLong selector, const std::vector<Value>& args = {}) {
    ASSERT_EQ(CallMethod(cam_, selector, args).code, kMoaErr_NoErr) << "selector " << selector;
  }

  // One movie frame: the next camera frame, then what a tracking and masking movie does with
  // it. Every 50th frame is also grabbed into the cast, replacing the member's picture.
  void PlayFrame(int frame) {
    vfw::AdvanceCaptureClock();
    const Value whole = Value::Adopt(host::MakeRect(MoaRect{0, 0, 240, 320}));
    Call(velantor::kSelectorTrackColor, {Int(230), Int(20), Int(20)});
    Call(velantor::kSelectorTrackChangeBlobs, {Int(200), Int(0), Int(2)});
    Call(velantor::kSelectorTrackColorBlobs, {Int(230), Int(20), Int(20), Int(60), Int(2)});
    Call(velantor::kSelectorTrackPattern,
         {Value::Adopt(host::MakeRect(MoaRect{100, 140, 116, 156})), whole});
    Call(velantor::kSelectorGetAllGrays, {Value::Adopt(host::MakeRect(MoaRect{0, 0, 8, 8}))});
    Call(velantor::kSelectorRemember);
    Call(velantor::kSelectorMaskRemoveBackground, {Int(40)});
    Call(velantor::kSelectorMaskRemoveColor, {Int(40), Int(230), Int(20), Int(20)});
    Call(velantor::kSelectorShowVideo, {whole, whole});
    Call(velantor::kSelectorMaskShowMask, {whole, whole});
    if (frame % 50 == 0) {
      Call(velantor::kSelectorGrabToCast, {Int(3)});
      Call(velantor::kSelectorMaskGrabToCast, {Int(4)});
    }
  }
};

TEST_F(SoakTest, TrackingAndFullMaskingKeepResidentMemoryFlat) {
  const int frames = SoakFrames();
  const int warm_up = std::min(1000, frames / 10);
  ASSERT_GT(ResidentKiB(), 0) << "no /proc/self/status to read";

  // A picture fill for the removed areas, every refinement on.
  std::vector<std::uint8_t> picture(40 + 960 * 240, 0x3C);
  const BITMAPINFOHEADER header{40, 320, 240, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  std::memcpy(picture.data(), &header, sizeof header);
  ASSERT_TRUE(host_.SetMemberPicture(2, picture).ok());
  Call(velantor::kSelectorInitVideo, {Int(320), Int(240), Int(1)});
  vfw::AdvanceCaptureClock();
  Call(velantor::kSelectorMaskSetBackground);
  Call(velantor::kSelectorMaskSetMaskFill, {IntegerList({3, 2})});
  Call(velantor::kSelectorMaskSetForegroundFill, {IntegerList({0})});
  Call(velantor::kSelectorMaskEditCloseHoles, {Int(2)});
  Call(velantor::kSelectorMaskEditGrowShrink, {Int(1)});
  Call(velantor::kSelectorMaskEditMakeOutline, {Int(1)});
  Call(velantor::kSelectorMaskEditSoftEdge, {Int(1)});

  long after_warm_up = 0;
  for (int frame = 1; frame <= frames; ++frame) {
    ASSERT_NO_FATAL_FAILURE(PlayFrame(frame));
    if (frame == warm_up) after_warm_up = ResidentKiB();
  }
  const long at_end = ResidentKiB();
  RecordProperty("resident_kib_after_warm_up", static_cast<int>(after_warm_up));
  RecordProperty("resident_kib_at_end", static_cast<int>(at_end));
  EXPECT_LE(at_end - after_warm_up, kMostGrowthKiB)
      << frames << " frames: " << after_warm_up << " KiB after " << warm_up << " frames, " << at_end
      << " KiB at the end";
  std::printf("soak: %d frames, resident memory %ld KiB after %d frames, %ld KiB at the end\n",
              frames, after_warm_up, warm_up, at_end);
}

}  // namespace
}  // namespace velantor_test
