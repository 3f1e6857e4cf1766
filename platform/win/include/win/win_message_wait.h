// Waiting on a thread that owns windows without shutting out the threads that send to them.
//
// A thread that sleeps while another thread sends to one of its windows keeps that sender
// blocked for the whole sleep. Waiting here instead returns as soon as a message is sent to
// the calling thread, which then handles it with PeekMessageA.
#pragma once

#include "win/win_types.h"

inline constexpr DWORD INFINITE = 0xFFFFFFFFu;
inline constexpr DWORD WAIT_OBJECT_0 = 0x00000000u;
inline constexpr DWORD WAIT_TIMEOUT = 0x00000102u;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;

inline constexpr DWORD QS_SENDMESSAGE = 0x0040u;
inline constexpr DWORD QS_ALLINPUT = 0x04FFu;

// Waits until a message that another thread sent to one of the calling thread's windows is
// waiting to be handled (already waiting counts), or until `milliseconds` have passed
// (INFINITE: no limit). Answers WAIT_OBJECT_0 + count for a waiting message, else
// WAIT_TIMEOUT. It handles nothing itself: PeekMessageA does. This platform has no objects to
// wait on, so `count` must be 0 (handles and waitAll are then not read), else WAIT_FAILED;
// every wake mask waits for sent messages, the only input there is.
VELANTOR_WIN_API DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll,
                                                 DWORD milliseconds, DWORD wakeMask);
