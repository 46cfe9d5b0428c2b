// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/Utf8.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace {

// The first code point of bytes, and where the reading stopped: what a strict reader (an
// import) refuses, and what a lenient one (the game, the console) then takes as one byte.
TEST(Utf8, decodesStrictlyAndRefusesEveryMalformedSequence) {
    // A string_view made from a plain literal ends at its first zero byte, so the case cut by a
    // terminator gives its length, 3, to keep that zero in the input.
    const struct {
        const char* name;
        std::string_view bytes;
        std::optional<char32_t> expected;
    } cases[] = {
        {"ASCII", "a", U'a'},
        {"two bytes", "\xC3\xB6", U'ö'},
        {"three bytes", "\xE2\x82\xAC", U'€'},
        {"four bytes", "\xF0\x9D\x84\x9E", U'𝄞'},
        {"highest", "\xF4\x8F\xBF\xBF", char32_t{0x10FFFF}},
        {"lone continuation byte", "\x80", std::nullopt},
        {"lone lead byte before ASCII", "\xC3x", std::nullopt},
        {"byte that leads nothing", "\xF8\x88\x80\x80\x80", std::nullopt},
        {"0xFF", "\xFF", std::nullopt},
        {"overlong two bytes", "\xC0\xAF", std::nullopt},
        {"overlong three bytes", "\xE0\x80\xAF", std::nullopt},
        {"overlong four bytes", "\xF0\x80\x80\xAF", std::nullopt},
        {"first surrogate", "\xED\xA0\x80", std::nullopt},
        {"last surrogate", "\xED\xBF\xBF", std::nullopt},
        {"past U+10FFFF", "\xF4\x90\x80\x80", std::nullopt},
        {"cut by the end", std::string_view("\xE2\x82", 2), std::nullopt},
        {"cut by a terminator", std::string_view("\xE2\x82\0", 3), std::nullopt},
    };
    for (const auto& c : cases) {
        std::size_t pos = 0;
        EXPECT_EQ(nextCodePoint(c.bytes, pos), c.expected) << c.name;
        // Only a successful read has its end position checked; where pos stands after a refusal is
        // left open here.
        if (c.expected) {
            EXPECT_EQ(pos, c.bytes.size()) << c.name << ": the whole sequence is read";
        }
    }
}

TEST(Utf8, readsOneCodePointAtATimeAndEncodesEachBackToItsBytes) {
    const std::string_view text = "aö€𝄞\x7F";
    std::string again;
    // The loop has no step of its own: nextCodePoint moves pos on. ASSERT leaves the test at a
    // refusal, before the empty result is dereferenced.
    for (std::size_t pos = 0; pos < text.size();) {
        const auto c = nextCodePoint(text, pos);
        ASSERT_TRUE(c.has_value()) << "at byte " << pos;
        appendUtf8(again, *c);
    }
    EXPECT_EQ(again, text);
    // Both sides of each change in encoded length: up to 0x7F one byte, 0x80 to 0x7FF two, 0x800
    // to 0xFFFF three, from 0x10000 four. 0xFFFD must come back as an ordinary character, distinct
    // from a refusal.
    for (const char32_t c :
         {char32_t{0x7F}, char32_t{0x80}, char32_t{0x7FF}, char32_t{0x800}, char32_t{0xFFFD},
          char32_t{0xFFFF}, char32_t{0x10000}, char32_t{0x10FFFF}}) {
        std::string bytes;
        appendUtf8(bytes, c);
        std::size_t pos = 0;
        // The cast prints the code point as a number, since C++20 output streams take no char32_t.
        EXPECT_EQ(nextCodePoint(bytes, pos), c) << static_cast<unsigned>(c);
        EXPECT_EQ(pos, bytes.size()) << static_cast<unsigned>(c);
    }
}

} // namespace
