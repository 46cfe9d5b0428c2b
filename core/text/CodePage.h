// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The single-byte code page of the dictionary's bytes, the screen and the keyboard. 437 is the
// default; 857, the Turkish one, keeps 437's bytes for Ç ç Ö ö Ü ü and adds Ş ş Ğ ğ İ ı.
enum class CodePage { Cp437, Cp857 };

// Each code page with the number that names it (on the tutor's command line, in
// VOCARINP_CODE_PAGE, in the game's settings), in the order a list of them shows. A code page
// added here has its tables below and its number in the two texts after.
struct NumberedCodePage {
    CodePage page;
    int number;
};
inline constexpr std::array<NumberedCodePage, 2> CODE_PAGE_NUMBERS{{
    {CodePage::Cp437, 437},
    {CodePage::Cp857, 857},
}};
inline constexpr std::string_view CODE_PAGE_CHOICES = "437|857"; // as a usage line shows them
inline constexpr std::string_view NOT_A_CODE_PAGE = "must be 437 or 857";

namespace codepage {

// The number that names page.
int numberOf(CodePage page);
// The code page that number names; nothing for any other number.
std::optional<CodePage> withNumber(int number);
// The code page that digits name, exactly ("857"); nothing for any other text.
std::optional<CodePage> named(std::string_view digits);

// The glyph of a byte, control bytes included, so that no byte ever acts on the terminal.
char32_t toUnicode(CodePage page, unsigned char byte);

// The byte whose glyph is c; nothing when the code page has no such character.
std::optional<unsigned char> fromUnicode(CodePage page, char32_t c);

// The byte a typed or imported character is stored as: its own, except that 437 takes the
// Turkish letters it lacks in the spelling of its starter dictionary (ş Ş as S, ğ Ğ as G, ı İ
// as I) and â î û Â Î Û, whose capitals it lacks, as A I U. Nothing when the code page has
// neither.
std::optional<unsigned char> fromTyped(CodePage page, char32_t c);
// Typed UTF-8 stored so, character by character; nothing when one of them has no byte.
std::optional<std::string> fromTypedText(CodePage page, std::string_view utf8);

// Text in the code page as UTF-8.
std::string toUtf8(CodePage page, std::string_view bytes);

// The code page a dictionary's bytes are most likely written in: 857 when they hold one of the
// Turkish letters only 857 has (Ş ş Ğ ğ İ ı, whose bytes are no letter in 437), else 437.
CodePage likelyOf(std::string_view dictionaryBytes);

// The one rule of both programs and the import: the code page given (--code-page, a game's
// choice), else the environment's (VOCARINP_CODE_PAGE), else what the dictionary's content
// shows, else 437.
CodePage chosenFor(std::optional<CodePage> given, std::optional<CodePage> fromEnvironment,
                   std::string_view dictionaryBytes);

// Whether every byte reads as the same character in both code pages, so that a dictionary of
// these bytes keeps its letters whichever it is read in.
bool readsAlikeInBoth(std::string_view bytes);

} // namespace codepage
