// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Turkish letters as a learner types them, through the screens that store, ask and look up words.
#include "TutorSession.h"

#include <gtest/gtest.h>
#include <string>

namespace {

constexpr CodePage CP437 = CodePage::Cp437;
constexpr CodePage CP857 = CodePage::Cp857;

struct TypedLetter {
    CodePage page;
    const char* typed;   // on a UTF-8 keyboard
    std::string turkish; // the byte stored in each field
    std::string english;
};

// 857 holds every Turkish letter and gives i its Turkish capital in the Turkish field only; 437
// spells the letters it lacks as its starter dictionary does.
const TypedLetter TYPED_LETTERS[] = {
    {CP437, "i", "I", "I"},       {CP437, "I", "I", "I"},       {CP437, "ı", "I", "I"},
    {CP437, "İ", "I", "I"},       {CP437, "ş", "S", "S"},       {CP437, "Ş", "S", "S"},
    {CP437, "ğ", "G", "G"},       {CP437, "Ğ", "G", "G"},       {CP437, "ç", "\x80", "\x80"},
    {CP437, "ö", "\x99", "\x99"}, {CP437, "ü", "\x9A", "\x9A"}, {CP437, "â", "A", "A"},
    {CP437, "î", "I", "I"},       {CP437, "û", "U", "U"},       {CP857, "i", "\x98", "I"},
    {CP857, "I", "I", "I"},       {CP857, "ı", "I", "I"},       {CP857, "İ", "\x98", "\x98"},
    {CP857, "ş", "\x9E", "\x9E"}, {CP857, "Ş", "\x9E", "\x9E"}, {CP857, "ğ", "\xA6", "\xA6"},
    {CP857, "Ğ", "\xA6", "\xA6"}, {CP857, "ç", "\x80", "\x80"}, {CP857, "ö", "\x99", "\x99"},
    {CP857, "ü", "\x9A", "\x9A"}, {CP857, "â", "\xB6", "\xB6"}, {CP857, "î", "\xD7", "\xD7"},
    {CP857, "û", "\xEA", "\xEA"},
};

std::string traceOf(const TypedLetter& letter) {
    return std::string(letter.typed) + (letter.page == CP857 ? " under 857" : " under 437");
}

TEST(TurkishSpelling, aTypedLetterIsStoredByCodePageAndFieldWhenAddingAndEditing) {
    for (const TypedLetter& letter : TYPED_LETTERS) {
        SCOPED_TRACE(traceOf(letter));
        const std::string word = std::string("x") + letter.typed;
        const std::string stored = record("1", "X" + letter.turkish, "X" + letter.english);

        TutorSession adding(std::nullopt);
        adding.console.setCodePage(letter.page);
        adding.type("a1\r" + word + "\r" + word + "\r\r");
        adding.runUntilKeysRunOut();
        EXPECT_EQ(adding.fileBytes(), stored) << "adding";

        TutorSession editing(record("1", "OLD", "OLD"));
        editing.console.setCodePage(letter.page);
        editing.type("e1\re" + word + "\r" + word + "\r");
        editing.runUntilKeysRunOut();
        EXPECT_EQ(editing.fileBytes(), stored) << "editing";
    }
}

// The 437 starter dictionary writes ş as S and so on: a learner who types the real letters is
// right, and I, İ, ı and i are one letter in both code pages.
TEST(TurkishSpelling, answersTypedWithTurkishLettersCountInEitherCodePage) {
    const struct {
        CodePage page;
        const char* stored; // the Turkish word asked for
        const char* typed;
        bool right;
    } cases[] = {
        {CP437, "ARKADAS", "arkadaş", true},
        {CP437, "AGABEY", "ağabey", true},
        {CP437, "KIZ", "kız", true},
        {CP437, "IYI", "İyi", true},
        {CP437, "SARKI", "ŞARKI", true},
        {CP437, "KAGIT", "kâğıt", true},
        {CP437, "KARDES", "kardez", false},
        {CP437, "H\x83L\x83", "hâlâ", true},
        {CP437, "H\x83L\x83", "HALA", true},
        {CP857, "ARKADA\x9E", "arkadaş", true},
        {CP857, "\x98Y\x98", "iyi", true},
        {CP857, "\x98Y\x98", "IYI", true},
        {CP857, "A\x98LE", "aile", true},
        {CP857, "AILE", "aile", true},
        {CP857, "ARKADA\x9E", "arkadas", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.page == CP857 ? " under 857" : " under 437"));
        TutorSession session(record("1", c.stored, "WORD"));
        session.console.setCodePage(c.page);
        session.type("1\r");
        session.draw({0.9, 0.0}); // WORD shown, the Turkish word asked for
        session.type(std::string(c.typed) + "\r");
        if (c.right) {
            session.draw({0.0});
            session.draw(100, 0.0);
        }
        session.runUntilKeysRunOut();
        EXPECT_EQ(session.tutor.rightAnswers, c.right ? 1 : 0);
    }
}

TEST(TurkishSpelling, aSearchTypedWithTurkishLettersFinds437Spelling) {
    TutorSession session(record("4", "KARDES", "BROTHER") + record("4", "KIZ KARDES", "SISTER") +
                         record("4", "KIZ", "GIRL"));
    session.type("skardeş\r");
    session.runUntilKeysRunOut();
    EXPECT_EQ(session.terminal.rowText(12).substr(24, 10), "? kardeS  ") << "ş shown as stored";
    EXPECT_EQ(session.terminal.rowText(14).substr(0, 30), "4             KARDES          ");
    EXPECT_EQ(session.terminal.rowText(15).substr(0, 30), "4             KIZ KARDES      ");
    EXPECT_EQ(session.terminal.rowText(16).substr(0, 16), "Search complete.");
}

} // namespace
