// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "console/Console.h"
#include "console/KeyCodes.h"

#include <algorithm>

namespace {

// Turns terminal events into the bytes the program reads, and does the waiting on keyboard and
// clock. Events come from unreadEvents_, where a pause or an idle wait leaves the keys it did not
// use, or else from the terminal itself. deliver() translates an event into entries of
// pendingKeys_, sometimes none, and nextKey() hands these out one by one in the order typed. The
// break key takes no part in this: wherever an event is tested for it, it leaves by an exception.
constexpr char32_t CTRL_C = 3;
constexpr int BEEP_HZ = 800;
constexpr int BEEP_MS = 250;
// Refused keys that come closer together than this are one burst.
constexpr std::chrono::milliseconds REFUSAL_BURST_GAP{500};

unsigned char scanCode(SpecialKey key) {
    switch (key) {
    case SpecialKey::Up:
        return SCAN_UP;
    case SpecialKey::Down:
        return SCAN_DOWN;
    case SpecialKey::Left:
        return SCAN_LEFT;
    case SpecialKey::Right:
        return SCAN_RIGHT;
    case SpecialKey::Home:
        return SCAN_HOME;
    case SpecialKey::End:
        return SCAN_END;
    case SpecialKey::PageUp:
        return SCAN_PAGE_UP;
    case SpecialKey::PageDown:
        return SCAN_PAGE_DOWN;
    case SpecialKey::Insert:
        return SCAN_INSERT;
    case SpecialKey::Delete:
        return SCAN_DELETE;
    default:
        // Function keys count up from SCAN_F1, so F3 gives SCAN_F1 + 2. Backspace, Tab, Escape and
        // Enter do not get here, as deliver() has queued them as plain bytes before.
        return static_cast<unsigned char>(SCAN_F1 + functionKeyNumber(key) - 1);
    }
}

} // namespace

std::string Console::waitForKey() {
    showCursor(CursorShape::Block);
    const Key key = nextKey();
    settle();
    if (key.extended) {
        // The zero byte counts as part of the string, so an extended key has length 2 and a plain
        // one length 1.
        return std::string{'\0', static_cast<char>(key.code)};
    }
    unsigned char byte = key.code;
    // Only the 26 unaccented letters change; other bytes of the code page come back as typed.
    if (byte >= 'a' && byte <= 'z') {
        byte = static_cast<unsigned char>(byte - 'a' + 'A');
    }
    return std::string(1, static_cast<char>(byte));
}

unsigned char Console::readKey() {
    settle();
    const Key key = nextKey();
    if (key.extended) {
        // The scan code goes to the front, ahead of keys already queued, so that the next
        // readKey() returns it: Up reads as 0, then SCAN_UP.
        pendingKeys_.push_front(Key{false, key.code});
        return 0;
    }
    return key.code;
}

Console::Key Console::nextKey() {
    // A loop, because an event may queue nothing: a refused character, or a function key that ran
    // its action.
    while (pendingKeys_.empty()) {
        deliver(nextEvent());
    }
    const Key key = pendingKeys_.front();
    pendingKeys_.pop_front();
    return key;
}

KeyEvent Console::nextEvent() {
    // These were typed before anything the terminal still holds, so they go first.
    if (!unreadEvents_.empty()) {
        const KeyEvent event = unreadEvents_.front();
        unreadEvents_.pop_front();
        return event;
    }
    for (;;) {
        // Shown before each wait, which has no time limit; this also brings out the redraw after a
        // resize.
        terminal_.present();
        const KeyEvent event = terminal_.readKey(std::nullopt);
        if (event.kind == KeyEvent::Kind::Resize) {
            redrawAll();
        } else if (event.kind != KeyEvent::Kind::Timeout) {
            return event;
        }
    }
}

bool Console::isBreak(const KeyEvent& event) {
    // Ctrl+C may arrive as character 3 or as a special key; both count.
    return (event.kind == KeyEvent::Kind::Character && event.character == CTRL_C) ||
           (event.kind == KeyEvent::Kind::Special && event.special == SpecialKey::CtrlC);
}

void Console::breakProgram() {
    throw ProgramEnd{BREAK_EXIT_CODE};
}

