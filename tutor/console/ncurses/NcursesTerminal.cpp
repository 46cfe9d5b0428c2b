// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "console/ncurses/NcursesTerminal.h"

#include "console/ncurses/LocaleSetUp.h"
#include "console/ncurses/LocaleText.h"
#include "console/ncurses/SignalRestore.h"
#include "console/ncurses/TerminalType.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <curses.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>

// curses defines timeout() as a macro, which would hide KeyEvent::timeout().
#undef timeout

namespace {

constexpr int SCREEN_ROWS = 25; // the text window and the soft-key line
bool alive = false;

// What endwin() would send, gathered beforehand so that a signal handler can send it.
std::string resetSequence() {
    std::string sequence;
    for (const char* name : {"sgr0", "op", "cnorm", "rmkx", "rmcup"}) {
        const char* value = tigetstr(const_cast<char*>(name));
        if (value != nullptr && value != reinterpret_cast<char*>(-1)) {
            sequence += value;
        }
    }
    return sequence;
}

} // namespace

NcursesTerminal::NcursesTerminal() {
    if (alive) {
        throw std::logic_error("only one terminal may be open");
    }
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO) ||
        tcgetattr(STDIN_FILENO, &original_) != 0) {
        throw std::runtime_error("the tutor needs a terminal for its input and output");
    }
    setUpLocale();
    terminaltype::check();
    screen_ = newterm(nullptr, stdout, stdin);
    if (screen_ == nullptr) {
        throw std::runtime_error("the terminal type TERM=" + terminaltype::shownName() +
                                 " is unknown");
    }
    alive = true;
    set_term(screen_);
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    keyok(KEY_MOUSE, FALSE); // a mouse report then reaches the escape decoder, which drops it whole
    intrflush(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    set_escdelay(KeyQueue::ESCAPE_DELAY_MS);

    // Ctrl+C reaches the tutor as a key (its break key) and Ctrl+S cannot freeze the screen;
    // Ctrl+Z still suspends, and curses redraws after fg from the modes saved here.
    termios modes{};
    tcgetattr(STDIN_FILENO, &modes);
    modes.c_cc[VINTR] = _POSIX_VDISABLE;
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    def_prog_mode();

    palette_.setUp();
    setCodePage(CodePage::Cp437);
    signalrestore::arm(STDOUT_FILENO, original_, resetSequence());
    size_.start();
}

NcursesTerminal::~NcursesTerminal() {
    signalrestore::disarm();
    endwin();
    delscreen(screen_);
    tcsetattr(STDIN_FILENO, TCSANOW, &original_);
    alive = false;
}

void NcursesTerminal::setCodePage(CodePage page) {
    for (int byte = 0; byte < 256; ++byte) {
        glyphs_[static_cast<std::size_t>(byte)] =
            localetext::showable(codepage::toUnicode(page, static_cast<unsigned char>(byte)));
    }
}

int NcursesTerminal::rows() {
    return std::min(getmaxy(stdscr), SCREEN_ROWS);
}

void NcursesTerminal::draw(int row, int column, const Cell& cell) {
    if (size_.tooSmall()) {
        return; // the console draws everything again once the window is large enough
    }
    const CursesPalette::Look look = palette_.lookOf(cell);
    const std::array<wchar_t, 2> glyph = {look.blank ? L' ' : glyphs_[cell.byte], L'\0'};
    cchar_t character{};
    setcchar(&character, glyph.data(), static_cast<attr_t>(look.attributes), look.pair, nullptr);
    // The bottom-right cell reports an error because the cursor cannot move past it, yet it
    // is drawn.
    mvwadd_wch(stdscr, row - 1, column - 1, &character);
}

void NcursesTerminal::placeCursor(int row, int column, CursorShape shape) {
    cursorRow_ = row;
    cursorColumn_ = column;
    cursorShape_ = shape;
}

void NcursesTerminal::present() {
    if (size_.tooSmall()) {
        return;
    }
    const int visibility = cursorShape_ == CursorShape::Hidden ? 0
                           : cursorShape_ == CursorShape::Line ? 1
                                                               : 2;
    if (visibility != shownCursorVisibility_) {
        curs_set(visibility);
        shownCursorVisibility_ = visibility;
    }
    wmove(stdscr, cursorRow_ - 1, cursorColumn_ - 1);
    wnoutrefresh(stdscr);
    doupdate();
}

KeyEvent NcursesTerminal::readKey(std::optional<std::chrono::milliseconds> timeout) {
    const auto deadline = monotonicTime() + timeout.value_or(std::chrono::milliseconds(0));
    for (;;) {
        if (const auto event = size_.check(keys_)) {
            shownCursorVisibility_ = -1; // the size message hid the cursor
            return *event;
        }
        keys_.takeWaiting();
        if (const auto event = keys_.next()) {
            return *event;
        }
        int wait = SizeGuard::CHECK_MS;
        if (timeout) {
            const auto left = deadline - monotonicTime();
            if (left <= std::chrono::milliseconds(0)) {
                return KeyEvent::timeout();
            }
            wait = std::min(wait, static_cast<int>(left.count()));
        }
        if (!keys_.take(wait)) {
            checkHangUp();
        }
    }
}

TimeOfDay NcursesTerminal::timeOfDay() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec,
                     static_cast<int>(now.tv_nsec / 10'000'000)};
}

std::chrono::milliseconds NcursesTerminal::monotonicTime() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

void NcursesTerminal::tone(int frequencyHz, int durationMs) {
    // Without sound (or outside what a speaker plays) a tone is a silent wait of the same
    // length, so timing stays as the tutor expects.
    constexpr int LOWEST_HZ = 20;
    constexpr int HIGHEST_HZ = 20000;
    if (frequencyHz < LOWEST_HZ || frequencyHz > HIGHEST_HZ) {
        if (durationMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(durationMs));
        return;
    }
    tone_.play(frequencyHz, durationMs);
}
