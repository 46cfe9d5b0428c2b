// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Which display the window layer opens, and how it fails when none answers: one clear reason,
// never an abort inside Qt.
#include "pm/Display.h"
#include "pm/Pm.h"
#include "tests/FixtureFiles.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// One row of the table below: what the environment offers, and the three results ChooseDisplay
// must give for it. Problem is empty in the usable rows and holds the whole expected message in
// the others.
struct DisplayCase {
    const char* Name;
    DisplaySituation Situation;
    bool Usable;
    // Empty in a usable row means that no platform is forced, as when both displays answer.
    const char* Platform; // asked of Qt
    const char* Problem;
};

// Takes each display's name next to whether it answers, so that a table row reads in pairs. An
// empty name stands for an unset variable.
DisplaySituation Situation(const char* platform, const char* x, bool xAnswers, const char* wayland,
                           bool waylandAnswers, bool waylandSupported = true) {
    // The order here is that of DisplaySituation, both names before both answers. The two answers
    // are plain bools, so swapping them would still compile and test the wrong display.
    return {platform, x, wayland, xAnswers, waylandAnswers, waylandSupported};
}

const DisplayCase DisplayCases[] = {
    {"nothing set", Situation("", "", false, "", false), false, "",
     "no display is set (DISPLAY and WAYLAND_DISPLAY are empty)"},
    {"X answers", Situation("", ":0", true, "", false), true, "xcb", ""},
    {"X silent", Situation("", ":87", false, "", false), false, "",
     "the X display :87 does not answer"},
    {"stale Wayland, X answers", Situation("", ":0", true, "wayland-9", false), true, "xcb", ""},
    {"stale Wayland alone", Situation("", "", false, "wayland-9", false), false, "",
     "the Wayland display wayland-9 does not answer"},
    {"stale Wayland, X silent", Situation("", ":87", false, "wayland-9", false), false, "",
     "neither the Wayland display wayland-9 nor the X display :87 answers"},
    {"Wayland alone", Situation("", "", false, "wayland-0", true), true, "wayland", ""},
    {"both answer: Qt's choice", Situation("", ":0", true, "wayland-0", true), true, "", ""},
    {"Wayland without its plugin, X answers", Situation("", ":0", true, "wayland-0", true, false),
     true, "xcb", ""},
    {"Wayland without its plugin alone", Situation("", "", false, "wayland-0", true, false), false,
     "",
     "the Wayland display wayland-0 answers, but Qt's Wayland platform plugin (Debian package "
     "qt6-wayland) is not installed"},
    {"X asked for, only Wayland set", Situation("xcb", "", false, "wayland-0", true), false, "",
     "no display is set (DISPLAY is empty)"},
    {"X asked for, both answer", Situation("xcb", ":0", true, "wayland-0", true), true, "xcb", ""},
    {"Wayland asked for, stale", Situation("wayland", ":0", true, "wayland-9", false), false, "",
     "the Wayland display wayland-9 does not answer"},
    {"list, stale Wayland, X answers", Situation("wayland;xcb", ":0", true, "wayland-9", false),
     true, "xcb", ""},
    {"offscreen needs nothing", Situation("offscreen", "", false, "", false), true, "", ""},
};

TEST(ChooseDisplay, takesTheDisplayThatAnswersAndNamesTheOnesThatDoNot) {
    for (const DisplayCase& c : DisplayCases) {
        const DisplayChoice choice = ChooseDisplay(c.Situation);
        EXPECT_EQ(choice.Usable, c.Usable) << c.Name;
        EXPECT_EQ(choice.Platform, c.Platform) << c.Name;
        EXPECT_EQ(choice.Problem, c.Problem) << c.Name;
    }
}

// Returns the message of the pending error, or an empty string when there is none. Reading also
// uses the error up, which the last check of the test below relies on.
std::string TakeError() {
    PERRINFO info = WinGetErrorInfo(0);
    if (info == nullptr)
        return "";
    // The block holds offsets from its own start, not pointers: offaoffszMsg leads to an array of
    // offsets, and the first of these leads to the message text.
    const auto* block = reinterpret_cast<const char*>(info);
    SHORT offset = 0;
    // Copied bytewise, since the offset need not be aligned for a SHORT.
    std::memcpy(&offset, block + info->offaoffszMsg, sizeof offset);
    // The text must be copied before the block that holds it is freed.
    std::string text = block + offset;
    WinFreeErrorInfo(info);
    return text;
}

// A WAYLAND_DISPLAY left over from another session names a socket nobody listens on. With no X
// display either, start-up fails with one reason; the calls after it add none of their own.
TEST(WinInitialize, failsWithOneReasonWhenTheOnlyWaylandDisplayIsStale) {
    // A new directory holds no socket, so wayland-stale cannot be reached whatever session runs
    // the test.
    TempDir runtime;
    setenv("XDG_RUNTIME_DIR", runtime.PathOf("").c_str(), 1);
    setenv("WAYLAND_DISPLAY", "wayland-stale", 1);
    // libwayland prefers an already connected descriptor named here to WAYLAND_DISPLAY.
    unsetenv("WAYLAND_SOCKET");
    unsetenv("DISPLAY");
    // A platform asked for here, such as offscreen, could make start-up succeed.
    unsetenv("QT_QPA_PLATFORM");
    const HAB hab = WinInitialize(0);
    EXPECT_EQ(hab, 0u);
    EXPECT_EQ(TakeError(),
              "cannot open a window: the Wayland display wayland-stale does not answer");
    // The calls from here on get the null handle on purpose, and each must fail by its return
    // value alone.
    EXPECT_EQ(WinCreateMsgQueue(hab, 0), 0u);
    EXPECT_FALSE(WinRegisterClass(
        hab, "Plain", [](HWND, ULONG, MPARAM, MPARAM) -> MRESULT { return 0; }, 0, 0));
    ULONG flags = FCF_STANDARD;
    HWND client = 0;
    EXPECT_EQ(WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "Plain", "t", 0, nullptr, 0, &client),
              0u);
    // The first error was taken above, so any text here would come from the later calls.
    EXPECT_EQ(TakeError(), "");
}

} // namespace
