#include "console/ncurses/NcursesTerminal.h"

#include "console/EscapeSequence.h"
#include "console/ncurses/Keys.h"
#include "console/ncurses/LocaleText.h"
#include "console/ncurses/SignalRestore.h"
#include "console/ncurses/TerminalType.h"

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <strings.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

// curses defines timeout() as a macro, which would hide KeyEvent::timeout().
#undef timeout

namespace {

// 24 rows hold the text window; the soft-key line shows from 25 rows on.
constexpr int NEEDED_ROWS = 24;
constexpr int NEEDED_COLUMNS = 80;
constexpr int SCREEN_ROWS = 25;
constexpr int ESCAPE_DELAY_MS = 25; // a lone Esc must not wait a second for a sequence
constexpr char32_t CTRL_C = 3;
constexpr wint_t ESCAPE = 27;
constexpr std::size_t MAX_QUEUED_KEYS = 1 << 16;
constexpr std::size_t MAX_SEQUENCE_LENGTH = 64;
constexpr int SIZE_CHECK_MS = 250; // how often a wait looks at the window's size
bool alive = false;

// curses numbers its colours differently from the PC's text colours.
constexpr std::array<short, 8> CURSES_COLOUR = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                                COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                                COLOR_YELLOW, COLOR_WHITE};

// Pair n shows foreground n % foregrounds on background n / foregrounds. Pair 0 is the
// terminal's own default, which need not be light grey on black, so it is never used: black on
// black shows as blanks in pair 7 (light grey on black), and dark grey on black, which 8-colour
// terminals show as bold black, as dim light grey.
short pairNumber(int foreground, int background, int foregrounds) {
    return static_cast<short>(foreground + background * foregrounds);
}
constexpr short LIGHT_GREY_ON_BLACK = 7;

short cursesColour(int pcColour) {
    return static_cast<short>(CURSES_COLOUR[static_cast<std::size_t>(pcColour & 7)] +
                              (pcColour >= 8 ? 8 : 0));
}

// The character set the user's locale names, as in LANG=tr_TR.ISO-8859-9; empty when none.
std::string namedCharacterSet() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            const std::string locale(value);
            const std::size_t dot = locale.find('.');
            return dot == std::string::npos ? std::string()
                                            : locale.substr(dot + 1, locale.find('@') - dot - 1);
        }
    }
    return {};
}

