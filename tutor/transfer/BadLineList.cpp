// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "transfer/BadLineList.h"

// Holds back bad lines while they share one reason, and switches for good to listing them singly
// at the first good line or second reason. Lines must be reported in input order, with finish()
// last.
void BadLineList::bad(int line, std::string_view reason) {
    ++count_;
    if (holding_ && (count_ == 1 || reason == reason_)) {
        reason_ = reason;
        if (held_.size() < MAX_BAD_LINES_SHOWN) {
            held_.push_back(line);
        } else {
            ++hidden_; // past the lines that would be listed, whatever comes next
        }
        return;
    }
    release();
    show(line, reason);
}

void BadLineList::good() {
    release();
}

void BadLineList::finish() {
    // A single bad line fails this test, so it is listed with its number.
    if (holding_ && count_ > 1) {
        out_ << "every line (" << count_ << "): " << reason_ << '\n';
        return;
    }
    release();
    if (hidden_ > 0) {
        out_ << "and " << hidden_ << " more bad lines\n";
    }
}

void BadLineList::show(int line, std::string_view reason) {
    if (shown_ < MAX_BAD_LINES_SHOWN) {
        out_ << "line " << line << ": " << reason << '\n';
        ++shown_;
    } else {
        ++hidden_;
    }
}

void BadLineList::release() {
    if (!holding_) {
        return;
    }
    holding_ = false;
    // After 45 alike, these 40 fill the list, and later bad lines only raise hidden_ from 5.
    for (const int line : held_) {
        show(line, reason_);
    }
    held_ = {};
}
