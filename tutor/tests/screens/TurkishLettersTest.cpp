// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TurkishBytes.h"
#include "screens/DrillRules.h"
#include "text/Text.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace {

constexpr CodePage CP437 = CodePage::Cp437;
constexpr CodePage CP857 = CodePage::Cp857;

const char* pageName(CodePage page) {
    return page == CP437 ? "437" : "857";
}

// Answers count whatever the case of the letters, in the typed answer or in the stored word
// (files of earlier versions may hold small national letters), and I, İ, ı and i are one
// letter; other letters stay apart.
TEST(IsRightAnswer, takesTurkishLettersInEitherCaseAndEveryFormOfI) {
    const struct {
        CodePage page;
        const char* answer;
        const char* expected;
        bool right;
    } cases[] = {
        {CP437, "çocuk", "ÇOCUK", true},
        {CP437, "ÇOCUK", "çOCUK", true}, // a word stored with a small ç
        {CP437, "süt", "SÜT", true},
        {CP437, "kopek", "KÖPEK", false}, // o is not ö
        {CP437, "iyi", "IYI", true},
        {CP437, "\x98yi", "IYI", false}, // 0x98 is ÿ here
        {CP857, "çocuk", "ÇOCUK", true},
        {CP857, "eş", "EŞ", true},
        {CP857, "es", "EŞ", false}, // s is not ş
        {CP857, "ağabey", "AĞABEY", true},
        {CP857, "agabey", "AĞABEY", false},
        {CP857, "iyi", "İYİ", true},
        {CP857, "ıyı", "İYİ", true},
        {CP857, "IYI", "İYİ", true},
        {CP857, "İYİ", "IYI", true}, // the real spelling typed for a word stored with plain I
        {CP857, "kız", "KIZ", true},
        {CP857, "kiz", "KIZ", true},
        {CP857, "inek", "KÖPEK/İNEK", true}, // after the slash
        {CP857, "in", "KÖPEK/İNEK", false},  // a piece of the word is not the word
        {CP857, "i", "KÖPEK/İNEK", false},
        {CP857, "köpek", "KÖPEK/İNEK", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isRightAnswer(inBytes(c.answer), inBytes(c.expected), c.page), c.right)
            << c.answer << " for " << c.expected << " in code page " << pageName(c.page);
    }
}

} // namespace
