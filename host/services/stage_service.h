// The stage: the movie's window, a real window of the Windows stand-in, so that an Xtra can
// make child windows of it and draw into it.
#pragma once

#include "host/services/host_interface.h"
#include "moa/moa_director.h"
#include "moa/moa_ids.h"
#include "win/win_types.h"

namespace host {

class StageService final : public HostInterface<IMoaDrStage, IID_IMoaDrStage> {
 public:
  // Creates the window on the calling thread, which then owns it and must be the one that
  // destroys the stage. When the window cannot be made (the window system is out of room) the
  // stage has none: window() is 0 and GetNativeWindow answers kMoaErr_OutOfMem.
  StageService(int width, int height);
  ~StageService();
  StageService(const StageService&) = delete;
  StageService& operator=(const StageService&) = delete;

  MoaError GetNativeWindow(MoaDrNativeWindow* info) override;

  HWND window() const { return window_; }

 private:
  HWND window_ = 0;
};

}  // namespace host
