// Application-level host interfaces. An Xtra requires IMoaHandle, IMoaFile2, IMoaMmUtils2 and
// IMoaMmWndWin to exist but calls none of their operations, so they carry none beyond
// IMoaUnknown here.
#pragma once

#include "moa/moa_unknown.h"

struct IMoaAppInfo : IMoaUnknown {
  // Copies information text `infoId` with its terminating zero into buf (at most bufLen bytes).
  virtual MoaError GetInfo(MoaLong infoId, char* buf, MoaLong bufLen) = 0;

 protected:
  ~IMoaAppInfo() = default;
};
inline constexpr MoaLong kMoaAppInfo_ProductName = 5;
inline constexpr MoaLong kMoaAppInfo_VersionString = 6;
inline constexpr MoaLong kMoaAppInfo_TextBufferSize = 64;

struct IMoaHandle : IMoaUnknown {
 protected:
  ~IMoaHandle() = default;
};

struct IMoaFile2 : IMoaUnknown {
 protected:
  ~IMoaFile2() = default;
};

struct IMoaMmUtils2 : IMoaUnknown {
 protected:
  ~IMoaMmUtils2() = default;
};

struct IMoaMmWndWin : IMoaUnknown {
 protected:
  ~IMoaMmWndWin() = default;
};
