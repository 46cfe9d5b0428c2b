#include "DrillRules.h"
#include "Text.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace {

constexpr CodePage CP437 = CodePage::Cp437;
constexpr CodePage CP857 = CodePage::Cp857;

const char* pageName(CodePage page) {
    return page == CP437 ? "437" : "857";
}

// Text written with Turkish letters, as the bytes a dictionary of the code page holds them.
// Ç ç Ö ö Ü ü stand at the same place in both code pages; Ş ş Ğ ğ İ ı only in 857. ASCII and
// escaped bytes pass unchanged.
std::string inBytes(std::string_view text) {
    static const std::pair<std::string_view, char> LETTERS[] = {
        {"Ç", '\x80'}, {"ç", '\x87'}, {"Ö", '\x99'}, {"ö", '\x94'}, {"Ü", '\x9A'}, {"ü", '\x81'},
        {"Ş", '\x9E'}, {"ş", '\x9F'}, {"Ğ", '\xA6'}, {"ğ", '\xA7'}, {"İ", '\x98'}, {"ı", '\x8D'},
    };
    std::string bytes;
    for (std::size_t pos = 0; pos < text.size();) {
        bool letter = false;
        for (const auto& [utf8, byte] : LETTERS) {
            if (text.substr(pos).starts_with(utf8)) {
                bytes += byte;
                pos += utf8.size();
                letter = true;
                break;
            }
        }
        if (!letter) {
            bytes += text[pos++];
        }
    }
    return bytes;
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
        {CP857, "in", "KÖPEK/İNEK", true},
        {CP857, "i", "KÖPEK/İNEK", false}, // one letter never counts through a slash
        {CP857, "köpek", "KÖPEK/İNEK", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isRightAnswer(inBytes(c.answer), inBytes(c.expected), c.page), c.right)
            << c.answer << " for " << c.expected << " in code page " << pageName(c.page);
    }
}

} // namespace
