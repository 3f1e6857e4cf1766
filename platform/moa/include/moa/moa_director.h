// Director's player, movie, stage and cast interfaces, and the media-info record through which
// cast-member media is exchanged. Called on the host's thread only.
#pragma once

#include "moa/moa_unknown.h"

struct IMoaDrMovie;
struct IMoaDrStage;
struct IMoaDrCast;
struct IMoaDrCastMem;

struct IMoaDrPlayer : IMoaUnknown {
  // The movie that is playing; kMoaDrErr_NoActiveMovie when none is.
  virtual MoaError GetActiveMovie(IMoaDrMovie** movie) = 0;

 protected:
  ~IMoaDrPlayer() = default;
};

struct IMoaDrMovie : IMoaUnknown {
  // Calls the Lingo handler `name` with nargs values. result may be null: no result wanted.
  virtual MoaError CallHandler(MoaMmSymbol name, MoaLong nargs, MoaMmValue* args,
                               MoaMmValue* result) = 0;
  // Cast library `index`, counted from 1.
  virtual MoaError GetCastFromIndex(MoaLong index, IMoaDrCast** cast) = 0;
  virtual MoaError GetStage(IMoaDrStage** stage) = 0;

 protected:
  ~IMoaDrMovie() = default;
};

// A movie's playback context, asked of the active movie for the length of every Lingo call.
struct IMoaDrMovieContext : IMoaUnknown {
 protected:
  ~IMoaDrMovieContext() = default;
};

// What a stage tells of its native window. The handle is the third 32-bit field.
struct MoaDrNativeWindow {
  std::uint32_t recordSize;
  std::uint32_t windowKind;
  std::uint32_t hwnd;
  std::uint32_t reserved;
};
static_assert(sizeof(MoaDrNativeWindow) == 16);
inline constexpr std::uint32_t kMoaDrWindowKind_Win32 = 1;

struct IMoaDrStage : IMoaUnknown {
  virtual MoaError GetNativeWindow(MoaDrNativeWindow* info) = 0;

 protected:
  ~IMoaDrStage() = default;
};

struct IMoaDrCast : IMoaUnknown {
  // Member `number` of this cast library. An empty slot answers a member without media.
  virtual MoaError GetCastMem(MoaLong number, IMoaDrCastMem** member) = 0;

 protected:
  ~IMoaDrCast() = default;
};

// Media travels in this record. mediaData, the third 32-bit field, is a global memory handle
// (HGLOBAL); for the "winDIB" format it holds a packed DIB.
struct MoaDrMediaInfo {
  MoaMmSymbol labelSymbol;
  MoaMmSymbol formatSymbol;
  std::uint32_t mediaData;
  MoaLong options;
  void* aux;
};
static_assert(sizeof(MoaDrMediaInfo) == 24);

struct IMoaDrCastMem : IMoaUnknown {
  // Fills info->mediaData with a new block that belongs to the caller.
  virtual MoaError GetMedia(MoaDrMediaInfo* info) = 0;
  // Takes ownership of info->mediaData on success; on failure the member keeps its media and
  // the block stays the caller's.
  virtual MoaError SetMedia(MoaDrMediaInfo* info) = 0;

 protected:
  ~IMoaDrCastMem() = default;
};

struct IMoaDrUtils : IMoaUnknown {
  virtual MoaError NewMediaInfo(MoaMmSymbol label, MoaMmSymbol format, std::uint32_t mediaData,
                                MoaLong options, void* aux, MoaDrMediaInfo* info) = 0;

 protected:
  ~IMoaDrUtils() = default;
};
