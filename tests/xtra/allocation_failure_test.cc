// Memory that runs out while the Xtra takes it: every block the Xtra keeps comes from the
// system's global memory, so the platform's switch that fails the nth GlobalAlloc reaches each
// one. The real velantor.xtra is loaded for each case and unloaded after it, so that every case
// starts with no buffer allocated and ends by checking that unloading gave every block back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "host/loader/xtra_registry.h"
#include "host/services/director_host.h"
#include "host/values/value.h"
#include "vfw/capture_drivers.h"
#include "win/platform_control.h"

namespace velantor_test {
namespace {

using host::Value;

Value Int(std::int32_t n) { return Value::Adopt(host::MakeInteger(n)); }
Value Point(MoaLong x, MoaLong y) { return Value::Adopt(host::MakePoint(MoaPoint{y, x})); }
Value List(std::initializer_list<Value> elements) {
  Value list = Value::Adopt(host::MakeList());
  for (const Value& element : elements) host::ListAppend(list.get(), element.get());
  return list;
}

// Blue, green, red of a 24-bit packed DIB's first stored pixel; all 0 when it has none.
struct FirstPixel {
  int blue = 0, green = 0, red = 0;
  bool operator==(const FirstPixel&) const = default;
};

FirstPixel FirstPixelOf(const std::vector<std::uint8_t>& dib) {
  if (dib.size() < 43) return {};
  return {dib[40], dib[41], dib[42]};
}

constexpr FirstPixel kRed{0, 0, 255};
constexpr FirstPixel kGreen{0, 255, 0};
constexpr FirstPixel kBlue{255, 0, 0};

constexpr std::int32_t kWidth = 320;
constexpr std::int32_t kHeight = 240;

// A 24-bit picture of one color the size of the frame, for the image fills (a smaller one
// would be padded with black at the bottom, where the first stored pixel lies).
std::vector<std::uint8_t> SolidPicture(FirstPixel color) {
  std::vector<std::uint8_t> dib(40 + kWidth * 3 * kHeight, 0);
  const std::int32_t header[] = {40, kWidth, kHeight};
  std::memcpy(dib.data(), header, sizeof header);
  dib[12] = 1;   // biPlanes
  dib[14] = 24;  // biBitCount
  for (int p = 0; p < kWidth * kHeight; ++p) {
    dib[40 + p * 3] = static_cast<std::uint8_t>(color.blue);
    dib[40 + p * 3 + 1] = static_cast<std::uint8_t>(color.green);
    dib[40 + p * 3 + 2] = static_cast<std::uint8_t>(color.red);
  }
  return dib;
}

constexpr int kFillMember = 7;
constexpr int kGrabMember = 5;

// One load of the real library with one instance, capturing from the synthetic camera in lock
// step.
class LoadedXtraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_.alerts().set_echo(false);
    vfw::SetCaptureClock(vfw::ClockMode::kLockStep);
    vfw::SetCaptureDrivers({[] { return vfw::MakeSyntheticCamera(); }});
    blocks_before_ = VelLiveGlobalBlockCount();
    registry_ = std::make_unique<host::XtraRegistry>(host_);
    ASSERT_TRUE(registry_->LoadFile(VELANTOR_XTRA_PATH).ok())
        << registry_->problems()[0].Describe();
    auto made = registry_->New("Velantor");
    ASSERT_TRUE(made.ok()) << made.error();
    cam_ = made.value();
    ASSERT_TRUE(host_.SetMemberPicture(kFillMember, SolidPicture(kBlue)).ok());
  }

  void TearDown() override {
    VelFailGlobalAlloc(0);
    if (registry_ == nullptr) return;
    if (cam_.kind() != host::ValueKind::kVoid) Call("CleanUp");
    cam_ = Value();
    ASSERT_TRUE(host_.SetMemberPicture(kFillMember, {}).ok());
    ASSERT_TRUE(host_.SetMemberPicture(kGrabMember, {}).ok());
    // Unloading destroys the frame store, which frees the buffers, the format block and the
    // fill images: nothing the Xtra took is left.
    EXPECT_EQ(registry_->UnloadIdle(), 1u);
    registry_.reset();
    EXPECT_EQ(VelLiveGlobalBlockCount(), blocks_before_);
    vfw::SetCaptureDrivers({});
    vfw::SetCaptureClock(vfw::ClockMode::kRealTime);
  }

