// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The message queue and the sending and posting of messages. Qt delivers input, timers and
// paints while WinGetMsg waits; the widgets turn them into messages of this queue.
#include "pm/PmInternal.h"

#include <QCoreApplication>

namespace pm {

// Messages reach a window by two paths: posted ones wait in the anchor's queue until the program
// takes and dispatches them, sent ones are handled at once inside the call. Both end in Send,
// which picks the handler. The queue belongs to the anchor, so posting and fetching fail until a
// message queue has been created. Fetching also gives Qt its turn to run, and the handlers it
// calls may add further messages.
bool Post(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    Anchor* anchor = TheAnchor();
    if (!anchor || !anchor->HasQueue || (hwnd != 0 && !Find(hwnd)))
        return false;
    const auto now = static_cast<ULONG>(anchor->Clock.elapsed());
    anchor->Queue.push_back(QMSG{hwnd, msg, mp1, mp2, now});
    return true;
}

MRESULT Send(Window& window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (window.Type == Window::Kind::Menu)
        return MenuMessage(window, msg, mp1, mp2);
    if (window.Proc)
        return window.Proc(window.Handle, msg, mp1, mp2);
    return WinDefWindowProc(window.Handle, msg, mp1, mp2);
}

} // namespace pm

using namespace pm;

namespace {

bool Take(Anchor& anchor, QMSG* msg, bool remove) {
    if (anchor.Queue.empty())
        return false;
    *msg = anchor.Queue.front();
    if (remove) {
        anchor.Queue.pop_front();
        // Clears the timer's pending flag so that its next tick may post. A mere look must not do
        // so, as the message is still queued.
        if (msg->msg == WM_TIMER)
            anchor.Timers->Taken(*msg);
    }
    return true;
}

} // namespace

BOOL WinGetMsg(HAB hab, QMSG* msg, HWND, ULONG, ULONG) {
    Anchor* anchor = TheAnchor();
    if (!anchor || hab != 1 || !anchor->HasQueue) {
        *msg = QMSG{0, WM_QUIT, 0, 0, 0};
        return FALSE;
    }
    while (!Take(*anchor, msg, true)) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Handlers run by processEvents may end the layer, so the anchor is compared before its
        // queue is read again.
        if (TheAnchor() != anchor)
            return FALSE;
    }
    return msg->msg == WM_QUIT ? FALSE : TRUE;
}

BOOL WinPeekMsg(HAB hab, QMSG* msg, HWND, ULONG, ULONG, ULONG options) {
    Anchor* anchor = TheAnchor();
    if (!anchor || hab != 1 || !anchor->HasQueue)
        return FALSE;
    // Qt gets a turn only when nothing is queued, and this call does not wait for events.
    if (anchor->Queue.empty())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return Take(*anchor, msg, options & PM_REMOVE) ? TRUE : FALSE;
}

MRESULT WinDispatchMsg(HAB, const QMSG* msg) {
    Window* window = Find(msg->hwnd);
    return window ? Send(*window, msg->msg, msg->mp1, msg->mp2) : 0;
}

BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return Post(hwnd, msg, mp1, mp2) ? TRUE : FALSE;
}

MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    Window* window = Find(hwnd);
    return window ? Send(*window, msg, mp1, mp2) : 0;
}

MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM, MPARAM) {
    switch (msg) {
    case WM_CLOSE:
        WinPostMsg(hwnd, WM_QUIT, 0, 0);
        return 0;
    case WM_ERASEBACKGROUND:
        // Makes ClientWidget::paintEvent skip its background fill.
        return FALSE;
    default:
        return 0;
    }
}
