// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/CodePage.h"

#include "console/Console.h"
#include "console/MemoryTerminal.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

struct TurkishLetter {
    const char* typed;                  // on a UTF-8 keyboard
    std::optional<unsigned char> cp437; // the byte stored under each code page
    std::optional<unsigned char> cp857;
};

// 437 lacks ş ğ ı İ and the capitals of â î û: it takes them in its dictionary's spelling.
const TurkishLetter TURKISH_LETTERS[] = {
    {"Ç", 0x80, 0x80}, {"ç", 0x87, 0x87}, {"Ö", 0x99, 0x99}, {"ö", 0x94, 0x94}, {"Ü", 0x9A, 0x9A},
    {"ü", 0x81, 0x81}, {"Ş", 'S', 0x9E},  {"ş", 'S', 0x9F},  {"Ğ", 'G', 0xA6},  {"ğ", 'G', 0xA7},
    {"İ", 'I', 0x98},  {"ı", 'I', 0x8D},  {"â", 'A', 0x83},  {"Â", 'A', 0xB6},  {"î", 'I', 0x8C},
    {"Î", 'I', 0xD7},  {"û", 'U', 0x96},  {"Û", 'U', 0xEA},  {"i", 'i', 'i'},   {"I", 'I', 'I'},
    {"ł", {}, {}}, // in neither
};

// Each letter typed into the line input is stored as its byte and shown as stored; a letter
// the code page lacks is refused with a beep and neither stored nor shown.
TEST(CodePageConsole, turkishLettersTypedInUtf8AreStoredAndShownInTheChosenCodePage) {
    for (const CodePage page : {CodePage::Cp437, CodePage::Cp857}) {
        for (const TurkishLetter& letter : TURKISH_LETTERS) {
            SCOPED_TRACE(std::string(letter.typed) +
                         (page == CodePage::Cp857 ? " under 857" : " under 437"));
            MemoryTerminal terminal;
            Console console(terminal);
            console.setCodePage(page);
            EXPECT_EQ(console.codePage(), page);
            terminal.type(std::string("a") + letter.typed + "b\r");
            const std::string stored = console.inputText(false);
            const std::optional<unsigned char> byte =
                page == CodePage::Cp857 ? letter.cp857 : letter.cp437;
            if (byte) {
                EXPECT_EQ(stored, std::string("a") + static_cast<char>(*byte) + "b");
                EXPECT_EQ(terminal.screenText().substr(0, terminal.screenText().find('\n')),
                          codepage::toUtf8(page, stored));
                EXPECT_TRUE(terminal.tones().empty());
            } else {
                EXPECT_EQ(stored, "ab");
                EXPECT_EQ(terminal.tones().size(), 1U);
            }
        }
    }
}

TEST(CodePageConsole, switchingTheCodePageShowsWhatIsOnTheScreenInTheNewOne) {
    MemoryTerminal terminal;
    Console console(terminal);
    console.print("\x9e\x9f\x98\x8d\x99");
    EXPECT_EQ(terminal.screenText().substr(0, terminal.screenText().find('\n')), "₧ƒÿìÖ");
    console.setCodePage(CodePage::Cp857);
    EXPECT_EQ(terminal.screenText().substr(0, terminal.screenText().find('\n')), "ŞşİıÖ");
}

} // namespace
