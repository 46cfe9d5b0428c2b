// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Window services: anchor block, message queue, windows, messages, timers, painting, message
// boxes and error information. Every call runs on the thread that made the anchor block.
#include "pm/PmResources.h"
#include "pm/PmTypes.h"

// The program's name as the desktop (window class, task list) and the sound server show it.
// Given before WinInitialize; the layer has no name of its own.
void PmSetProgramName(const char* name);
// Makes the anchor block; 0 when no window system can be reached (the error is recorded).
HAB WinInitialize(ULONG options);
BOOL WinTerminate(HAB hab);
HMQ WinCreateMsgQueue(HAB hab, LONG queueSize);
BOOL WinDestroyMsgQueue(HMQ hmq);

BOOL WinRegisterClass(HAB hab, const char* className, PFNWP windowProc, ULONG classStyle,
                      ULONG windowDataBytes);
// Makes a frame with the controls that createFlags ask for (menu, accelerator table and icon
// with id resourceId from module) and a client of clientClass, whose WM_CREATE runs inside
// this call. Returns the frame and stores the client in *client; 0 on failure.
HWND WinCreateStdWindow(HWND parent, ULONG frameStyle, ULONG* createFlags, const char* clientClass,
                        const char* title, ULONG clientStyle, HMODULE module, ULONG resourceId,
                        HWND* client);
BOOL WinDestroyWindow(HWND hwnd);
BOOL WinSetWindowText(HWND hwnd, const char* text);
HWND WinQueryWindow(HWND hwnd, LONG relation);
HWND WinWindowFromID(HWND parent, ULONG id);
BOOL WinQueryWindowRect(HWND hwnd, RECTL* rect);

// Waits for the next message; FALSE when it is WM_QUIT. Window and range filters must be 0.
BOOL WinGetMsg(HAB hab, QMSG* msg, HWND filter, ULONG first, ULONG last);
inline constexpr ULONG PM_REMOVE = 1;
// Takes (or looks at) a message without waiting; FALSE when there is none.
BOOL WinPeekMsg(HAB hab, QMSG* msg, HWND filter, ULONG first, ULONG last, ULONG options);
MRESULT WinDispatchMsg(HAB hab, const QMSG* msg);
// hwnd 0 posts to the queue of the calling thread.
BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// (Re)starts a timer: WM_TIMER with mp1 = id every timeout ms from now on. At most one
// WM_TIMER of a timer waits in the queue at a time, so a blocked thread finds one, not many.
ULONG WinStartTimer(HAB hab, HWND hwnd, ULONG id, ULONG timeoutMs);
BOOL WinStopTimer(HAB hab, HWND hwnd, ULONG id);

// Marks the window for repainting; WM_PAINT follows once the current message is handled.
BOOL WinInvalidateRect(HWND hwnd, const RECTL* rect, BOOL includeChildren);
HPS WinGetPS(HWND hwnd);
BOOL WinReleasePS(HPS hps);
// Inside WM_PAINT: a presentation space on the window; *update gets the area to paint.
HPS WinBeginPaint(HWND hwnd, HPS hps, RECTL* update);
BOOL WinEndPaint(HPS hps);

// Modal: returns the MBID_* of the button pressed. The owner's window gets the focus back.
ULONG WinMessageBox(HWND parent, HWND owner, const char* text, const char* title, ULONG windowId,
                    ULONG style);

// The last error of the anchor block: a block with the fixed part below, an array of signed
// 16-bit offsets at offaoffszMsg, and the NUL-terminated messages those offsets point to.
struct ERRINFO {
    ULONG cbFixedErrInfo = 0;
    ULONG idError = 0;
    ULONG cDetailLevel = 0;
    ULONG offaoffszMsg = 0;
    ULONG offBinaryData = 0;
};
using PERRINFO = ERRINFO*;
// nullptr when no error is recorded; free the block with WinFreeErrorInfo.
PERRINFO WinGetErrorInfo(HAB hab);
BOOL WinFreeErrorInfo(PERRINFO info);
