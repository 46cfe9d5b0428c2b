#include "TurkishBytes.h"
#include "text/Text.h"

#include <gtest/gtest.h>

namespace {

constexpr CodePage CP437 = CodePage::Cp437;
constexpr CodePage CP857 = CodePage::Cp857;

const char* pageName(CodePage page) {
    return page == CP437 ? "437" : "857";
}

TEST(UpperCase, turnsTheSmallLettersOfTheCodePageIntoCapitals) {
    const struct {
        CodePage page;
        const char* typed;
        const char* stored;
    } cases[] = {
        {CP437, "çocuk", "ÇOCUK"},
        {CP437, "göz üzüm", "GÖZ ÜZÜM"},
        {CP437, "ÇÖÜ", "ÇÖÜ"},
        // The bytes of ş ğ ı İ are ƒ º ì ÿ in 437, which has no capital for them.
        {CP437, "\x9F\xA7\x8D\x98", "\x9F\xA7\x8D\x98"},
        {CP857, "çocuk", "ÇOCUK"},
        {CP857, "göz üzüm", "GÖZ ÜZÜM"},
        {CP857, "eş", "EŞ"},
        {CP857, "ağabey", "AĞABEY"},
        {CP857, "kız", "KIZ"},     // ı becomes the plain I
        {CP857, "insan", "INSAN"}, // and i too: stored words write İ as I
        {CP857, "İNSAN", "İNSAN"}, // a typed İ is kept
        {CP857, "1,5 $", "1,5 $"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(upperCase(inBytes(c.typed), c.page), inBytes(c.stored))
            << c.typed << " in code page " << pageName(c.page);
    }
}

} // namespace
