// Lingo calls reaching the Xtra through Call: the per-call host access, selectors outside the
// table, and instance creation and destruction against a host that withholds services.
#include <gtest/gtest.h>

#include "capture/frame_store.h"
#include "moa/moa_ids.h"
#include "shell/dll_globals.h"
#include "tests/xtra/xtra_fixture.h"
#include "win/win_window.h"

namespace velantor_test {
namespace {

using host::Value;

class DispatchTest : public XtraTest {
 protected:
  // Flip(1, 1) in a call the host stops before the method runs: answers the call's code, after
  // checking that no switch moved, no alert was given and every reference the call took was
  // given back.
  MoaError StoppedFlip(const Value& cam) {
    const MoaUlong held = host_.OutstandingReferences();
    const MoaError code = CallMethod(cam, velantor::kSelectorFlip, {Int(1), Int(1)}).code;
    EXPECT_EQ(velantor::LibraryFrameStore().flip_horizontal, 0);
    EXPECT_EQ(velantor::LibraryFrameStore().flip_vertical, 0);
    EXPECT_TRUE(host_.alerts().alerts().empty());
    EXPECT_EQ(host_.OutstandingReferences(), held);
    return code;
  }
};

TEST_F(DispatchTest, SelectorsOutsideTheTableRunNothingAndGiveBackTheCallAccess) {
  Value cam = NewInstance();
  const MoaUlong held = host_.OutstandingReferences();
  for (MoaLong selector : {0, 31, 32, -1, -2147483647 - 1}) {
    SCOPED_TRACE(selector);
    // Arguments that Flip would take, to show that nothing ran.
    host::CallResult r = CallMethod(cam, selector, {Int(1), Int(1)});
    EXPECT_EQ(r.code, kMoaErr_NoErr);
    EXPECT_EQ(r.result.kind(), host::ValueKind::kVoid);
    EXPECT_EQ(velantor::LibraryFrameStore().flip_horizontal, 0);
    EXPECT_EQ(host_.OutstandingReferences(), held);
  }
}

TEST_F(DispatchTest, EveryMethodSelectorReturnsAndLeavesNoPerCallReference) {
  Value cam = NewInstance();
  MoaUlong held = host_.OutstandingReferences();
  for (MoaLong selector = velantor::kFirstMethodSelector; selector <= velantor::kLastMethodSelector;
       ++selector) {
    SCOPED_TRACE(selector);
    EXPECT_EQ(CallMethod(cam, selector).code, kMoaErr_NoErr);
    if (selector == velantor::kSelectorInitVideo) {
      // Starting video keeps the stage for good: one reference, never given back.
      EXPECT_EQ(host_.OutstandingReferences(), held + 1);
      held += 1;
    }
    EXPECT_EQ(host_.OutstandingReferences(), held);
  }
  EXPECT_EQ(CallMethod(cam, velantor::kSelectorCleanUp).code, kMoaErr_NoErr);
}

TEST_F(DispatchTest, NoActiveMovieMeansTheHostsErrorNoAlertAndNoMethod) {
  Value cam = NewInstance();
  host_.SetMovieActive(false);
  EXPECT_EQ(StoppedFlip(cam), kMoaDrErr_NoActiveMovie);

  host_.SetMovieActive(true);
  EXPECT_EQ(CallMethod(cam, velantor::kSelectorFlip, {Int(1), Int(0)}).code, kMoaErr_NoErr);
  EXPECT_EQ(velantor::LibraryFrameStore().flip_horizontal, 1);
}

TEST_F(DispatchTest, AMovieWithoutItsContextInterfaceStopsTheCall) {
  Value cam = NewInstance();
  host_.Withhold(IID_IMoaDrMovieContext);
  // The movie obtained in the first step is released all the same.
  EXPECT_EQ(StoppedFlip(cam), kMoaErr_Withheld);
}

struct WithheldCase {
  const char* name;
  const MoaInterfaceID* iid;
  friend void PrintTo(const WithheldCase& c, std::ostream* os) { *os << c.name; }
};

class CreationTest : public XtraTest, public ::testing::WithParamInterface<WithheldCase> {};

TEST_P(CreationTest, AMissingRequiredInterfaceRefusesTheInstanceAndReleasesTheRest) {
  const MoaUlong before = host_.OutstandingReferences();
  host_.Withhold(*GetParam().iid);
  MoaError error = 0;
  Value cam = host::XtraInstance::New(host_, LinkedScriptClass(), &error);
  EXPECT_EQ(error, kMoaErr_NoInterface);
  EXPECT_EQ(cam.kind(), host::ValueKind::kVoid);
  EXPECT_EQ(host_.OutstandingReferences(), before);
  EXPECT_EQ(DllgXtraInterfaceCount, 0);
}

INSTANTIATE_TEST_SUITE_P(EachRequiredInterface, CreationTest,
                         ::testing::Values(WithheldCase{"Handle", &IID_IMoaHandle},
                                           WithheldCase{"AppInfo", &IID_IMoaAppInfo},
                                           WithheldCase{"File2", &CLSID_CMoaFile2},
                                           WithheldCase{"Value", &IID_IMoaMmValue},
                                           WithheldCase{"Utils2", &IID_IMoaMmUtils2},
                                           WithheldCase{"List", &IID_IMoaMmList},
                                           WithheldCase{"WndWin", &IID_IMoaMmWndWin},
                                           WithheldCase{"Player", &IID_IMoaDrPlayer},
                                           WithheldCase{"DrUtils", &IID_IMoaDrUtils}),
                         [](const ::testing::TestParamInfo<WithheldCase>& info) {
                           return info.param.name;
                         });

TEST_F(DispatchTest, DestroyingTheLastInstanceReleasesEveryReference) {
  const MoaUlong before = host_.OutstandingReferences();
  {
    Value cam = NewInstance();
    EXPECT_GT(host_.OutstandingReferences(), before);
    EXPECT_EQ(DllgXtraInterfaceCount, 1);
  }
  EXPECT_EQ(host_.OutstandingReferences(), before);
  EXPECT_EQ(DllgXtraInterfaceCount, 0);
}

TEST_F(DispatchTest, InterfaceObjectCountsReferencesAndHoldsTheInstance) {
  Value cam = NewInstance();
  host::XtraInstance* instance = host::InstanceOf(cam);
  const MoaUlong base = instance->InstanceReferences();
  IMoaMmXScript* script = nullptr;
  // A second interface object, built the way the host's lookup builds one.
  void* found = nullptr;
  ASSERT_EQ(instance->QueryInstance(IID_IMoaMmXScript, &found), kMoaErr_NoErr);
  script = static_cast<IMoaMmXScript*>(found);
  EXPECT_EQ(DllgXtraInterfaceCount, 2);
  EXPECT_EQ(instance->InstanceReferences(), base + 2);
  EXPECT_EQ(script->AddRef(), 2u);
  EXPECT_EQ(script->AddRef(), 3u);
  EXPECT_EQ(instance->InstanceReferences(), base + 4);
  EXPECT_EQ(script->Release(), 2u);
  EXPECT_EQ(script->Release(), 1u);
  EXPECT_EQ(script->Release(), 0u);
  EXPECT_EQ(instance->InstanceReferences(), base);
  EXPECT_EQ(DllgXtraInterfaceCount, 1);
}

// A stand-in capture window that records what it is sent.
struct CaptureWindowLog {
  static inline int aborts = 0;
  static inline int destroyed = 0;
  static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CAP_ABORT) ++aborts;
    if (message == WM_DESTROY) ++destroyed;
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }
};

