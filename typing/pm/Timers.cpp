// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Timers. Precise Qt timers, since coarse ones may fire several per cent early at short periods.
#include "pm/PmInternal.h"

#include <QTimerEvent>

namespace pm {

// Keeps one Qt timer for each pair of window and id and turns its ticks into WM_TIMER messages.
// Posting sets an entry's pending flag, and taking the message off the queue clears it through
// Taken. The map is keyed by Qt's timer id, which is what a tick brings along, so a lookup by
// window and id has to walk it.
std::map<int, TimerHost::Entry>::iterator TimerHost::FindEntry(HWND hwnd, ULONG id) {
    auto it = timers_.begin();
    while (it != timers_.end() && !(it->second.Window == hwnd && it->second.Id == id))
        ++it;
    return it;
}

// A restarted timer keeps its pending flag, so it never has two WM_TIMER messages queued.
ULONG TimerHost::Start(HWND hwnd, ULONG id, ULONG timeoutMs) {
    bool pending = false;
    if (const auto it = FindEntry(hwnd, id); it != timers_.end()) {
        pending = it->second.Pending;
        killTimer(it->first);
        timers_.erase(it);
    }
    const int qtId = startTimer(std::chrono::milliseconds(timeoutMs), Qt::PreciseTimer);
    // Qt returns 0 when it could not start a timer. The previous timer of this id is already gone
    // by then.
    if (qtId == 0)
        return 0;
    timers_[qtId] = Entry{hwnd, id, pending};
    return id;
}

bool TimerHost::Stop(HWND hwnd, ULONG id) {
    const auto it = FindEntry(hwnd, id);
    if (it == timers_.end())
        return false;
    killTimer(it->first);
    timers_.erase(it);
    return true;
}

void TimerHost::StopAll(HWND hwnd) {
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->second.Window == hwnd) {
            killTimer(it->first);
            // An erased iterator cannot be advanced, so the loop goes on from the one erase
            // returns.
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
}

void TimerHost::Taken(const QMSG& msg) {
    for (auto& [qtId, entry] : timers_)
        if (entry.Window == msg.hwnd && entry.Id == msg.mp1)
            entry.Pending = false;
}

void TimerHost::timerEvent(QTimerEvent* event) {
    const auto found = timers_.find(event->timerId());
    // If a 10 ms timer ticks five times before the program fetches a message, the first tick posts
    // and the other four end here.
    if (found == timers_.end() || found->second.Pending)
        return;
    // The flag is set only when the message was queued, since after a failed post no Taken call
    // would follow to clear it.
    if (Post(found->second.Window, WM_TIMER, found->second.Id, 0))
        found->second.Pending = true;
}

} // namespace pm

using namespace pm;

ULONG WinStartTimer(HAB hab, HWND hwnd, ULONG id, ULONG timeoutMs) {
    Anchor* anchor = TheAnchor();
    if (!anchor || hab != 1 || !Find(hwnd))
        return 0;
    return anchor->Timers->Start(hwnd, id, timeoutMs);
}

BOOL WinStopTimer(HAB hab, HWND hwnd, ULONG id) {
    Anchor* anchor = TheAnchor();
    if (!anchor || hab != 1)
        return FALSE;
    return anchor->Timers->Stop(hwnd, id) ? TRUE : FALSE;
}
