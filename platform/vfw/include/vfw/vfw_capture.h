// The capture window's messages and the record that carries each delivered frame.
//
// A capture window answers its messages on the thread that created it; a message from another
// thread is handled there by SendMessageA's rules. What each answers:
//
//   WM_CAP_DRIVER_CONNECT (index, 0): nonzero once the driver at that index of the host's list
//     is connected. Stops the capture of the driver already connected and disconnects it first,
//     so a failed connect (bad index, driver that cannot connect) leaves no driver; the reason
//     is told to the capture-problem listener (vfw::SetCaptureProblemListener).
//   WM_CAP_GET_SEQUENCE_SETUP / WM_CAP_SET_SEQUENCE_SETUP (96, CAPTUREPARMS*): nonzero once
//     copied; 0 for a smaller size or a null pointer.
//   WM_CAP_SET_SCALE, _OVERLAY, _PREVIEW (0 or 1), WM_CAP_SET_PREVIEWRATE (milliseconds),
//   WM_CAP_SET_CALLBACK_FRAME, _YIELD (0, callback or 0): kept; nonzero.
//   WM_CAP_SET_CALLBACK_VIDEOSTREAM (0, CAPVIDEOCALLBACK or 0): nonzero. A running capture uses
//     the new callback from its next frame; once the message returns, the callback it replaced
//     is never called again (it waits for a call in progress, handling sent messages). A
//     callback must therefore not replace itself through a send from the capture thread.
//   WM_CAP_GET_VIDEOFORMAT (0, 0): 40, the format block's size, with a driver, else 0.
//   WM_CAP_GET_VIDEOFORMAT (size, BITMAPINFOHEADER*): the bytes written, min(size, 40).
//   WM_CAP_SET_VIDEOFORMAT (size >= 40, BITMAPINFOHEADER*): nonzero when the driver accepts
//     biWidth x biHeight (both positive), biBitCount and biCompression, possibly adjusted (read
//     the format back); 0 while a capture runs or without a driver.
//   WM_CAP_SEQUENCE_NOFILE (0, 0): nonzero once streaming has started on a capture thread of
//     its own; fCapturingNow reads 1 from then on. This window streams only on a capture
//     thread, so it answers 0 while fYield is 0, as it does while a capture runs and without a
//     driver.
//   WM_CAP_FILE_SET_CAPTURE_FILEA (0, const char* path): nonzero once `path` is the capture
//     file. The file is not created yet; a path that cannot be written as a regular file
//     (missing folder, a folder, a device) answers 0 and changes nothing, and so does a change
//     while a recording writes its file. The capture-problem listener is told why.
//   WM_CAP_SEQUENCE (0, 0): streams as WM_CAP_SEQUENCE_NOFILE does and records every frame
//     into an AVI file at the driver's rate (uncompressed bottom-up DIB rows, or Motion JPEG as
//     the compression dialog chose). The first recording after the file was named creates or
//     replaces that file; each later one, until the file is named again, writes the next free
//     numbered name beside it ("take1-2.avi", "take1-3.avi", ...), so no take is lost. A file
//     is created only once a frame arrives. 0 without a capture file, and for the same reasons
//     as WM_CAP_SEQUENCE_NOFILE; when the file cannot be written (or the format is not 24- or
//     32-bit uncompressed) it answers 0 but streams all the same, so that the live video goes
//     on. The file is ended (index and headers) however the capture ends, before
//     fCapturingNow reads 0. A write that fails or finds no room (a full disk, the process's
//     file-size limit) ends the recording at once with a complete file up to its last frame,
//     and streaming goes on; fCapturingToFile then reads 0.
//   WM_CAP_STOP, WM_CAP_ABORT (0, 0): asks the running capture to end and returns at once;
//     nonzero. However a capture ends, fCapturingNow becomes 0 only when the window's thread
//     handles the message the capture thread sends it then, inside PeekMessageA or any wait
//     that handles sent messages: so a thread waits for the end with
//       do { PeekMessageA(&msg, 0, 0, 0, PM_NOREMOVE); SendMessageA(w, WM_CAP_GET_STATUS, ...) }
//       while (status.fCapturingNow);
//   WM_CAP_GET_STATUS (76, CAPSTATUS*): nonzero once filled; 0 for a smaller size or null.
//   WM_CAP_DLG_VIDEOFORMAT, _VIDEOSOURCE, _VIDEODISPLAY, _VIDEOCOMPRESSION (0, 0): asks the
//     host's dialog responder (vfw::SetDialogResponder); nonzero when it answered OK and the
//     choice took effect (a format or input the driver refuses counts as cancelled), 0 when
//     cancelled, without a driver, or, for format and source, while a capture runs.
//
// While the window itself waits (for its capture thread to end, or for a dialog or driver to
// answer), messages that would connect, reformat or start a capture answer 0. Destroying the
// window, or its parent, stops its capture, waiting for the capture thread while handling sent
// messages, and disconnects its driver.
#pragma once

#include "win/win_types.h"

