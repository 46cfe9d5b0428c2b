#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <termios.h>

struct VTerm;
struct VTermScreen;

// Runs a program in a pseudo-terminal of 25x80 and keeps what it draws in a libvterm screen,
// so a test can type at it and read the screen back as a user would see it.
class PtySession {
public:
    using Clock = std::chrono::steady_clock;

    PtySession(const std::filesystem::path& program, const std::filesystem::path& workDir);
    ~PtySession(); // kills the program if it still runs
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    void type(std::string_view bytes);
    // Reads the program's output until the screen satisfies done or timeout passes.
    bool waitUntil(const std::function<bool(const PtySession&)>& done,
                   std::chrono::milliseconds timeout = std::chrono::seconds(5));
    bool waitForText(std::string_view text,
                     std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Waits for the program to end; returns its exit status, or -1 on timeout.
    int waitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(5));

    std::string rowText(int row) const; // row 1..25, UTF-8, trailing blanks kept
    std::string screenText() const;     // 25 rows joined by '\n'
    bool altScreen() const { return altScreen_; }
    bool cursorVisible() const { return cursorVisible_; }
    termios terminalModes() const; // the line discipline as the program left it

private:
    bool pump(std::chrono::milliseconds timeout);

    int master_ = -1;
    int pid_ = -1;
    int exitStatus_ = -1;
    VTerm* vterm_ = nullptr;
    VTermScreen* screen_ = nullptr;
    bool altScreen_ = false;
    bool cursorVisible_ = true;
};
