// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TurkishBytes.h"
#include "text/Text.h"

#include <gtest/gtest.h>

namespace {

constexpr CodePage CP437 = CodePage::Cp437;
constexpr CodePage CP857 = CodePage::Cp857;

const char* pageName(CodePage page) {
    return page == CP437 ? "437" : "857";
}

// Under 857 a Turkish word's i has its Turkish capital İ; an English word's, and any under 437,
// which has no İ, the plain I.
TEST(UpperCase, turnsTheSmallLettersOfTheCodePageIntoCapitals) {
    constexpr Language TR = Language::Turkish;
    constexpr Language EN = Language::English;
    const struct {
        CodePage page;
        Language language;
        const char* typed;
        const char* stored;
    } cases[] = {
        {CP437, TR, "çocuk", "ÇOCUK"},
        {CP437, TR, "göz üzüm", "GÖZ ÜZÜM"},
        {CP437, TR, "ÇÖÜ", "ÇÖÜ"},
        // The bytes of ş ğ ı İ are ƒ º ì ÿ in 437, which has no capital for them.
        {CP437, TR, "\x9F\xA7\x8D\x98", "\x9F\xA7\x8D\x98"},
        {CP437, TR, "insan", "INSAN"},
        {CP437, EN, "insan", "INSAN"},
        {CP857, TR, "çocuk", "ÇOCUK"},
        {CP857, TR, "göz üzüm", "GÖZ ÜZÜM"},
        {CP857, TR, "eş", "EŞ"},
        {CP857, TR, "ağabey", "AĞABEY"},
        {CP857, TR, "kız", "KIZ"},     // ı becomes the plain I
        {CP857, TR, "insan", "İNSAN"}, // and i its dotted capital
        {CP857, TR, "çiçek", "ÇİÇEK"},
        {CP857, TR, "İNSAN", "İNSAN"},   // a typed İ is kept
        {CP857, TR, "INSAN", "INSAN"},   // and so is a typed I: stored words are never rewritten
        {CP857, EN, "insect", "INSECT"}, // English has no İ
        {CP857, EN, "kız", "KIZ"},
        {CP857, EN, "İNSAN", "İNSAN"},
        {CP857, TR, "1,5 $", "1,5 $"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(upperCase(inBytes(c.typed), c.page, c.language), inBytes(c.stored))
            << c.typed << " in code page " << pageName(c.page)
            << (c.language == TR ? ", Turkish" : ", English");
    }
}

} // namespace
