// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "console/Console.h"

namespace {

constexpr std::string_view MODULE_NAME = "VOCARIN";
constexpr std::string_view HIT_ANY_KEY = "Hit any key to return to system";

// Text as the user reads it: bytes as glyphs, byte 13 a new line, the beep byte nothing.
std::u32string readable(CodePage page, std::string_view bytes) {
    std::u32string text;
    for (char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        if (value == '\r') {
            text += U'\n';
        } else if (value != '\a') {
            text += codepage::toUnicode(page, value);
        }
    }
    return text;
}

} // namespace

void Console::seedRandom() {
    const TimeOfDay time = terminal_.timeOfDay();
    seedRandom(static_cast<std::uint64_t>(
        ((time.hours * 60 + time.minutes) * 60 + time.seconds) * 100 + time.hundredths));
}

void Console::seedRandom(std::uint64_t seed) {
    randomState_ = seed;
}

// splitmix64: neighbouring seeds (one hundredth of a second apart) give unrelated sequences.
double Console::randomFraction() {
    randomState_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = randomState_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

void Console::fatalError(std::string_view message, std::string_view place) {
    if (column_ != 1) {
        newLine();
    }
    std::string report(message);
    report.append(" in ").append("module ").append(MODULE_NAME);
    if (!place.empty()) {
        report.append(" at ").append(place);
    }
    print(report, PrintEnd::NewLine);
    lastWords_ = readable(codePage_, report);
    print(HIT_ANY_KEY, PrintEnd::Stay);
    waitForKey();
    newLine();
    settle();
    throw ProgramEnd{FATAL_ERROR_EXIT_CODE};
}

void Console::endProgram() {
    lastWords_ = readable(codePage_, lastPrinted_);
    settle();
    throw ProgramEnd{0};
}
