// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up without a window system: no display set, or one that does not answer. Qt would end
// the process on its own; the layer finds the failure first and the program reports it.
#include "app/Program.h"
#include "tests/RecordingServices.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

// An X display number no server holds on this machine: no lock file, no socket file, and no
// socket of that name listening, abstract or not (a server may have lost its socket file).
// A fixed number would open a real window, and hang the test, wherever a server runs as it.
std::string AbsentXDisplay() {
    std::ostringstream sockets;
    sockets << std::ifstream("/proc/net/unix").rdbuf();
    const std::string listening = sockets.str();
    for (int number = 87; number < 1000; ++number) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
        std::error_code ignored;
        if (!std::filesystem::exists(socket, ignored) && !std::filesystem::exists(lock, ignored) &&
            listening.find(socket + "\n") == std::string::npos)
            return ":" + std::to_string(number);
    }
    return "";
}

TEST(StartupFailure, withoutAWindowSystemTheProgramBeepsAndEndsWithCodeOne) {
    struct Case {
        const char* Name;
        const char* Display;
    };
    const std::string absent = AbsentXDisplay();
    ASSERT_NE(absent, "") << "every X display number is taken";
    const Case cases[] = {{"no display set", ""}, {"display that does not answer", absent.c_str()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("DISPLAY", c.Display, 1);
        unsetenv("WAYLAND_DISPLAY");
        WindowHandles handles;
        RecordingServices services(handles);
        Program program(handles, services);
        EXPECT_EQ(program.Run(), 1);
        ASSERT_FALSE(services.Events.empty());
        EXPECT_EQ(services.Events[0], "beep 100/50");
        EXPECT_EQ(std::count(services.Events.begin(), services.Events.end(), "box Error Msg"), 0);
    }
}

} // namespace
