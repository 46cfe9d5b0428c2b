/*
 * Forks a program onto a pseudo-terminal and feeds what it writes to libvterm, all in the caller's
 * thread. Output moves only while pump runs, and only the waiting methods call it. The screen text
 * and the two screen flags therefore show the state as of the last wait: type, wait, then read.
 * The exit status is set solely by waitForExit, and the other methods take a negative one to mean
 * that the child has not been reaped.
 */
#include "PtySession.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

namespace {

constexpr int ROWS = 25;
constexpr int COLUMNS = 80;

// Takes code points up to U+FFFF, as there is no four-byte form. Ö, 0xD6, gives 0xC0 | 3 and 0x80
// | 0x16, the bytes C3 96.
void appendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

PtySession::PtySession(const std::filesystem::path& program, const std::filesystem::path& workDir) {
    winsize size{};
    size.ws_row = ROWS;
    size.ws_col = COLUMNS;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) {
        throw std::runtime_error("forkpty failed");
    }
    if (pid_ == 0) {
        // Comes before execl, so a relative program path is resolved from workDir.
        if (chdir(workDir.c_str()) != 0) {
            // _exit keeps the forked child from running the parent's exit handlers or flushing its
            // copied stdio buffers. waitForExit reports 126 for a failed chdir and 127 for a
            // failed execl.
            _exit(126);
        }
        setenv("TERM", "xterm-256color", 1);
        setenv("LANG", "C.UTF-8", 1);
        // LC_ALL would override the LANG set above.
        unsetenv("LC_ALL");
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }

    vterm_ = vterm_new(ROWS, COLUMNS);
    vterm_set_utf8(vterm_, 1);
    // Answers to the program's terminal queries go back to it.
    vterm_output_set_callback(
        vterm_,
        [](const char* bytes, std::size_t length, void* user) {
            auto* self = static_cast<PtySession*>(user);
            if (write(self->master_, bytes, length) < 0) {
                return;
            }
        },
        this);
    screen_ = vterm_obtain_screen(vterm_);
    // libvterm keeps the pointer, so the table must outlive the constructor; being static, it
    // serves every session, and the user pointer tells them apart.
    static const VTermScreenCallbacks callbacks = [] {
        VTermScreenCallbacks c{};
        c.settermprop = [](VTermProp prop, VTermValue* value, void* user) {
            auto* self = static_cast<PtySession*>(user);
            if (prop == VTERM_PROP_ALTSCREEN) {
                self->altScreen_ = value->boolean;
            } else if (prop == VTERM_PROP_CURSORVISIBLE) {
                self->cursorVisible_ = value->boolean;
            }
            return 1;
        };
        return c;
    }();
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
}

PtySession::~PtySession() {
    // Once waitForExit has reaped the child, its pid may belong to another process and must not be
    // signalled.
    if (pid_ > 0 && exitStatus_ < 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) {
        close(master_);
    }
    if (vterm_ != nullptr) {
        vterm_free(vterm_);
    }
}

// A write may take only part of the bytes, so the rest is sent in further rounds.
void PtySession::type(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(master_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::runtime_error("write to the pseudo-terminal failed");
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Handles one chunk of at most 4096 bytes; false means that nothing came in time or that reading
// failed.
bool PtySession::pump(std::chrono::milliseconds timeout) {
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(timeout.count())) <= 0) {
        return false;
    }
    char buffer[4096];
    const ssize_t got = read(master_, buffer, sizeof buffer);
    if (got <= 0) {
        return false; // the program has gone and the slave side is closed
    }
    vterm_input_write(vterm_, buffer, static_cast<std::size_t>(got));
    return true;
}

bool PtySession::waitUntil(const std::function<bool(const PtySession&)>& done,
                           std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    // Checked before any reading, so a screen that already fits succeeds even with a zero timeout,
    // and again after each chunk, so done may see a half-drawn screen.
    while (!done(*this)) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return false;
        }
        if (!pump(std::min(left, std::chrono::milliseconds(50))) && exitStatus_ >= 0) {
            return done(*this);
        }
    }
    return true;
}

bool PtySession::waitForText(std::string_view text, std::chrono::milliseconds timeout) {
    return waitUntil(
        [text](const PtySession& s) { return s.screenText().find(text) != std::string::npos; },
        timeout);
}

int PtySession::waitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (exitStatus_ < 0 && Clock::now() < deadline) {
        pump(std::chrono::milliseconds(20)); // drains the last output, such as the restore
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // A death by signal becomes 128 plus its number: SIGKILL, 9, gives 137.
            exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
    }
    // Output written just before the end can still be buffered after the child is reaped.
    while (exitStatus_ >= 0 && pump(std::chrono::milliseconds(20))) {
    }
    return exitStatus_;
}

std::string PtySession::rowText(int row) const {
    std::string text;
    for (int column = 0; column < COLUMNS; ++column) {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{row - 1, column}, &cell);
        // An empty cell holds 0 and becomes a blank, which keeps the columns aligned. Letters
        // beyond ASCII take several bytes, so byte offsets can run ahead of columns.
        appendUtf8(text, cell.chars[0] == 0 ? ' ' : cell.chars[0]);
    }
    return text;
}

std::string PtySession::screenText() const {
    std::string text;
    for (int row = 1; row <= ROWS; ++row) {
        text += rowText(row);
        text += '\n';
    }
    return text;
}

termios PtySession::terminalModes() const {
    termios modes{};
    // On Linux the master side reports the settings that the program made on its own side.
    tcgetattr(master_, &modes);
    return modes;
}
