// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The window-system layer on its own: timers, the queue, error information, message boxes.
#include "pm/Pm.h"
#include "pm/PmInternal.h"
#include "tests/WindowTestSupport.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QExposeEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr ULONG WM_USER_TEST_ID = 0x1000;

class PmLayer : public ::testing::Test {
protected:
    void SetUp() override {
        hab = WinInitialize(0);
        ASSERT_NE(hab, 0u);
        hmq = WinCreateMsgQueue(hab, 0);
        ASSERT_NE(hmq, 0u);
        ASSERT_TRUE(WinRegisterClass(
            hab, "Plain", [](HWND, ULONG, MPARAM, MPARAM) -> MRESULT { return 0; }, 0, 0));
        ULONG flags = 0;
        frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "Plain", "t", 0, nullptr, 0, &client);
        ASSERT_NE(frame, 0u);
    }
    void TearDown() override {
        WinDestroyWindow(frame);
        WinDestroyMsgQueue(hmq);
        WinTerminate(hab);
    }

    // Takes out the messages waiting now and counts those of msg. Only as many as wait are
    // taken: a peek at an empty queue runs the event loop, where a timer could post anew.
    int CountQueued(ULONG msg) {
        const std::size_t waiting = pm::TheAnchor()->Queue.size();
        int count = 0;
        QMSG qmsg;
        for (std::size_t taken = 0; taken < waiting; ++taken) {
            WinPeekMsg(hab, &qmsg, 0, 0, 0, PM_REMOVE);
            count += qmsg.msg == msg;
        }
        return count;
    }

    HAB hab = 0;
    HMQ hmq = 0;
    HWND frame = 0;
    HWND client = 0;
};

// As a modal box does: Qt's own loop runs, and nobody takes messages from our queue.
void RunNestedLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// However late a loaded machine runs the loops, twenty periods leave no pile: at most one timer
// message waits, and once it is taken out the timer posts one again.
TEST_F(PmLayer, aNestedLoopLeavesOneTimerMessageNotAPileOfThem) {
    ASSERT_EQ(WinStartTimer(hab, client, 1, 10), 1u);
    RunNestedLoop(200);
    EXPECT_LE(CountQueued(WM_TIMER), 1);
    int queued = 0;
    for (int tries = 0; queued == 0 && tries < 500; ++tries) {
        RunNestedLoop(10);
        queued = CountQueued(WM_TIMER);
    }
    EXPECT_EQ(queued, 1);
    EXPECT_TRUE(WinStopTimer(hab, client, 1));
    RunNestedLoop(30);
    EXPECT_EQ(CountQueued(WM_TIMER), 0);
}

// The period is the rule, not how soon a loaded machine delivers: the event loop is asked for
// one precise timer of the new period, and the old one is gone.
TEST_F(PmLayer, restartingATimerGivesTheNewPeriodFromNowOn) {
    WinStartTimer(hab, client, 1, 1000);
    WinStartTimer(hab, client, 1, 40);
    const auto timers =
        QAbstractEventDispatcher::instance()->registeredTimers(pm::TheAnchor()->Timers.get());
    ASSERT_EQ(timers.size(), 1);
    EXPECT_EQ(timers[0].interval, 40);
    EXPECT_EQ(timers[0].timerType, Qt::PreciseTimer); // a coarse timer may tick early
    WinStopTimer(hab, client, 1);
    EXPECT_TRUE(QAbstractEventDispatcher::instance()
                    ->registeredTimers(pm::TheAnchor()->Timers.get())
                    .isEmpty());
}

TEST_F(PmLayer, postedMessagesComeInOrderAndQuitEndsTheLoop) {
    WinPostMsg(client, WM_USER_TEST_ID, 1, 0);
    WinPostMsg(0, WM_USER_TEST_ID, 2, 0);
    WinPostMsg(client, WM_QUIT, 0, 0);
    WinPostMsg(client, WM_USER_TEST_ID, 3, 0);
    QMSG qmsg;
    EXPECT_TRUE(WinGetMsg(hab, &qmsg, 0, 0, 0));
    EXPECT_EQ(qmsg.mp1, 1u);
    EXPECT_TRUE(WinGetMsg(hab, &qmsg, 0, 0, 0));
    EXPECT_EQ(qmsg.mp1, 2u);
    EXPECT_EQ(qmsg.hwnd, 0u);
    EXPECT_FALSE(WinGetMsg(hab, &qmsg, 0, 0, 0));
    EXPECT_FALSE(WinPostMsg(12345, WM_USER_TEST_ID, 0, 0)); // no such window
}

TEST_F(PmLayer, aFailedCallLeavesItsErrorAsAMessageAtTheOffsetGiven) {
    ULONG flags = 0;
    HWND unused = 0;
    EXPECT_EQ(WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "Unknown", "t", 0, nullptr, 0, &unused),
              0u);
    PERRINFO info = WinGetErrorInfo(hab);
    ASSERT_NE(info, nullptr);
    const auto* block = reinterpret_cast<const char*>(info);
    SHORT offset = 0;
    std::memcpy(&offset, block + info->offaoffszMsg, sizeof offset);
    EXPECT_STREQ(block + offset, "The window class Unknown is not registered.");
    WinFreeErrorInfo(info);
    EXPECT_EQ(WinGetErrorInfo(hab), nullptr);
}

// Qt would show its stored image of the client; the client must paint afresh instead, since its
// picture may have changed (the results read the clock).
TEST_F(PmLayer, theClientIsPaintedAfreshWhenTheWindowIsExposedOrRestored) {
    int paints = 0;
    ASSERT_TRUE(WinRegisterClass(
        hab, "Counting",
        [&paints](HWND, ULONG msg, MPARAM, MPARAM) -> MRESULT {
            paints += msg == WM_PAINT ? 1 : 0;
            return 0;
        },
        0, 0));
    ULONG flags = 0;
    HWND shownClient = 0;
    const HWND shown = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "Counting", "t", 0,
                                          nullptr, 0, &shownClient);
    ASSERT_NE(shown, 0u);
    QWidget* widget = PmWidget(shown);
    ASSERT_NE(widget, nullptr);
    RunNestedLoop(50);
    ASSERT_GT(paints, 0);
    struct Case {
        const char* Name;
        std::function<void()> Before; // not counted
        std::function<void()> Event;
        bool Paints;
    };
    const Case cases[] = {
        {"nothing", [] {}, [] {}, false},
        {"expose", [] {},
         [widget] {
             QExposeEvent expose(QRegion(0, 0, 50, 50));
             QCoreApplication::sendEvent(widget->windowHandle(), &expose);
         },
         true},
        {"restore", [widget] { widget->setWindowState(Qt::WindowMinimized); },
         [widget] { widget->setWindowState(Qt::WindowNoState); }, true},
    };
    for (const Case& c : cases) {
        c.Before();
        RunNestedLoop(30);
        const int before = paints;
        c.Event();
        RunNestedLoop(30);
        EXPECT_EQ(paints > before, c.Paints) << c.Name;
    }
    WinDestroyWindow(shown);
}

TEST_F(PmLayer, aMessageBoxAnswersWithTheButtonOfItsStyle) {
    RecordingServices services(WindowHandles{});
    BoxCloser closer(services);
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, client, "text", "Title", 1001, MB_OK), MBID_OK);
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, client, "text", "Title", 1001, MB_CANCEL | MB_ERROR),
              MBID_CANCEL);
    EXPECT_EQ(closer.Seen.size(), 2u);
}

} // namespace
