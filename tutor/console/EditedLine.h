// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "console/KeyCodes.h"

#include <cstddef>
#include <string>

// The line the line input is editing: its bytes and the caret, changed one key at a time with
// no screen involved. Keys insert at the caret; Esc erases the line, and on an empty line it
// asks to stop, which only some line inputs heed.
class EditedLine {
public:
    static constexpr std::size_t MAX_LENGTH = 255;

    enum class Step {
        Changed, // text or caret moved: draw again
        Ended,   // Enter
        Refused, // a byte past the length limit: dropped
        Ignored, // a key with no meaning here
        Stop,    // Esc on an empty line
    };

    Step step(ConsoleKey key);
    // The whole line anew, as far as MAX_LENGTH, the caret at its end.
    void replace(const std::string& text);

    const std::string& text() const { return text_; }
    std::size_t caret() const { return caret_; }

private:
    Step moveOrDelete(unsigned char scanCode);

    std::string text_;
    std::size_t caret_ = 0;
};
