// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The layer's application as the program has it: made by WinInitialize, with no test
// environment's application before it.
#include "pm/Pm.h"

#include <QCoreApplication>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Qt ends the process with exit() when the display goes away under it; the windows still up
// then must not be torn down while Qt itself is.
TEST(PmExit, anExitWithAWindowStillUpEndsWithItsCode) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            const HAB hab = WinInitialize(0);
            WinCreateMsgQueue(hab, 0);
            WinRegisterClass(
                hab, "Plain", [](HWND, ULONG, MPARAM, MPARAM) -> MRESULT { return 0; }, 0, 0);
            ULONG flags = 0;
            HWND client = 0;
            WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "Plain", "t", 0, nullptr, 0,
                               &client);
            QCoreApplication::processEvents();
            std::exit(1);
        },
        ::testing::ExitedWithCode(1), "");
}

} // namespace
