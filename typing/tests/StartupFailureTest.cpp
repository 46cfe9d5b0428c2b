// Start-up without a window system: no display set, or one that does not answer. Qt would end
// the process on its own; the layer finds the failure first and the program reports it.
#include "Program.h"
#include "RecordingServices.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

TEST(StartupFailure, withoutAWindowSystemTheProgramBeepsAndEndsWithCodeOne) {
    struct Case {
        const char* Name;
        const char* Display;
    };
    const Case cases[] = {{"no display set", ""}, {"display that does not answer", ":87"}};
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