  host::CallResult Call(std::string_view method, const std::vector<Value>& args = {}) {
    auto called = registry_->CallByName(cam_, method, args);
    EXPECT_TRUE(called.ok()) << called.error();
    if (!called.ok()) return {};
    EXPECT_EQ(called.value().code, kMoaErr_NoErr) << method;
    return called.value();
  }

  // InitVideo at kWidth x kHeight from the synthetic camera, then one delivered frame; answers the
  // alerts it showed.
  std::vector<std::string> StartVideo() {
    host_.alerts().Clear();
    Call("InitVideo", {Int(kWidth), Int(kHeight), Int(1)});
    vfw::AdvanceCaptureClock();
    return host_.alerts().alerts();
  }

  // What the masking methods composed last, as maskGrabToCast stores it.
  FirstPixel MaskedOutput() {
    Call("maskGrabToCast", {Int(kGrabMember)});
    return FirstPixelOf(host_.MemberPicture(kGrabMember));
  }

  // Whether the current frame can be read: a pixel query answers -1 for no frame.
  bool ReadsFrame() {
    const Value colors = Call("GetColors", {List({Point(0, 1)})}).result;
    return colors.kind() == host::ValueKind::kList && !host::ListOf(colors.get()).empty() &&
           host::IntegerOf(host::ListOf(colors.get())[0]) != -1;
  }

  // Whether change tracking has a reference frame: the fresh, black one differs from the
  // camera's picture everywhere, and without one nothing is ever marked.
  bool TracksChanges() {
    const Value blobs = Call("TrackChangeBlobs", {Int(1), Int(1), Int(0)}).result;
    return blobs.kind() == host::ValueKind::kList && !host::ListOf(blobs.get()).empty();
  }

  // Whether background removal composes: with the background just taken and every pixel
  // removed, the output is the green mask fill.
  bool RemovesBackground() {
    Call("maskSetMaskFill", {List({Int(1), Int(0), Int(255), Int(0)})});
    Call("maskSetBackground");
    Call("maskRemoveBackground", {Int(1000)});
    return MaskedOutput() == kGreen;
  }

  // Whether color removal composes: every pixel removed shows the red mask fill.
  bool RemovesColor() {
    Call("maskSetMaskFill", {List({Int(1), Int(255), Int(0), Int(0)})});
    Call("maskRemoveColor", {Int(1000), Int(0), Int(0), Int(0)});
    return MaskedOutput() == kRed;
  }

  host::DirectorHost host_;
  std::unique_ptr<host::XtraRegistry> registry_;
  Value cam_;
  std::uint32_t blocks_before_ = 0;
};

// What works after InitVideo failed to allocate one block.
struct Survivors {
  bool frame, changes, background, color;
  bool operator==(const Survivors&) const = default;
};

void PrintTo(const Survivors& s, std::ostream* os) {
  *os << "{frame " << s.frame << ", changes " << s.changes << ", background " << s.background
      << ", color " << s.color << "}";
}

struct BufferCase {
  const char* buffer;
  // The GlobalAlloc of the first InitVideo that fails.
  std::uint32_t nth;
  std::vector<std::string> alerts;
  Survivors survivors;
};

void PrintTo(const BufferCase& c, std::ostream* os) { *os << c.buffer; }

constexpr Survivors kAll{true, true, true, true};

class InitVideoOutOfMemoryTest : public LoadedXtraTest,
                                 public ::testing::WithParamInterface<BufferCase> {};

TEST_P(InitVideoOutOfMemoryTest, AlertsThenAnswersNoFrameUntilALaterStartAllocatesIt) {
  const BufferCase& c = GetParam();
  VelFailGlobalAlloc(c.nth);
  EXPECT_EQ(StartVideo(), c.alerts);
  VelFailGlobalAlloc(0);
  const Survivors after{ReadsFrame(), TracksChanges(), RemovesBackground(), RemovesColor()};
  EXPECT_EQ(after, c.survivors);

  // The next start allocates what is missing and shows no alert.
  EXPECT_TRUE(StartVideo().empty());
  const Survivors retried{ReadsFrame(), TracksChanges(), RemovesBackground(), RemovesColor()};
  EXPECT_EQ(retried, kAll);
}

