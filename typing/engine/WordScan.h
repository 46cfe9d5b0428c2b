// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/GameState.h"
#include "engine/WordText.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>

// Decides how many different words a word file holds that the search could hand out: none, one
// (in any case, as folding compares them) or more, by reading it from the start in pieces of
// bounded size. A random search can give up on a good file after an unlucky run of draws; this
// scan cannot.
class WordScan {
public:
    static constexpr std::int64_t PieceBytes = 32 << 20;

    enum class Result { Found, OneWord, NoneInFile, NotYet };

    void Restart() { *this = WordScan{}; }

    // Reads the next piece of file from where the last call stopped: Found for two different
    // words, OneWord or NoneInFile at the end of the file. Every result but NotYet restarts the
    // scan, so that a file changed since is read afresh. The caller keeps its own position.
    Result ScanPiece(std::FILE* file, Folding folding);

private:
    // Bytes of the file in order: true when they complete a second different acceptable word.
    bool Take(const unsigned char* bytes, std::size_t count, Folding folding);
    bool RunIsWord() const;
    bool SecondWord(Folding folding); // the run is a word: keeps the first, tells a second

    std::array<char, SlotTextSize> Run{};   // the bytes of the run being read
    std::array<char, SlotTextSize> First{}; // the first acceptable word met; empty for none

    std::int64_t Offset = 0;  // where the next piece starts
    int RunLength = 0;        // bytes of the run being read, up to SlotTextSize; 0 between runs
    bool RunUnusable = false; // the run holds punctuation or a NUL byte
};
