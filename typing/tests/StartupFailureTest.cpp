// Start-up without a window system: no display is set, so the layer cannot start Qt.
#include "Program.h"
#include "RecordingServices.h"

#include <gtest/gtest.h>

namespace {

TEST(StartupFailure, withoutAWindowSystemTheProgramBeepsAndEndsWithCodeOne) {
    WindowHandles handles;
    RecordingServices services(handles);
    Program program(handles, services);
    EXPECT_EQ(program.Run(), 1);
    ASSERT_FALSE(services.Events.empty());
    EXPECT_EQ(services.Events[0], "beep 100/50");
    EXPECT_EQ(std::count(services.Events.begin(), services.Events.end(), "box Error Msg"), 0);
}

} // namespace
