// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <termios.h>
#include <vector>
#include <vterm.h>

// Runs a program on a pseudo-terminal whose output goes through libvterm, an xterm emulator in
// memory, so a test can type keys and read the screen the user would see.
class PseudoTerminal {
public:
    PseudoTerminal(int rows, int columns);
    ~PseudoTerminal(); // kills the program if it still runs
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Starts program with TERM=xterm in a UTF-8 locale, the terminal as its controlling one.
    void start(const char* program);
    // The same for argv[0], looked up in PATH when it has no slash, run in directory (the
    // current one when empty) with the arguments that follow.
    void start(const std::vector<std::string>& argv, const std::string& directory = {});
    void send(std::string_view bytes);
    void resize(int rows, int columns);
    pid_t pid() const { return child_; }

    // Reads output until done holds, checking it before each read; false when it did not
    // within the timeout.
    bool waitUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Reads output until the screen shows text; false when it did not within the timeout.
    bool waitForText(std::string_view text,
                     std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // The wait status once the program has ended, after reading all it wrote.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // The wait status when the program has ended, without waiting for it.
    std::optional<int> exitStatus();

    std::string screenText() const;     // rows as UTF-8 without trailing blanks, joined by '\n'
    std::string rowText(int row) const; // row from 1
    VTermScreenCell cell(int row, int column) const; // from 1
    termios modes() const;                           // the terminal modes as the program left them
    const std::string& output() const { return output_; } // every byte read from the program

private:
    void pump(std::chrono::milliseconds wait);

    int master_ = -1;
    int slave_ = -1; // kept open so the modes outlive the program
    pid_t child_ = -1;
    std::optional<int> status_;
    int rows_;
    int columns_;
    VTerm* vterm_ = nullptr;
    VTermScreen* screen_ = nullptr;
    std::string output_;
};