// The allocations of the first InitVideo, in order: the format block, the three buffers the
// current frame rotates through between the capture thread and the methods (one alert for
// them), then olddata, background, mask, castmember and last.
INSTANTIATE_TEST_SUITE_P(
    EachBuffer, InitVideoOutOfMemoryTest,
    ::testing::Values(
        // Without a format block nothing is negotiated, but the requested size is the camera's.
        BufferCase{"bmi",
                   1,
                   {"Couldn't allocate memory for buffer #1", "Couldn't set requested size"},
                   kAll},
        BufferCase{"data_ptr, first of three",
                   2,
                   {"Couldn't allocate memory for buffer #2"},
                   {false, false, false, false}},
        BufferCase{"data_ptr, last of three",
                   4,
                   {"Couldn't allocate memory for buffer #2"},
                   {false, false, false, false}},
        BufferCase{"olddata_ptr",
                   5,
                   {"Couldn't allocate memory for buffer #3"},
                   {true, false, true, true}},
        BufferCase{"background_ptr",
                   6,
                   {"Couldn't allocate memory for buffer #4"},
                   {true, true, false, true}},
        // The composed frame has nowhere to go, so no masking shows.
        BufferCase{
            "mask_ptr", 7, {"Couldn't allocate memory for buffer #4"}, {true, true, false, false}},
        // Nothing reads castmember_ptr.
        BufferCase{"castmember_ptr", 8, {"Couldn't allocate memory for buffer #5"}, kAll},
        BufferCase{
            "last_ptr", 9, {"Couldn't allocate memory for buffer #6"}, {true, true, false, false}}),
    [](const ::testing::TestParamInfo<BufferCase>& info) {
      return "Allocation" + std::to_string(info.param.nth);
    });

// An image fill takes the member's picture from the host (one block) and converts it into an
// image of its own, allocated by the layer's first image fill (a second block).
struct FillCase {
  const char* name;
  const char* setter;
  // The fill of the other layer, which must not hide the one under test.
  std::vector<std::int32_t> other;
  std::uint32_t nth;
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class FillOutOfMemoryTest : public LoadedXtraTest, public ::testing::WithParamInterface<FillCase> {
 protected:
  // Sets the layer under test to the blue picture and removes every pixel; answers what the
  // output shows.
  FirstPixel ComposeWithImageFill() {
    Call(GetParam().setter, {List({Int(3), Int(kFillMember)})});
    Call("maskRemoveColor", {Int(1000), Int(0), Int(0), Int(0)});
    return MaskedOutput();
  }
};

TEST_P(FillOutOfMemoryTest, TheLayerHasNoImageLosesNoBlockAndTheNextFillTakesIt) {
  const FillCase& c = GetParam();
  ASSERT_TRUE(StartVideo().empty());
  const char* other =
      std::string_view(c.setter) == "maskSetMaskFill" ? "maskSetForegroundFill" : "maskSetMaskFill";
  Value otherFill = List({});
  for (std::int32_t element : c.other) host::ListAppend(otherFill.get(), Int(element).get());
  Call(other, {otherFill});

  const std::uint32_t blocks = VelLiveGlobalBlockCount();
  const std::uint32_t beeps = VelBeepCount();
  VelFailGlobalAlloc(c.nth);
  const FirstPixel without = ComposeWithImageFill();
  VelFailGlobalAlloc(0);
  // The layer wrote nothing: the live video shows, not the picture.
  EXPECT_NE(without, kBlue);
  // Only a picture the host could not copy is told, by the beep MemberToDIB sounds.
  EXPECT_EQ(VelBeepCount(), beeps + (c.nth == 1 ? 1 : 0));
  EXPECT_TRUE(host_.alerts().alerts().empty());
  // The host's copy was freed even when the fill had no memory to convert it into: the only
  // new block is the grabbed member's picture.
  EXPECT_EQ(VelLiveGlobalBlockCount(), blocks + 1);

  EXPECT_EQ(ComposeWithImageFill(), kBlue);
}

INSTANTIATE_TEST_SUITE_P(
    EachLayer, FillOutOfMemoryTest,
    ::testing::Values(
        // The mask layer covers every removed pixel; the foreground is the live video.
        FillCase{"MaskPictureCopy", "maskSetMaskFill", {0}, 1},
        FillCase{"MaskImage", "maskSetMaskFill", {0}, 2},
        // The foreground covers the whole frame; a mask fill of type 5 writes nothing over it.
        FillCase{"ForegroundPictureCopy", "maskSetForegroundFill", {5}, 1},
        FillCase{"ForegroundImage", "maskSetForegroundFill", {5}, 2}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return info.param.name; });

}  // namespace
}  // namespace velantor_test
