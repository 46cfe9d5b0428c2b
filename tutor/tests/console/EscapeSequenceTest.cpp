// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "console/EscapeSequence.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// Checks `escapesequence::decode`, which gets the characters that followed an ESC and reports
// whether they form a finished sequence, how many of them belong to it and which key they mean. A
// table row pairs such a sequence with its key, and one parameterized test feeds it in growing
// pieces and then whole. Two further tests cover what the table cannot: a string that never ends,
// and input that stops before a sequence has begun.
struct SequenceCase {
    const char* name;
    // The ESC itself is left out: Ctrl+Right arrives as ESC [ 1 ; 5 C and stands here as "[1;5C".
    // No shorter beginning of a row may be a finished sequence, so "[AB" could not be one, since
    // "[A" already ends at its letter.
    std::u32string afterEscape; // what the terminal sent after ESC
    // Empty means the sequence is still taken in full but gives no key.
    std::optional<SpecialKey> key;
};

// Whole sequences: each is taken up to its last character, and only known keys come out.
const SequenceCase SEQUENCE_CASES[] = {
    {"CsiUp", U"[A", SpecialKey::Up},
    {"CsiRight", U"[C", SpecialKey::Right},
    {"CtrlRightUnderScreenIsRight", U"[1;5C", SpecialKey::Right},
    {"ShiftLeftIsLeft", U"[1;2D", SpecialKey::Left},
    {"CsiHomeAndEnd", U"[H", SpecialKey::Home},
    {"CsiEnd", U"[F", SpecialKey::End},
    {"TildeHome", U"[1~", SpecialKey::Home},
    {"TildeHomeOfRxvt", U"[7~", SpecialKey::Home},
    {"TildeEnd", U"[4~", SpecialKey::End},
    {"TildeInsert", U"[2~", SpecialKey::Insert},
    {"TildeDelete", U"[3~", SpecialKey::Delete},
    {"CtrlDelete", U"[3;5~", SpecialKey::Delete},
    {"TildePageUp", U"[5~", SpecialKey::PageUp},
    {"TildePageDown", U"[6~", SpecialKey::PageDown},
    {"TildeF1", U"[11~", SpecialKey::F1},
    {"TildeF5", U"[15~", SpecialKey::F5},
    {"TildeF6", U"[17~", SpecialKey::F6},
    {"TildeF10", U"[21~", SpecialKey::F10},
    {"ShiftF1OfXterm", U"[1;2P", SpecialKey::F1},
    {"LinuxConsoleF1", U"[[A", SpecialKey::F1},
    {"LinuxConsoleF5", U"[[E", SpecialKey::F5},
    {"Ss3Up", U"OA", SpecialKey::Up},
    {"Ss3F1", U"OP", SpecialKey::F1},
    {"Ss3F4", U"OS", SpecialKey::F4},
    {"Ss3WithModifier", U"O5C", SpecialKey::Right},
    {"KeypadEnter", U"OM", SpecialKey::Enter},
    {"TildeWithoutNumberIsUnknown", U"[~", std::nullopt},
    {"TildeZeroIsUnknown", U"[0~", std::nullopt},
    {"TildeNineIsUnknown", U"[9~", std::nullopt},
    {"TildeF11IsUnknown", U"[23~", std::nullopt},
    {"BracketedPasteStartIsDropped", U"[200~", std::nullopt},
    {"FocusInIsDropped", U"[I", std::nullopt},
    {"FocusOutIsDropped", U"[O", std::nullopt},
    {"X10MouseReportIsDroppedWithItsThreeBytes", U"[M !!", std::nullopt},
    // Its three bytes may look like anything, a key's letter or ESC itself.
    {"X10MouseReportTakesAnyThreeCharacters", U"[M\x1b[A", std::nullopt},
    {"SgrMousePressIsDropped", U"[<0;10;5M", std::nullopt},
    {"SgrMouseReleaseIsDropped", U"[<0;10;5m", std::nullopt},
    {"UrxvtMouseReportIsDropped", U"[32;10;5M", std::nullopt},
    {"OscEndedByBelIsDropped", U"]0;t\x07", std::nullopt},
    {"OscEndedByStIsDropped", U"]11;rgb:0000/0000/0000\x1b\\", std::nullopt},
    {"OscEndedByC1StIsDropped", U"]0;title\x9c", std::nullopt},
    {"OscHoldingKeyLikeTextIsDropped", U"]2;[A OP\x07", std::nullopt},
    {"DcsIsDropped", U"P1$r0m\x1b\\", std::nullopt},
    {"StringBrokenOffByAnotherEscapeIsDroppedWithIt", U"]0;t\x1b[", std::nullopt},
    {"ShiftTabIsDropped", U"[Z", std::nullopt},
    {"PrivateSequenceIsDropped", U"[?1;2c", std::nullopt},
    {"IntermediateMakesItUnknown", U"[1 q", std::nullopt},
    {"HugeNumberIsDropped", U"[99999999999~", std::nullopt},
    {"Ss3KeypadDigitIsDropped", U"Op", std::nullopt},
    {"AltXIsDropped", U"x", std::nullopt},
    {"AltCapitalIsDropped", U"X", std::nullopt},
    {"AltDigitIsDropped", U"5", std::nullopt},
    {"AltNonAsciiIsDropped", U"ö", std::nullopt},
    {"AltUpAsTwoEscapesIsDropped", U"\x1b[A", std::nullopt},
    {"BrokenOffSequenceIsDroppedWithWhatBrokeIt", U"[1\x07", std::nullopt},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `SequenceCase`; without it a failure would print the row's raw bytes.
void PrintTo(const SequenceCase& c, std::ostream* out) {
    *out << c.name;
}

class SequenceCases : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(SequenceCases, areTakenWholeAsTheirKeyOrNothing) {
    const std::u32string& sent = GetParam().afterEscape;
    // Tries the proper beginnings, the empty one included: for "[1;5C" these are "", "[", "[1",
    // "[1;" and "[1;5". A decoder that finished early would leave the remaining characters to be
    // read as typed text.
    for (std::size_t cut = 0; cut < sent.size(); ++cut) {
        EXPECT_FALSE(escapesequence::decode(sent.substr(0, cut)).complete)
            << "complete after " << cut << " characters";
    }
    const escapesequence::Decoded decoded = escapesequence::decode(sent);
    EXPECT_TRUE(decoded.complete);
    // The length counts characters after ESC, not bytes: 5 for "[1;5C", and 1 for "ö", which is a
    // single char32_t.
    EXPECT_EQ(decoded.length, sent.size());
    EXPECT_EQ(decoded.key, GetParam().key);
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(EscapeSequence, SequenceCases, ::testing::ValuesIn(SEQUENCE_CASES),
                         [](const auto& test) { return std::string(test.param.name); });

// A string that never ends must not swallow the keyboard for good: at the limit what came goes.
TEST(EscapeSequence, anUnendedStringIsDroppedAtTheLongestSequence) {
    // Three characters of "]0;" plus LONGEST - 4 of filler make LONGEST - 1, the greatest length
    // that may still wait for more.
    const std::u32string title = U"]0;" + std::u32string(escapesequence::LONGEST - 4, U'x');
    EXPECT_FALSE(escapesequence::decode(title).complete);
    const escapesequence::Decoded decoded = escapesequence::decode(title + U'x');
    EXPECT_TRUE(decoded.complete);
    // One more x reaches the limit, and the length covers all of it, so no x is left over as a
    // typed key.
    EXPECT_EQ(decoded.length, escapesequence::LONGEST);
    EXPECT_EQ(decoded.key, std::nullopt);
}

TEST(EscapeSequence, nothingAfterEscapeWaitsForMore) {
    EXPECT_FALSE(escapesequence::decode(U"").complete);
    // A second ESC may open a sequence of its own, as in the row "\x1b[A", which ends only at the
    // A.
    EXPECT_FALSE(escapesequence::decode(U"\x1b").complete) << "Alt with a sequence to come";
}

} // namespace
