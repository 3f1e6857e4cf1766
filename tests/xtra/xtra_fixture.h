// A host and the script class linked straight in, for tests that drive the Xtra the way
// Director does: instances made by the host, calls by selector through Call.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "capture/frame_ingestion.h"
#include "capture/frame_store.h"
#include "host/instance/xtra_instance.h"
#include "host/services/director_host.h"
#include "shell/method_table.h"
#include "shell/script_interface.h"
#include "tests/xtra/fresh_frame_store.h"
#include "tests/xtra/linked_script_class.h"
#include "vfw/capture_drivers.h"

namespace velantor_test {

// Gives the frame store the given format, its buffers, and a zero-filled current frame.
inline void PrepareFrameStore(std::int32_t w, std::int32_t h, std::int32_t bpp) {
  velantor::LibraryFrameStore().DetachCurrentFrame();
  ASSERT_TRUE(velantor::LibraryFrameStore().SetGeometry(w, h, bpp) ==
              velantor::FormatVerdict::kFits);
  velantor::LibraryFrameStore().AllocateBuffers(
      [](velantor::FrameBuffer, void*) { FAIL() << "buffer allocation failed"; }, nullptr);
  velantor::LibraryFrameStore().LatchNewestFrame();
}

// Delivers a frame through the video-stream callback, as a capture thread does.
inline void Deliver(std::vector<std::uint8_t>& frame, DWORD bytesUsed) {
  VIDEOHDR header{};
  header.lpData = frame.data();
  header.dwBufferLength = static_cast<DWORD>(frame.size());
  header.dwBytesUsed = bytesUsed;
  velantor::VideoStreamCallback(0, &header);
}

inline void Deliver(std::vector<std::uint8_t>& frame) {
  Deliver(frame, static_cast<DWORD>(frame.size()));
}

// Each case starts from a fresh frame store.
class XtraTest : public FreshFrameStoreTest {
 protected:
  void SetUp() override {
    FreshFrameStoreTest::SetUp();
    host_.alerts().set_echo(false);
  }

  host::Value NewInstance() {
    MoaError error = 0;
    host::Value instance = host::XtraInstance::New(host_, LinkedScriptClass(), &error);
    EXPECT_EQ(error, kMoaErr_NoErr);
    return instance;
  }

  host::CallResult CallMethod(const host::Value& instance, MoaLong selector,
                              const std::vector<host::Value>& args = {}) {
    return host::InstanceOf(instance)->Call(selector, args);
  }

  static host::Value Int(std::int32_t n) { return host::Value::Adopt(host::MakeInteger(n)); }

  host::DirectorHost host_;
};

// An instance's own IMoaUnknown that only counts, for records made by hand.
struct CountingUnknown : IMoaUnknown {
  MoaError QueryInterface(const MoaInterfaceID*, void** ppv) override {
    *ppv = nullptr;
    return kMoaErr_NoInterface;
  }
  MoaUlong AddRef() override { return ++refs; }
  MoaUlong Release() override { return --refs; }
  MoaUlong refs = 1;
};

// An instance record made by hand, so that a test can call the interface object's private
// operations and give the record the active movie that only a running Call would hold.
class HandMadeInstanceTest : public XtraTest {
 protected:
  void SetUp() override {
    XtraTest::SetUp();
    std::memset(&record_, 0, sizeof record_);
    record_.header = MoaInstanceHeader{host_.callback(), host_.calloc(), &unknown_, nullptr};
    ASSERT_EQ(MoaCreate_CKorvaneScript(&record_), kMoaErr_NoErr);
    IMoaMmXScript* built = nullptr;
    ASSERT_EQ(Build_CKorvaneScript_IMoaMmXScript(&record_, &built), kMoaErr_NoErr);
    script_ = static_cast<CKorvaneScript_IMoaMmXScript*>(built);
  }
  void TearDown() override {
    script_->Release();
    MoaDestroy_CKorvaneScript(&record_);
  }

  CountingUnknown unknown_;
  CKorvaneScript record_;
  CKorvaneScript_IMoaMmXScript* script_ = nullptr;
};

// An instance whose captures run in lock step, so that each AdvanceCaptureClock delivers one
// frame. Afterwards its capture is closed and the real-time clock and no drivers are put back,
// as the capture settings are process-wide.
class LockStepCaptureTest : public XtraTest {
 protected:
  void SetUp() override {
    XtraTest::SetUp();
    vfw::SetCaptureClock(vfw::ClockMode::kLockStep);
    cam_ = NewInstance();
  }
  void TearDown() override {
    CallMethod(cam_, velantor::kSelectorCleanUp);
    cam_ = host::Value();
    vfw::SetCaptureDrivers({});
    vfw::SetCaptureClock(vfw::ClockMode::kRealTime);
  }

  host::Value cam_;
};

}  // namespace velantor_test
