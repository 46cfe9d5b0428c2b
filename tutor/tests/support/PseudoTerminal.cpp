// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PseudoTerminal.h"

#include "text/Utf8.h"

#include <array>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>
#include <vector>

namespace {

// The emulator's answers to the program's queries go back as if typed.
void answer(const char* bytes, std::size_t length, void* user) {
    const int master = *static_cast<int*>(user);
    if (write(master, bytes, length) < 0) {
        // the program has gone; nothing to answer
    }
}

} // namespace

PseudoTerminal::PseudoTerminal(int rows, int columns) : rows_(rows), columns_(columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
        // Nothing is owned yet when this throws, so the skipped destructor leaves nothing open.
        throw std::runtime_error("openpty failed");
    }
    vterm_ = vterm_new(rows, columns);
    vterm_set_utf8(vterm_, 1);
    // libvterm keeps this pointer into the object, so the object must stay where it is; the class
    // forbids copying.
    vterm_output_set_callback(vterm_, answer, &master_);
    screen_ = vterm_obtain_screen(vterm_);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
}

PseudoTerminal::~PseudoTerminal() {
    // exitStatus() sets child_ to -1 once it has reaped the program, so no signal goes to a
    // process id that may belong to another by now. The waitpid keeps the killed program from
    // staying a zombie.
    if (child_ > 0) {
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
    }
    vterm_free(vterm_);
    close(master_);
    close(slave_);
}

void PseudoTerminal::start(const char* program) {
    start(std::vector<std::string>{program});
}

// argv must hold at least one string, and child_ remembers one program, so a new one belongs after
// the last has ended. A child that cannot get its terminal or directory ends with exit code 126,
// one whose program cannot be run with 127; the test sees either as a wait status.
void PseudoTerminal::start(const std::vector<std::string>& argv, const std::string& directory) {
    std::vector<char*> arguments; // made before fork: the child only execs
    for (const std::string& argument : argv) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    // Without this, exitStatus() would hand out the end of an earlier program.
    status_.reset();
    child_ = fork();
    if (child_ < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child_ == 0) {
        close(master_);
        if (login_tty(dup(slave_)) != 0) {
            // _exit, since exit would flush the test's buffered output a second time from the
            // child's copy.
            _exit(126);
        }
        close(slave_);
        if (!directory.empty() && chdir(directory.c_str()) != 0) {
            _exit(126);
        }
        setenv("TERM", "xterm", 1);
        setenv("LANG", "C.UTF-8", 1);
        unsetenv("LC_ALL");
        // No directory: the dictionaries installed on the machine change no screen of a test.
        setenv("DICTD_PATH", ":", 1);
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        execvp(arguments[0], arguments.data());
        _exit(127);
    }
}

void PseudoTerminal::send(std::string_view bytes) {
    if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        throw std::runtime_error("could not type on the pseudo-terminal");
    }
}

void PseudoTerminal::resize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    vterm_set_size(vterm_, rows, columns);
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(master_, TIOCSWINSZ, &size); // the kernel tells the program with SIGWINCH
}

// Waits up to wait for the first bytes, then takes what is ready without waiting again. The
// parent's slave_ keeps the terminal open, so the end of the program shows here as silence, not as
// end of file.
void PseudoTerminal::pump(std::chrono::milliseconds wait) {
    pollfd output{master_, POLLIN, 0};
    auto timeout = static_cast<int>(wait.count());
    while (poll(&output, 1, timeout) > 0 && (output.revents & POLLIN) != 0) {
        std::array<char, 4096> buffer{};
        const ssize_t got = read(master_, buffer.data(), buffer.size());
        if (got <= 0) {
            return;
        }
        output_.append(buffer.data(), static_cast<std::size_t>(got));
        vterm_input_write(vterm_, buffer.data(), static_cast<std::size_t>(got));
        timeout = 0;
    }
}

bool PseudoTerminal::waitUntil(const std::function<bool()>& done,
                               std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        // done is tested once more after the last read, so output that came just before the
        // deadline still counts.
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        pump(std::chrono::milliseconds(20));
    }
    return true;
}

// The rows are searched as one string, so text that wraps on the screen is found only if it has
// the '\n' between the rows.
bool PseudoTerminal::waitForText(std::string_view text, std::chrono::milliseconds timeout) {
    return waitUntil([&] { return screenText().find(text) != std::string::npos; }, timeout);
}

std::optional<int> PseudoTerminal::waitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The optional is tested, not the number in it, so a status of 0, a normal exit, ends the
    // loop. Reading meanwhile keeps a program from blocking on a full terminal before it can exit.
    while (!exitStatus()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return std::nullopt;
        }
        pump(std::chrono::milliseconds(20));
    }
    return status_;
}

std::optional<int> PseudoTerminal::exitStatus() {
    int status = 0;
    // waitpid gives 0 while the program runs. A process can be reaped only once, so child_ is
    // cleared and status_ answers later calls.
    if (child_ > 0 && waitpid(child_, &status, WNOHANG) == child_) {
        child_ = -1;
        status_ = status;
        pump(std::chrono::milliseconds(50)); // what it wrote last
    }
    return status_;
}

std::string PseudoTerminal::rowText(int row) const {
    std::string text;
    for (int column = 1; column <= columns_; ++column) {
        const VTermScreenCell c = cell(row, column);
        // An untouched cell holds 0, which becomes a blank; of a cell with combining marks the
        // first code point is taken.
        appendUtf8(text, c.chars[0] == 0 ? U' ' : c.chars[0]);
    }
    // On a row of blanks the search gives npos, and npos + 1 is 0, so the whole row goes.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string PseudoTerminal::screenText() const {
    std::string text;
    for (int row = 1; row <= rows_; ++row) {
        text += rowText(row);
        if (row < rows_) {
            text += '\n';
        }
    }
    return text;
}

VTermScreenCell PseudoTerminal::cell(int row, int column) const {
    VTermScreenCell c{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &c);
    return c;
}

termios PseudoTerminal::modes() const {
    termios modes{};
    tcgetattr(slave_, &modes);
    return modes;
}
