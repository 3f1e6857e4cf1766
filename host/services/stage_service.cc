#include "host/services/stage_service.h"

#include "win/win_window.h"

namespace host {
namespace {

constexpr const char* kStageClassName = "VelantorDirectorStage";

LRESULT StageProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Window classes are process-wide and cannot be registered twice, while hosts come and go
// (every test makes its own): register on first use and keep the class for good.
void RegisterStageClassOnce() {
  static const bool registered = [] {
    WNDCLASSA window_class{};
    window_class.lpfnWndProc = &StageProcedure;
    window_class.lpszClassName = kStageClassName;
    return RegisterClassA(&window_class) != 0;
  }();
  static_cast<void>(registered);
}

}  // namespace

StageService::StageService(int width, int height) {
  RegisterStageClassOnce();
  window_ =
      CreateWindowExA(0, kStageClassName, "Stage", WS_VISIBLE, 0, 0, width, height, 0, nullptr);
}

StageService::~StageService() {
  if (window_ != 0) DestroyWindow(window_);
}

MoaError StageService::GetNativeWindow(MoaDrNativeWindow* info) {
  if (info == nullptr) return kMoaErr_BadParam;
  if (window_ == 0) return kMoaErr_OutOfMem;
  *info = MoaDrNativeWindow{sizeof(MoaDrNativeWindow), kMoaDrWindowKind_Win32, window_, 0};
  return kMoaErr_NoErr;
}

}  // namespace host