inline constexpr UINT WM_CAP_START = 0x0400;
inline constexpr UINT WM_CAP_SET_CALLBACK_YIELD = WM_CAP_START + 4;
inline constexpr UINT WM_CAP_SET_CALLBACK_FRAME = WM_CAP_START + 5;
inline constexpr UINT WM_CAP_SET_CALLBACK_VIDEOSTREAM = WM_CAP_START + 6;
inline constexpr UINT WM_CAP_DRIVER_CONNECT = WM_CAP_START + 10;
inline constexpr UINT WM_CAP_FILE_SET_CAPTURE_FILEA = WM_CAP_START + 20;
inline constexpr UINT WM_CAP_DLG_VIDEOFORMAT = WM_CAP_START + 41;
inline constexpr UINT WM_CAP_DLG_VIDEOSOURCE = WM_CAP_START + 42;
inline constexpr UINT WM_CAP_DLG_VIDEODISPLAY = WM_CAP_START + 43;
inline constexpr UINT WM_CAP_GET_VIDEOFORMAT = WM_CAP_START + 44;
inline constexpr UINT WM_CAP_SET_VIDEOFORMAT = WM_CAP_START + 45;
inline constexpr UINT WM_CAP_DLG_VIDEOCOMPRESSION = WM_CAP_START + 46;
inline constexpr UINT WM_CAP_SET_PREVIEW = WM_CAP_START + 50;
inline constexpr UINT WM_CAP_SET_OVERLAY = WM_CAP_START + 51;
inline constexpr UINT WM_CAP_SET_PREVIEWRATE = WM_CAP_START + 52;
inline constexpr UINT WM_CAP_SET_SCALE = WM_CAP_START + 53;
inline constexpr UINT WM_CAP_GET_STATUS = WM_CAP_START + 54;
inline constexpr UINT WM_CAP_SEQUENCE = WM_CAP_START + 62;
inline constexpr UINT WM_CAP_SEQUENCE_NOFILE = WM_CAP_START + 63;
inline constexpr UINT WM_CAP_SET_SEQUENCE_SETUP = WM_CAP_START + 64;
inline constexpr UINT WM_CAP_GET_SEQUENCE_SETUP = WM_CAP_START + 65;
inline constexpr UINT WM_CAP_STOP = WM_CAP_START + 68;
inline constexpr UINT WM_CAP_ABORT = WM_CAP_START + 69;

// One delivered frame. lpData points at the frame's bytes, of which dwBytesUsed hold the frame;
// it is valid only for the duration of the video-stream callback. The window rotates through
// wNumVideoRequested buffers (at least 1, at most 16), dwBufferLength bytes each.
// dwTimeCaptured counts milliseconds from the start of the capture.
struct VIDEOHDR {
  BYTE* lpData;
  DWORD dwBufferLength;
  DWORD dwBytesUsed;
  DWORD dwTimeCaptured;
  DWORD dwFlags;
  std::uintptr_t dwUser;
};

inline constexpr DWORD VHDR_DONE = 0x00000001;
inline constexpr DWORD VHDR_KEYFRAME = 0x00000008;

// Called on the capture thread for every frame the driver delivers.
using CAPVIDEOCALLBACK = LRESULT (*)(HWND hwnd, VIDEOHDR* header);

// Capture parameters, 96 bytes. Of these the Xtra changes only fYield and wNumVideoRequested
// and writes the rest back as it read them.
struct CAPTUREPARMS {
  // The driver's frame period, reported when the parameters are read; writing it asks for a
  // rate the driver may ignore.
  DWORD dwRequestMicroSecPerFrame;
  // Nonzero: streaming runs on a capture thread of its own and the message that starts it
  // returns at once. Zero would stream on the calling thread until the capture ends, which
  // this window does not do: it refuses to start then. Zero by default.
  BOOL fYield;
  // Frame buffers the window rotates through, 2 by default.
  UINT wNumVideoRequested;
  // Recording limits: when fLimitEnabled is nonzero a recording ends after wTimeLimit seconds.
  BOOL fLimitEnabled;
  UINT wTimeLimit;
  BOOL fCaptureAudio;
  DWORD dwReserved[18];
};
static_assert(sizeof(CAPTUREPARMS) == 96);

// What the capture window reports of itself, 76 bytes. The Xtra reads only fCapturingNow.
struct CAPSTATUS {
  UINT uiImageWidth;
  UINT uiImageHeight;
  // Nonzero while a capture (streaming, with or without a file) runs.
  BOOL fCapturingNow;
  // Nonzero while a recording writes the capture file; 0 once it has ended, even if
  // streaming goes on.
  BOOL fCapturingToFile;
  // Of the running or latest capture: frames delivered, frame times skipped because the
  // capture fell behind plus frames a recording left out of its file because the disk was
  // behind, and the capture time of its latest frame.
  DWORD dwCurrentVideoFrame;
  DWORD dwCurrentVideoFramesDropped;
  DWORD dwCurrentTimeElapsedMS;
  // Why the last capture ended: 0 when it was asked to or its source ran out, else a driver
  // error (vfw::kCaptureReturnDriverFailed).
  DWORD dwReturn;
  DWORD dwReserved[11];
};
static_assert(sizeof(CAPSTATUS) == 76);

// Creates a hidden capture window, a child of `parent` (top-level for 0), owned by the calling
// thread; 0 when it cannot be made (a parent that is no window, or that another thread owns).
VELANTOR_WIN_API HWND capCreateCaptureWindowA(const char* windowName, DWORD style, int x, int y,
                                              int width, int height, HWND parent, int id);
