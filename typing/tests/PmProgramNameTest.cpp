// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The layer names the application it makes as its caller says: the X window class, by which a
// desktop finds the program's menu entry, comes from that name.
#include "pm/Pm.h"

#include <QCoreApplication>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

TEST(PmProgramName, theApplicationTheLayerMakesCarriesTheCallersName) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    PmSetProgramName("wordrain");
    const HAB hab = WinInitialize(0);
    ASSERT_NE(hab, 0u);
    EXPECT_EQ(QCoreApplication::arguments().value(0), "wordrain");
    WinTerminate(hab);
}

} // namespace