// The terminal gets the characters of the user's locale. Only a plain C or POSIX locale that
// names no character set, which says nothing about the terminal, is taken as UTF-8, as today's
// terminals speak it. Numbers keep their point whatever the locale says.
void setUpLocale() {
    std::setlocale(LC_ALL, "");
    const std::string named = namedCharacterSet();
    if (std::strcmp(nl_langinfo(CODESET), "ANSI_X3.4-1968") == 0 &&
        (named.empty() || strcasecmp(named.c_str(), "UTF-8") == 0 ||
         strcasecmp(named.c_str(), "utf8") == 0)) {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
    std::setlocale(LC_NUMERIC, "C");
}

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

// text cut into lines of at most width characters, at blanks where it can.
std::vector<std::string_view> wrapped(std::string_view text, int width) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t take =
            std::min<std::size_t>(text.size(), static_cast<std::size_t>(std::max(width, 1)));
        if (take < text.size()) {
            const std::size_t blank = text.substr(0, take + 1).rfind(' ');
            if (blank != std::string_view::npos && blank > 0) {
                take = blank;
            }
        }
        lines.push_back(text.substr(0, take));
        text.remove_prefix(take);
        while (!text.empty() && text.front() == ' ') {
            text.remove_prefix(1);
        }
    }
    return lines;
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
    intrflush(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    set_escdelay(ESCAPE_DELAY_MS);

    // Ctrl+C reaches the tutor as a key (its break key) and Ctrl+S cannot freeze the screen;
    // Ctrl+Z still suspends, and curses redraws after fg from the modes saved here.
    termios modes{};
    tcgetattr(STDIN_FILENO, &modes);
    modes.c_cc[VINTR] = _POSIX_VDISABLE;
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    def_prog_mode();

    setUpColours();
    setCodePage(CodePage::Cp437);
    signalrestore::arm(STDOUT_FILENO, original_, resetSequence());
    checkSize();
    getmaxyx(stdscr, knownRows_, knownColumns_);
    if (tooSmall_) {
        showSizeMessage();
    }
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

void NcursesTerminal::setUpColours() {
    if (!has_colors() || start_color() == ERR) {
        return;
    }
    const bool sixteen = COLORS >= 16 && COLOR_PAIRS >= 128;
    palette_ = sixteen ? Palette::SixteenColours : Palette::EightColours;
    if (!sixteen && COLOR_PAIRS < 64) {
        palette_ = Palette::Monochrome;
        return;
    }
    const int foregrounds = sixteen ? 16 : 8;
    for (int background = 0; background < 8; ++background) {
        for (int foreground = 0; foreground < foregrounds; ++foreground) {
            const short pair = pairNumber(foreground, background, foregrounds);
            if (pair != 0) {
                init_pair(pair, cursesColour(foreground), cursesColour(background));
            }
        }
    }
}

int NcursesTerminal::attributesFor(const Cell& cell, short& pair) const {
    int attributes = cell.blink ? A_BLINK : A_NORMAL;
    pair = 0;
    switch (palette_) {
    case Palette::SixteenColours:
        pair = pairNumber(cell.foreground, cell.background, 16);
        break;
    case Palette::EightColours:
        pair = pairNumber(cell.foreground & 7, cell.background, 8);
        if (pair == 0 && cell.foreground == 8) {
            pair = LIGHT_GREY_ON_BLACK;
            attributes |= A_DIM;
        } else {
            attributes |= cell.foreground >= 8 ? A_BOLD : A_NORMAL;
        }
        break;
    case Palette::Monochrome:
        attributes |= cell.foreground >= 8 ? A_BOLD : A_NORMAL;
        attributes |= cell.background != 0 ? A_REVERSE : A_NORMAL;
        break;
    }
    return attributes;
}

int NcursesTerminal::rows() {
    return std::min(getmaxy(stdscr), SCREEN_ROWS);
}

void NcursesTerminal::draw(int row, int column, const Cell& cell) {
    if (tooSmall_) {
        return; // the console draws everything again once the window is large enough
    }
    short pair = 0;
    const int attributes = attributesFor(cell, pair);
    std::array<wchar_t, 2> glyph = {glyphs_[cell.byte], L'\0'};
    if (pair == 0 && palette_ != Palette::Monochrome) {
        glyph[0] = L' ';
        pair = LIGHT_GREY_ON_BLACK;
    }
    cchar_t character{};
    setcchar(&character, glyph.data(), static_cast<attr_t>(attributes), pair, nullptr);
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
    if (tooSmall_) {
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

void NcursesTerminal::checkSize() {
    int rows = 0;
    int columns = 0;
    getmaxyx(stdscr, rows, columns);
    tooSmall_ = rows < NEEDED_ROWS || columns < NEEDED_COLUMNS;
}

void NcursesTerminal::showSizeMessage() {
    int rows = 0;
    int columns = 0;
    getmaxyx(stdscr, rows, columns);
    const std::string size = std::to_string(columns) + "x" + std::to_string(rows);
    // The longest text that fits whole: a message cut off would not tell the way out.
    const std::array<std::string, 3> messages = {
        "This window is " + size +
            ". The tutor needs at least 80 columns and 24 rows (80x24): please make the window "
            "larger, and the tutor goes on by itself. q or Ctrl+C leaves.",
        "Window " + size + ": 80x24 needed. q or Ctrl+C leaves.",
        "80x24 needed; q quits",
    };
    std::vector<std::string_view> lines = wrapped(messages.back(), columns);
    for (const std::string& message : messages) {
        std::vector<std::string_view> candidate = wrapped(message, columns);
        if (static_cast<int>(candidate.size()) <= rows) {
            lines = std::move(candidate);
            break;
        }
    }
    wattrset(stdscr, A_NORMAL);
    werase(stdscr);
    for (int row = 0; row < std::min(rows, static_cast<int>(lines.size())); ++row) {
        mvaddnstr(row, 0, lines[static_cast<std::size_t>(row)].data(),
                  static_cast<int>(lines[static_cast<std::size_t>(row)].size()));
    }
    curs_set(0);
    shownCursorVisibility_ = 0;
    wnoutrefresh(stdscr);
    doupdate();
}

// Follows the window's size even when curses took the size change in while drawing and so
// never reported it as a key.
void NcursesTerminal::followWindowSize() {
    winsize window{};
    int rows = 0;
    int columns = 0;
    getmaxyx(stdscr, rows, columns);
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) == 0 && window.ws_row > 0 && window.ws_col > 0 &&
        (window.ws_row != rows || window.ws_col != columns)) {
        resizeterm(window.ws_row, window.ws_col);
    }
}

std::optional<KeyEvent> NcursesTerminal::sizeEvent() {
    followWindowSize();
    int rows = 0;
    int columns = 0;
    getmaxyx(stdscr, rows, columns);
    if (rows == knownRows_ && columns == knownColumns_ && !tooSmall_) {
        return std::nullopt;
    }
    knownRows_ = rows;
    knownColumns_ = columns;
    const bool wasTooSmall = tooSmall_;
    checkSize();
    if (tooSmall_) {
        return waitUntilLargeEnough();
    }
    if (wasTooSmall) {
        flushinp(); // keys typed while the screen could not be seen are not taken
        queued_.clear();
    }
    werase(stdscr);
    clearok(curscr, TRUE);
    return KeyEvent::resize();
}

// While the window is too small every key but the break key and q, which leave, is dropped: the
// user cannot see what it would answer.
KeyEvent NcursesTerminal::waitUntilLargeEnough() {
    for (;;) {
        showSizeMessage();
        wtimeout(stdscr, SIZE_CHECK_MS);
        wint_t key = 0;
        const int kind = wget_wch(stdscr, &key);
        if (kind == OK && (key == CTRL_C || key == L'q' || key == L'Q')) {
            return KeyEvent::ofCharacter(CTRL_C);
        }
        if (kind == ERR) {
            checkHangUp();
        }
        followWindowSize();
        checkSize();
        if (!tooSmall_) {
            flushinp(); // keys typed while the screen could not be seen are not taken
            queued_.clear();
            getmaxyx(stdscr, knownRows_, knownColumns_);
            werase(stdscr);
            clearok(curscr, TRUE);
            return KeyEvent::resize();
        }
    }
}

void NcursesTerminal::checkHangUp() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, 0) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        throw std::runtime_error("the terminal has gone away");
    }
}