TEST_F(DispatchTest, DestroyingAnyInstanceAbortsAndClosesTheSharedCaptureWindow) {
  static const WNDCLASSA kClass{0, &CaptureWindowLog::Proc, "DispatchTestCaptureWindow"};
  RegisterClassA(&kClass);
  Value first = NewInstance();
  Value second = NewInstance();
  velantor::LibraryFrameStore().capture_window = CreateWindowExA(
      0, kClass.lpszClassName, "capture", WS_CHILD, 0, 0, 320, 240, host_.stage_window(), nullptr);
  ASSERT_NE(velantor::LibraryFrameStore().capture_window, 0u);
  const HWND window = velantor::LibraryFrameStore().capture_window;
  CaptureWindowLog::aborts = 0;
  CaptureWindowLog::destroyed = 0;

  first = Value();
  EXPECT_EQ(CaptureWindowLog::aborts, 1);
  EXPECT_EQ(CaptureWindowLog::destroyed, 1);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(velantor::LibraryFrameStore().capture_window, 0u);

  // The other instance goes on without a capture window, and its destruction sends nothing.
  EXPECT_EQ(CallMethod(second, velantor::kSelectorRemember).code, kMoaErr_NoErr);
  second = Value();
  EXPECT_EQ(CaptureWindowLog::aborts, 1);
}

}  // namespace
}  // namespace velantor_test
