#include "shell/link_seam.h"

#include "capture/frame_ingestion.h"
#include "capture/frame_store.h"
#include "shell/script_interface.h"

MoaUlong VelantorSeam_ScriptInstanceSize() { return sizeof(CKorvaneScript); }

MoaError VelantorSeam_CreateScript(void* instanceRecord) {
  return MoaCreate_CKorvaneScript(static_cast<CKorvaneScript*>(instanceRecord));
}

void VelantorSeam_DestroyScript(void* instanceRecord) {
  MoaDestroy_CKorvaneScript(static_cast<CKorvaneScript*>(instanceRecord));
}

MoaError VelantorSeam_BuildScriptInterface(void* instanceRecord, IMoaMmXScript** ppv) {
  return Build_CKorvaneScript_IMoaMmXScript(static_cast<CKorvaneScript*>(instanceRecord), ppv);
}

bool VelantorSeam_PrepareFrameStore(std::int32_t width, std::int32_t height,
                                    std::int32_t bytesPerPixel) {
  using namespace velantor;
  if (!SetFrameGeometry(width, height, bytesPerPixel)) return false;
  bool complete = true;
  AllocateFrameBuffers([](FrameBuffer, void* flag) { *static_cast<bool*>(flag) = false; },
                       &complete);
  return complete;
}

LRESULT VelantorSeam_VideoStreamCallback(HWND window, VIDEOHDR* header) {
  return velantor::VideoStreamCallback(window, header);
}

VelantorSeamFrames VelantorSeam_Frames() {
  using namespace velantor;
  return {width, height, bytesPP, linelength, data_ptr, olddata_ptr, background_ptr};
}
