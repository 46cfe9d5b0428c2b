// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Line input and number parsing over arbitrary typed bytes: no crash, no hang, an accepted text
// never longer than the line, a whole number always in 16-bit range.
#include "console/Console.h"
#include "console/LineItem.h"
#include "console/MemoryTerminal.h"

#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace {

constexpr std::size_t LineLimit = 255;

void checkParsers(std::string_view line) {
    if (const auto text = lineitem::textItem(line); text && text->size() > line.size())
        std::abort();
    const lineitem::NumberItem number = lineitem::numberItem(line);
    if (number.value < -32768 || number.value > 32767)
        std::abort();
    if (lineitem::scanNumber(line).length > line.size())
        std::abort();
    Console::parseNumber(line);
}

// Types the bytes and ends the line; a line the input refuses asks again and finds no keys.
template <typename Read> void typeAndRead(std::string_view bytes, Read read) {
    MemoryTerminal terminal;
    Console console(terminal);
    terminal.type(bytes);
    terminal.type("\r");
    try {
        read(console);
    } catch (const std::runtime_error&) {
        // no more scripted keys: the line was refused and read anew
    } catch (const ProgramEnd&) {
        // Ctrl+C typed: the break key ends the program
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkParsers(bytes);
    typeAndRead(bytes, [](Console& console) {
        if (console.inputText(true).size() > LineLimit)
            std::abort();
    });
    typeAndRead(bytes, [](Console& console) {
        const int value = console.inputNumber(false);
        if (value < -32768 || value > 32767)
            std::abort();
    });
    return 0;
}
