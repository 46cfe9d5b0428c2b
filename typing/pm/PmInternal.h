// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The layer's own state behind the handles. Only the layer's sources (and tests that drive the
// real widgets, through typing_pm_internal_for_tests) include this header, since it brings in Qt
// and what the handles hide.
#ifndef PM_INTERNAL_ACCESS
#error "pm/PmInternal.h is the window layer's own: include the layer's public headers"
#endif

#include "pm/PmWin.h"
#include "pm/Widgets.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QObject>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QPainter;
class QWidget;

namespace pm {

struct Window {
    enum class Kind { Frame, Client, Menu };
    Kind Type = Kind::Client;
    HWND Handle = 0;
    HWND Parent = 0;
    ULONG Id = 0;
    PFNWP Proc;
    QWidget* Widget = nullptr;                // owned by the frame's widget tree
    std::unique_ptr<FrameWidget> Owned;       // the frame's top-level widget
    QPainter* Painter = nullptr;              // set while WM_PAINT runs
    const AccelTable* Accelerators = nullptr; // frames only
    std::map<USHORT, QAction*> Items;         // menus only: command id to item
    std::map<USHORT, USHORT> Attributes;      // menus only: command id to MIA_* bits
};

// Keeps the Qt timers of the WinStartTimer calls and posts their WM_TIMER messages.
class TimerHost : public QObject {
public:
    ULONG Start(HWND hwnd, ULONG id, ULONG timeoutMs);
    bool Stop(HWND hwnd, ULONG id);
    void StopAll(HWND hwnd);
    void Taken(const QMSG& msg); // a WM_TIMER left the queue: the timer may post again

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    struct Entry {
        HWND Window = 0;
        ULONG Id = 0;
        bool Pending = false;
    };
    std::map<int, Entry>::iterator FindEntry(HWND hwnd, ULONG id);

    std::map<int, Entry> timers_; // Qt timer id to entry
};

struct Anchor {
    std::unique_ptr<QApplication> OwnedApplication; // null when the caller made one
    bool HasQueue = false;
    std::deque<QMSG> Queue;
    std::map<std::string, PFNWP> Classes; // window procedure of each registered class
    std::map<HWND, std::unique_ptr<Window>> Windows;
    HWND NextHandle = 2; // 1 is HWND_DESKTOP
    std::unique_ptr<TimerHost> Timers;
    QElapsedTimer Clock;
};

Anchor* TheAnchor(); // null before WinInitialize and after WinTerminate

// The application's style from now on reads the icons of bars' extension buttons only when one
// is drawn; it looks the same.
void DeferStandardIcons();
Window* Find(HWND hwnd);
void SetError(ULONG id, const std::string& text);
QFont WindowFont(); // the one font every window paints with
MRESULT Send(Window& window, ULONG msg, MPARAM mp1, MPARAM mp2);
bool Post(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
void BuildMenu(Window& frame, Window& menu, const MenuTemplate& menuTemplate);
MRESULT MenuMessage(Window& menu, ULONG msg, MPARAM mp1, MPARAM mp2);

} // namespace pm

// For tests and benchmarks that drive the real widgets: the widget of a window, or null.
QWidget* PmWidget(HWND hwnd);
