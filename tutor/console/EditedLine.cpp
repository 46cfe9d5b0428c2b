// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "console/EditedLine.h"

// Applies one key to the line and tells the caller what came of it, with the caret kept between 0
// and the text's length throughout. Extended keys branch off to moveOrDelete before anything else,
// because their codes are scan codes: 83 there is Delete, while as a plain byte it is the letter
// S. Enter leaves the text in place for the caller to read.
EditedLine::Step EditedLine::step(ConsoleKey key) {
    if (key.extended) {
        return moveOrDelete(key.code);
    }
    switch (key.code) {
    case ENTER:
        return Step::Ended;
    case BACKSPACE:
        if (caret_ == 0) {
            return Step::Ignored;
        }
        text_.erase(--caret_, 1);
        return Step::Changed;
    case ESCAPE:
        if (text_.empty()) {
            return Step::Stop;
        }
        text_.clear();
        caret_ = 0;
        return Step::Changed;
    default:
        break;
    }
    if (key.code < 0x20 && key.code != TAB) {
        return Step::Ignored; // other control keys have no meaning here
    }
    // Tested only after the editing keys, so a line of 255 bytes still takes Backspace, Esc and
    // Enter.
    if (text_.size() >= MAX_LENGTH) {
        return Step::Refused;
    }
    text_.insert(caret_++, 1, static_cast<char>(key.code));
    return Step::Changed;
}

void EditedLine::replace(const std::string& text) {
    text_ = text.substr(0, MAX_LENGTH);
    caret_ = text_.size();
}

EditedLine::Step EditedLine::moveOrDelete(unsigned char scanCode) {
    // Kept to tell a real move from one stopped at an end: Left at caret 0 gives Ignored, so
    // nothing is redrawn.
    const std::size_t before = caret_;
    switch (scanCode) {
    case SCAN_LEFT:
        caret_ -= caret_ > 0 ? 1 : 0;
        break;
    case SCAN_RIGHT:
        caret_ += caret_ < text_.size() ? 1U : 0U;
        break;
    case SCAN_HOME:
        caret_ = 0;
        break;
    case SCAN_END:
        caret_ = text_.size();
        break;
    case SCAN_DELETE:
        if (caret_ == text_.size()) {
            return Step::Ignored;
        }
        text_.erase(caret_, 1);
        return Step::Changed;
    default:
        return Step::Ignored;
    }
    return caret_ == before ? Step::Ignored : Step::Changed;
}
