// Drives the mask methods through the host's call records on small frames delivered by the
// capture callback, with every masking setting back at its load-time value.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "capture/frame_store.h"
#include "masking/fill_settings.h"
#include "masking/refinement_settings.h"
#include "tests/xtra/xtra_fixture.h"

namespace velantor_test {

class MaskPipelineTest : public XtraTest {
 protected:
  void SetUp() override {
    XtraTest::SetUp();
    cam_ = NewInstance();
  }

  static host::Value List(std::initializer_list<host::Value> elements) {
    host::Value list = host::Value::Adopt(host::MakeList());
    for (const host::Value& e : elements) host::ListAppend(list.get(), e.get());
    return list;
  }
  static host::Value Text(const char* text) { return host::Value::Adopt(host::MakeString(text)); }

  // A frame of w x h pixels, each set by `paint(x, y, bgr)`, delivered as the current frame.
  template <typename Paint>
  std::vector<std::uint8_t> DeliverFrame(int w, int h, int bpp, Paint paint) {
    PrepareFrameStore(w, h, bpp);
    std::vector<std::uint8_t> frame(
        static_cast<std::size_t>(velantor::LibraryFrameStore().frame_bytes));
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i * 13 + 5);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x)
        paint(x, y, frame.data() + y * velantor::LibraryFrameStore().stride + x * bpp);
    }
    Deliver(frame);
    return frame;
  }

  // Calls a mask method and checks what it answers in every case: code 0 and a new empty list.
  void Mask(MoaLong selector, const std::vector<host::Value>& args) {
    const host::CallResult r = CallMethod(cam_, selector, args);
    EXPECT_EQ(r.code, kMoaErr_NoErr);
    ASSERT_EQ(r.result.kind(), host::ValueKind::kList);
    EXPECT_TRUE(host::ListOf(r.result.get()).empty());
  }
  void RemoveColor(const std::vector<host::Value>& args) {
    Mask(velantor::kSelectorMaskRemoveColor, args);
  }
  void SetMaskFill(const host::Value& fill) {
    EXPECT_EQ(CallMethod(cam_, velantor::kSelectorMaskSetMaskFill, {fill}).code, kMoaErr_NoErr);
  }
  void SetForegroundFill(const host::Value& fill) {
    EXPECT_EQ(CallMethod(cam_, velantor::kSelectorMaskSetForegroundFill, {fill}).code,
              kMoaErr_NoErr);
  }

  static const std::uint8_t* Out(int x, int y) {
    return velantor::LibraryFrameStore().masked_output + y * velantor::LibraryFrameStore().stride +
           x * velantor::LibraryFrameStore().bytes_per_pixel;
  }

  host::Value cam_;
};

}  // namespace velantor_test
