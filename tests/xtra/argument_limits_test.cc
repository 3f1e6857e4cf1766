// Every integer a method reads, at the 32-bit limits, through the real dispatch: each argument
// (and each coordinate of a point or rect, each element of a fill list) in turn takes
// INT32_MIN, INT32_MAX, -1 and 0 while the others hold ordinary values. No call may crash,
// read or write out of bounds, or overflow a signed integer (the sanitizer build reports any).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tests/xtra/xtra_fixture.h"
#include "vfw/vfw_bitmap.h"

namespace velantor_test {
namespace {

using host::Value;

enum class Kind { kInteger, kPointList, kRect, kIntegerList };

// An argument: its kind and the ordinary numbers it is made of.
struct Argument {
  Kind kind;
  std::vector<std::int32_t> numbers;
};

struct Method {
  MoaLong selector;
  const char* name;
  std::vector<Argument> arguments;
};

Value Make(const Argument& argument) {
  const std::vector<std::int32_t>& n = argument.numbers;
  switch (argument.kind) {
    case Kind::kInteger:
      return Value::Adopt(host::MakeInteger(n[0]));
    case Kind::kPointList: {
      Value list = Value::Adopt(host::MakeList());
      for (std::size_t i = 0; i + 1 < n.size(); i += 2) {
        // Lingo's point(h, v).
        Value point = Value::Adopt(host::MakePoint(MoaPoint{n[i + 1], n[i]}));
        host::ListAppend(list.get(), point.get());
      }
      return list;
    }
    case Kind::kRect:
      // Lingo's rect(left, top, right, bottom).
      return Value::Adopt(host::MakeRect(MoaRect{n[1], n[0], n[3], n[2]}));
    case Kind::kIntegerList: {
      Value list = Value::Adopt(host::MakeList());
      for (const std::int32_t number : n) {
        Value element = Value::Adopt(host::MakeInteger(number));
        host::ListAppend(list.get(), element.get());
      }
      return list;
    }
  }
  return Value();
}

const Argument kOne{Kind::kInteger, {1}};
const Argument kTen{Kind::kInteger, {10}};
const Argument kPoints{Kind::kPointList, {1, 1, 7, 5}};
const Argument kRect{Kind::kRect, {0, 0, 8, 6}};

// The methods that read numbers; InitVideo, which starts a capture, is last.
const std::vector<Method>& Methods() {
  static const std::vector<Method> methods = {
      {velantor::kSelectorGetColors, "GetColors", {kPoints}},
      {velantor::kSelectorGetGrays, "GetGrays", {kPoints}},
      {velantor::kSelectorGetAllColors, "GetAllColors", {kRect}},
      {velantor::kSelectorGetAllGrays, "GetAllGrays", {kRect}},
      {velantor::kSelectorShowVideo, "ShowVideo", {kRect, kRect}},
      {velantor::kSelectorMaskShowMask, "maskShowMask", {kRect, kRect}},
      {velantor::kSelectorTrackColor, "TrackColor", {kTen, kTen, kTen}},
      {velantor::kSelectorVideoSettings, "VideoSettings", {kOne}},
      {velantor::kSelectorTrackChangeBlobs, "TrackChangeBlobs", {kTen, kOne, kOne}},
      {velantor::kSelectorTrackColorBlobs, "TrackColorBlobs", {kTen, kTen, kTen, kTen, kOne}},
      {velantor::kSelectorGrabToCast, "GrabToCast", {kOne}},
      {velantor::kSelectorMaskGrabToCast, "maskGrabToCast", {kOne}},
      {velantor::kSelectorTrackPattern, "TrackPattern", {{Kind::kRect, {2, 2, 4, 4}}, kRect}},
      {velantor::kSelectorFlip, "Flip", {kOne, kOne}},
      {velantor::kSelectorMaskRemoveBackground, "maskRemoveBackground", {kTen}},
      {velantor::kSelectorMaskRemoveColor, "maskRemoveColor", {kTen, kTen, kTen, kTen}},
      {velantor::kSelectorMaskEditCloseHoles, "maskEditCloseHoles", {kOne}},
      {velantor::kSelectorMaskEditGrowShrink, "maskEditGrowShrink", {kOne}},
      {velantor::kSelectorMaskEditMakeOutline, "maskEditMakeOutline", {kOne}},
      {velantor::kSelectorMaskEditSoftEdge, "maskEditSoftEdge", {kOne}},
      {velantor::kSelectorMaskSetMaskFill,
       "maskSetMaskFill (color)",
       {{Kind::kIntegerList, {1, 10, 20, 30}}}},
      {velantor::kSelectorMaskSetMaskFill,
       "maskSetMaskFill (picture)",
       {{Kind::kIntegerList, {3, 2}}}},
      {velantor::kSelectorMaskSetForegroundFill,
       "maskSetForegroundFill (color)",
       {{Kind::kIntegerList, {1, 10, 20, 30}}}},
      {velantor::kSelectorInitVideo,
       "InitVideo",
       {{Kind::kInteger, {8}}, {Kind::kInteger, {6}}, kOne}},
  };
  return methods;
}

class ArgumentLimitsTest : public XtraTest {
 protected:
  // A fresh frame store, so that no setting an earlier call made is in force, with an 8 x 6
  // frame of varied pixels, remembered and taken as the mask's background, so that every method
  // has data to work on.
  void PrepareFrames(Value& cam) {
    ASSERT_TRUE(velantor::ReplaceLibraryFrameStore());
    ASSERT_NO_FATAL_FAILURE(PrepareFrameStore(8, 6, 3));
    std::vector<std::uint8_t> frame(
        static_cast<std::size_t>(velantor::LibraryFrameStore().frame_bytes));
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i * 37);
    Deliver(frame);
    ASSERT_EQ(CallMethod(cam, velantor::kSelectorRemember).code, kMoaErr_NoErr);
    ASSERT_EQ(CallMethod(cam, velantor::kSelectorMaskSetBackground).code, kMoaErr_NoErr);
  }
};

TEST_F(ArgumentLimitsTest, EveryNumberOfEveryMethodTakesThe32BitLimits) {
  constexpr std::int32_t kLimits[] = {std::numeric_limits<std::int32_t>::min(),
                                      std::numeric_limits<std::int32_t>::max(), -1, 0};
  // Member 2 holds an 8 x 6 picture, for the picture fill.
  std::vector<std::uint8_t> picture(40 + 24 * 6, 0x44);
  const BITMAPINFOHEADER header{40, 8, 6, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  std::memcpy(picture.data(), &header, sizeof header);
  ASSERT_TRUE(host_.SetMemberPicture(2, picture).ok());
  const Value ordinary = Value::Adopt(host::MakeInteger(10));
  Value cam = NewInstance();
  for (const Method& method : Methods()) {
    for (std::size_t a = 0; a < method.arguments.size(); ++a) {
      for (std::size_t n = 0; n < method.arguments[a].numbers.size(); ++n) {
        for (const std::int32_t limit : kLimits) {
          SCOPED_TRACE(std::string(method.name) + " argument " + std::to_string(a + 1) +
                       " number " + std::to_string(n + 1) + " = " + std::to_string(limit));
          ASSERT_NO_FATAL_FAILURE(PrepareFrames(cam));
          std::vector<Value> args;
          for (std::size_t b = 0; b < method.arguments.size(); ++b) {
            Argument argument = method.arguments[b];
            if (b == a) argument.numbers[n] = limit;
            args.push_back(Make(argument));
          }
          EXPECT_EQ(CallMethod(cam, method.selector, args).code, kMoaErr_NoErr);
          if (method.selector == velantor::kSelectorInitVideo) {
            EXPECT_EQ(CallMethod(cam, velantor::kSelectorCleanUp).code, kMoaErr_NoErr);
            continue;
          }
          // Settings take effect when the mask is made and shown: with this one in force.
          EXPECT_EQ(CallMethod(cam, velantor::kSelectorMaskRemoveBackground, {ordinary}).code,
                    kMoaErr_NoErr);
          EXPECT_EQ(
              CallMethod(cam, velantor::kSelectorMaskShowMask, {Make(kRect), Make(kRect)}).code,
              kMoaErr_NoErr);
        }
      }
    }
  }
}

}  // namespace
}  // namespace velantor_test