// Turns one event into the keys the program reads: none (a character that the code page
// lacks beeps instead), one, or the bytes of a soft-key string.
void Console::deliver(const KeyEvent& event) {
    if (isBreak(event)) {
        breakProgram();
    }
    if (event.kind == KeyEvent::Kind::Character) {
        const char32_t c = event.character;
        if (c == '\r' || c == '\n') {
            pendingKeys_.push_back(Key{false, ENTER});
        } else if (c == '\b' || c == 0x7F) {
            pendingKeys_.push_back(Key{false, BACKSPACE});
        } else if (c < 0x20) {
            // Control characters keep their own value without a look-up in the code page:
            // character 27 becomes byte 27.
            pendingKeys_.push_back(Key{false, static_cast<unsigned char>(c)});
        } else if (const auto byte = codepage::fromTyped(codePage_, c)) {
            pendingKeys_.push_back(Key{false, *byte});
        } else {
            refuseKey();
        }
        return;
    }
    if (event.kind != KeyEvent::Kind::Special) {
        return;
    }
    switch (event.special) {
    case SpecialKey::Backspace:
        pendingKeys_.push_back(Key{false, BACKSPACE});
        return;
    case SpecialKey::Tab:
        pendingKeys_.push_back(Key{false, TAB});
        return;
    case SpecialKey::Escape:
        pendingKeys_.push_back(Key{false, ESCAPE});
        return;
    case SpecialKey::Enter:
        pendingKeys_.push_back(Key{false, ENTER});
        return;
    default:
        break;
    }
    // The number is 0 for a key that is not a function key. An action goes before a soft-key
    // string, and a string before the scan code.
    const int n = functionKeyNumber(event.special);
    if (n != 0 && keyActions_[static_cast<std::size_t>(n - 1)]) {
        keyActions_[static_cast<std::size_t>(n - 1)]();
        return;
    }
    if (n != 0 && !softKeys_[static_cast<std::size_t>(n - 1)].empty()) {
        for (char byte : softKeys_[static_cast<std::size_t>(n - 1)]) {
            pendingKeys_.push_back(Key{false, static_cast<unsigned char>(byte)});
        }
        return;
    }
    // A function key comes this far only with neither action nor string, and editLine() knows its
    // hint key by this extended form alone.
    pendingKeys_.push_back(Key{true, scanCode(event.special)});
}

void Console::setKeyAction(int n, std::function<void()> action) {
    // Throws std::out_of_range when n is not 1..10, since n - 1 for 0 turns into a huge index.
    keyActions_.at(static_cast<std::size_t>(n - 1)) = std::move(action);
}

namespace {

bool isEnter(const KeyEvent& event) {
    return (event.kind == KeyEvent::Kind::Character &&
            (event.character == '\r' || event.character == '\n')) ||
           (event.kind == KeyEvent::Kind::Special && event.special == SpecialKey::Enter);
}

} // namespace

// Looks at pendingKeys_, then unreadEvents_, then the terminal, which is the order of typing. A
// key waiting in either queue ends the pause before it starts; with 0 seconds or fewer and empty
// queues it returns without reading.
void Console::pause(int seconds) {
    terminal_.present();
    // An Enter that ends the pause was typed before whatever comes next was on the screen: read
    // there, it would be an empty answer to a question not yet asked.
    if (!pendingKeys_.empty()) {
        if (!pendingKeys_.front().extended && pendingKeys_.front().code == ENTER) {
            pendingKeys_.pop_front();
        }
        return;
    }
    if (!unreadEvents_.empty()) {
        if (isEnter(unreadEvents_.front())) {
            unreadEvents_.pop_front();
        }
        return;
    }
    const auto deadline = terminal_.monotonicTime() + std::chrono::seconds(std::max(seconds, 0));
    const auto event = keyBefore(deadline);
    if (!event) {
        return;
    }
    if (!isEnter(*event)) {
        unreadEvents_.push_back(*event);
        return;
    }
    // Every Enter typed meanwhile goes with it; the first other key stays to be read.
    for (;;) {
        // No waiting here: only what has been typed already is taken.
        const KeyEvent next = terminal_.readKey(std::chrono::milliseconds(0));
        if (next.kind == KeyEvent::Kind::Timeout) {
            return;
        }
        // This read does not go through keyBefore(), so the break key is tested here as well.
        if (isBreak(next)) {
            breakProgram();
        }
        if (!isEnter(next)) {
            unreadEvents_.push_back(next);
            return;
        }
    }
}

void Console::idle(std::chrono::milliseconds length) {
    terminal_.present();
    const auto deadline = terminal_.monotonicTime() + length;
    while (const auto event = keyBefore(deadline)) {
        // Added at the back, so the keys are read later in the order typed.
        unreadEvents_.push_back(*event);
    }
}

std::optional<KeyEvent> Console::keyBefore(std::chrono::milliseconds deadline) {
    for (;;) {
        // Worked out anew on each turn, so a resize does not lengthen the wait: 500 ms interrupted
        // after 200 go on for 300.
        const auto remaining = deadline - terminal_.monotonicTime();
        if (remaining <= std::chrono::milliseconds(0)) {
            return std::nullopt;
        }
        const KeyEvent event = terminal_.readKey(remaining);
        if (event.kind == KeyEvent::Kind::Resize) {
            redrawAll();
            terminal_.present();
        } else if (event.kind != KeyEvent::Kind::Timeout) {
            if (isBreak(event)) {
                breakProgram();
            }
            return event;
        }
    }
}

void Console::tone(int frequencyHz, int durationMs) {
    // The tone holds the program up until it ends, so the screen that belongs to it is shown
    // first, even when the length is 0.
    terminal_.present();
    if (durationMs > 0) {
        terminal_.tone(frequencyHz, durationMs);
    }
}

void Console::beep() {
    tone(BEEP_HZ, BEEP_MS);
}

// A refused key beeps, but a burst of them (a paste, a held key) beeps once: each beep holds
// up the keys behind it.
void Console::refuseKey() {
    const std::chrono::milliseconds now = terminal_.monotonicTime();
    if (!lastRefusal_ || now - *lastRefusal_ > REFUSAL_BURST_GAP) {
        beep();
    }
    // The clock is read again because a beep takes time: the gap counts from its end. Silent
    // refusals move the time on too, so a steady run of refused keys stays silent until more than
    // 500 ms pass without one.
    lastRefusal_ = terminal_.monotonicTime();
}
