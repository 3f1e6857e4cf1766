// What a host linked against the Xtra may call by name until it loads the Xtra through the
// library's exports: the script class's form (instance size, create, destroy), its interface
// builder, and direct access to the frame store for hosts that have no capture window yet.
// Kept deliberately small; nothing inside the Xtra uses it.
#pragma once

#include <cstdint>

#include "moa/moa_types.h"
#include "moa/moa_xscript.h"
#include "vfw/vfw_capture.h"

#define VELANTOR_SEAM_API extern "C" __attribute__((visibility("default")))

// The script class.
VELANTOR_SEAM_API MoaUlong VelantorSeam_ScriptInstanceSize();
VELANTOR_SEAM_API MoaError VelantorSeam_CreateScript(void* instanceRecord);
VELANTOR_SEAM_API void VelantorSeam_DestroyScript(void* instanceRecord);
VELANTOR_SEAM_API MoaError VelantorSeam_BuildScriptInterface(void* instanceRecord,
                                                             IMoaMmXScript** ppv);

// The frame store. PrepareFrameStore sets the geometry and allocates the buffers as starting a
// capture does; answers false when the format does not fit or memory is short.
VELANTOR_SEAM_API bool VelantorSeam_PrepareFrameStore(std::int32_t width, std::int32_t height,
                                                      std::int32_t bytesPerPixel);
VELANTOR_SEAM_API LRESULT VelantorSeam_VideoStreamCallback(HWND window, VIDEOHDR* header);

struct VelantorSeamFrames {
  std::int32_t width;
  std::int32_t height;
  std::int32_t bytesPP;
  std::int32_t linelength;
  const std::uint8_t* current;
  const std::uint8_t* remembered;
  const std::uint8_t* background;
};
// The frame store as the last Lingo call saw it.
VELANTOR_SEAM_API VelantorSeamFrames VelantorSeam_Frames();