KeyEvent NcursesTerminal::readKey(std::optional<std::chrono::milliseconds> timeout) {
    const auto deadline = monotonicTime() + timeout.value_or(std::chrono::milliseconds(0));
    for (;;) {
        if (const auto event = sizeEvent()) {
            return *event;
        }
        takeWaitingKeys();
        if (!queued_.empty()) {
            const KeyEvent event = queued_.front();
            queued_.pop_front();
            return event;
        }
        int wait = SIZE_CHECK_MS;
        if (timeout) {
            const auto left = deadline - monotonicTime();
            if (left <= std::chrono::milliseconds(0)) {
                return KeyEvent::timeout();
            }
            wait = std::min(wait, static_cast<int>(left.count()));
        }
        if (!takeKey(wait)) {
            checkHangUp();
        }
    }
}

// Everything typed ahead is read at once, so that the break key overtakes the keys queued
// before it (a long paste, say).
void NcursesTerminal::takeWaitingKeys() {
    const auto taken = static_cast<std::ptrdiff_t>(queued_.size());
    while (queued_.size() < MAX_QUEUED_KEYS && takeKey(0)) {
    }
    const auto isBreak = [](const KeyEvent& event) {
        return event.kind == KeyEvent::Kind::Character && event.character == CTRL_C;
    };
    // Keys queued before were looked at when they came.
    if (std::any_of(queued_.begin() + taken, queued_.end(), isBreak)) {
        queued_.assign(1, KeyEvent::ofCharacter(CTRL_C));
    }
}

bool NcursesTerminal::takeKey(int waitMs) {
    wtimeout(stdscr, waitMs);
    wint_t key = 0;
    const int kind = wget_wch(stdscr, &key);
    if (kind == ERR) {
        return false;
    }
    if (kind == KEY_CODE_YES) {
        // KEY_RESIZE is taken from the window's size; other keys the tutor has no use for.
        if (const auto special = specialKeyFor(static_cast<int>(key))) {
            queued_.push_back(KeyEvent::ofSpecial(*special));
        }
    } else if (key == ESCAPE) {
        takeEscapeSequence();
    } else {
        queued_.push_back(KeyEvent::ofCharacter(static_cast<char32_t>(key)));
    }
    return true;
}

// Reads what follows ESC until it makes a whole sequence or nothing more comes in time. Bytes
// of a sequence the tutor does not know must never reach the program as typed text.
void NcursesTerminal::takeEscapeSequence() {
    std::u32string afterEscape;
    for (;;) {
        const escapesequence::Decoded decoded = escapesequence::decode(afterEscape);
        if (decoded.complete) {
            if (decoded.key) {
                queued_.push_back(KeyEvent::ofSpecial(*decoded.key));
            }
            return;
        }
        wtimeout(stdscr, ESCAPE_DELAY_MS);
        wint_t key = 0;
        const int kind = wget_wch(stdscr, &key);
        if (kind == ERR) {
            if (afterEscape.empty()) {
                queued_.push_back(KeyEvent::ofSpecial(SpecialKey::Escape));
            }
            return; // a lone Esc, or the start of a sequence that broke off: dropped
        }
        if (kind == KEY_CODE_YES || afterEscape.size() >= MAX_SEQUENCE_LENGTH) {
            return; // Alt with a key that curses knew, or no sequence at all: dropped
        }
        afterEscape += static_cast<char32_t>(key);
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
    tone_.play(frequencyHz, durationMs);
}
