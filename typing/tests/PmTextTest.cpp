// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pm/PmText.h"

#include "pm/PmResources.h"

#include <gtest/gtest.h>

namespace {

// A byte that starts no valid sequence gives the code point of its own value, and decoding goes on
// with the next byte. So \xed\xa0\x80, the encoded form of a surrogate, gives three characters and
// is neither dropped nor replaced by a single mark.
TEST(PmText, validUtf8IsDecodedAndEveryOtherByteReadAsLatin1) {
    struct Case {
        const char* Name;
        std::string Bytes;
        std::u32string Text;
    };
    const Case cases[] = {
        {"ASCII", "word", U"word"},
        {"two-byte letter", "café", U"caf\u00e9"},
        {"three-byte letter", "€", U"\u20ac"},
        {"four-byte letter", "😀", U"\U0001F600"},
        {"Latin-1 word", "\xe9t\xe9", U"\u00e9t\u00e9"},
        {"cut sequence at the end", "ab\xc3", U"ab\u00c3"},
        {"lone continuation byte", "\x80x", U"\u0080x"},
        {"overlong form", "\xc0\xaf", U"\u00c0\u00af"},
        {"surrogate", "\xed\xa0\x80", U"\u00ed\u00a0\u0080"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeText(c.Bytes), c.Text) << c.Name;
}

TEST(PmAccelerators, modifiersMustBeHeldExactlyAsTheEntrySays) {
    const Accel entries[] = {{AF_CHAR | AF_CONTROL, 'c', 275},
                             {AF_CHAR | AF_CONTROL | AF_SHIFT, 'C', 276},
                             {AF_VIRTUALKEY, VK_F3, 261}};
    const AccelTable table{256, entries};
    EXPECT_EQ(TranslateAccel(table, false, 'c', KC_CTRL), 275);
    EXPECT_EQ(TranslateAccel(table, false, 'C', KC_CTRL | KC_SHIFT), 276);
    // Control and Shift together match neither character entry: the first allows no Shift, and the
    // second wants 'C', as the case of the letter counts. 0 means that no entry matched.
    EXPECT_EQ(TranslateAccel(table, false, 'c', KC_CTRL | KC_SHIFT), 0);
    EXPECT_EQ(TranslateAccel(table, false, 'c', KC_CTRL | KC_ALT), 0);
    EXPECT_EQ(TranslateAccel(table, false, 'c', 0), 0);
    EXPECT_EQ(TranslateAccel(table, true, VK_F3, 0), 261);
    EXPECT_EQ(TranslateAccel(table, true, VK_F3, KC_SHIFT), 0);
    // The number of VK_F3 given as a character is not the F3 key.
    EXPECT_EQ(TranslateAccel(table, false, VK_F3, 0), 0);
}

} // namespace
